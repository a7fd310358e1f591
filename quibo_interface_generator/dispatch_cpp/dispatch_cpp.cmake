# The C++ type support dispatch library of a package: the map of its C++ type supports.

set(QUIBO_DISPATCH_CPP_DIR "${CMAKE_CURRENT_LIST_DIR}")
include("${QUIBO_DISPATCH_CPP_DIR}/test/tests.cmake")

# quibo_dispatch_cpp(<pkg>): the target <pkg>__rosidl_typesupport_cpp and its getter header.
# It links only the dispatch dependency; the libraries its map names are loaded by the dispatch.
function(quibo_dispatch_cpp pkg)
  set(include_dir "${CMAKE_BINARY_DIR}/dispatch_cpp/include")
  set(source_dir "${CMAKE_BINARY_DIR}/dispatch_cpp/src/${pkg}")
  quibo_public_headers(${pkg} "${QUIBO_DISPATCH_CPP_DIR}" "${include_dir}"
    DETAIL flip__rosidl_typesupport_cpp.hpp.in)
  quibo_expand(source ${pkg} "${QUIBO_DISPATCH_CPP_DIR}" "${source_dir}" flip__type_support.cpp.in)

  set(target ${pkg}__rosidl_typesupport_cpp)
  quibo_add_library(${pkg} rosidl_typesupport_cpp
    SOURCES ${source}
    LINK rosidl_typesupport_cpp::rosidl_typesupport_cpp)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${include_dir}> $<INSTALL_INTERFACE:include>)
  target_link_libraries(${target} PUBLIC ${pkg}__headers)

  if(QUIBO_BUILD_TESTS)
    quibo_dispatch_cpp_tests(${pkg})
  endif()
endfunction()
