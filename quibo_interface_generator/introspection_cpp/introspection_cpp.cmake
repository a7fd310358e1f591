# The C++ introspection type support library of a package and the header that its clients include.

set(QUIBO_INTROSPECTION_CPP_DIR "${CMAKE_CURRENT_LIST_DIR}")
include("${QUIBO_INTROSPECTION_CPP_DIR}/test/tests.cmake")

# quibo_introspection_cpp(<pkg>): the target <pkg>__rosidl_typesupport_introspection_cpp. It
# carries the compiled constructor of the C++ class and links no library of the package.
function(quibo_introspection_cpp pkg)
  set(include_dir "${CMAKE_BINARY_DIR}/introspection_cpp/include")
  quibo_public_headers(${pkg} "${QUIBO_INTROSPECTION_CPP_DIR}" "${include_dir}"
    MSG rosidl_typesupport_introspection_cpp__visibility_control.h.in
    DETAIL flip__rosidl_typesupport_introspection_cpp.hpp.in)
  quibo_expand(source ${pkg} "${QUIBO_INTROSPECTION_CPP_DIR}"
    "${CMAKE_BINARY_DIR}/introspection_cpp/src/${pkg}" flip__type_support.cpp.in)

  # The order of LINK is the order of the needed libraries.
  set(target ${pkg}__rosidl_typesupport_introspection_cpp)
  quibo_add_library(${pkg} rosidl_typesupport_introspection_cpp
    SOURCES ${source}
    LINK rosidl_typesupport_introspection_cpp::rosidl_typesupport_introspection_cpp
      rosidl_runtime_c::rosidl_runtime_c)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${include_dir}> $<INSTALL_INTERFACE:include>)
  target_link_libraries(${target} PUBLIC ${pkg}__headers rosidl_runtime_c::rosidl_runtime_c
    rosidl_typesupport_introspection_cpp::rosidl_typesupport_introspection_cpp)

  if(QUIBO_BUILD_TESTS)
    quibo_introspection_cpp_tests(${pkg})
  endif()
  # The getter of the C flavour, against the C++ one as the baseline.
  set(introspection_c ${pkg}__rosidl_typesupport_introspection_c)
  if(TARGET ${introspection_c})
    quibo_expand(bench ${pkg} "${QUIBO_INTROSPECTION_CPP_DIR}/bench"
      "${CMAKE_BINARY_DIR}/introspection_cpp/bench/${pkg}" bench_flip__type_support.cpp.in)
    quibo_add_benchmark(SOURCES ${bench} LINK ${target} ${introspection_c})
  endif()
endfunction()
