# The CDR type support of a package for the C++ class: library, installed headers, tests and
# benchmarks.

set(QUIBO_CDR_CPP_DIR "${CMAKE_CURRENT_LIST_DIR}")
include("${QUIBO_CDR_CPP_DIR}/test/tests.cmake")
include("${QUIBO_CDR_CPP_DIR}/bench/bench.cmake")

# quibo_cdr_cpp(<pkg>): the target <pkg>__rosidl_typesupport_fastrtps_cpp, whose include folder
# carries <pkg>/msg/detail/flip__rosidl_typesupport_fastrtps_cpp.hpp.
function(quibo_cdr_cpp pkg)
  set(out "${CMAKE_BINARY_DIR}/cdr_cpp")
  quibo_public_headers(${pkg} "${QUIBO_CDR_CPP_DIR}" "${out}/include"
    MSG rosidl_typesupport_fastrtps_cpp__visibility_control.h.in
    DETAIL flip__rosidl_typesupport_fastrtps_cpp.hpp.in)
  quibo_expand(sources ${pkg} "${QUIBO_CDR_CPP_DIR}" "${out}/${pkg}" flip__type_support.cpp.in)

  set(target ${pkg}__rosidl_typesupport_fastrtps_cpp)
  set(dependencies rosidl_typesupport_fastrtps_cpp::rosidl_typesupport_fastrtps_cpp
    rosidl_runtime_c::rosidl_runtime_c fastcdr)
  quibo_add_library(${pkg} rosidl_typesupport_fastrtps_cpp SOURCES ${sources}
    LINK ${dependencies})
  # The message headers by their include folders alone: linking their target would put
  # rosidl_runtime_c behind Fast-CDR among the needed libraries.
  target_include_directories(${target}
    PUBLIC $<BUILD_INTERFACE:${out}/include> $<INSTALL_INTERFACE:include>
    PRIVATE $<TARGET_PROPERTY:${pkg}__headers,INTERFACE_INCLUDE_DIRECTORIES>
      $<TARGET_PROPERTY:rosidl_runtime_cpp::rosidl_runtime_cpp,INTERFACE_INCLUDE_DIRECTORIES>
      # The sizing steps, written once for both flavours.
      "${PROJECT_SOURCE_DIR}/cdr_c")
  target_link_libraries(${target} INTERFACE ${pkg}__headers ${dependencies})
  # The callbacks call the typed functions of this same library: bind those calls here, without
  # the detour through the procedure linkage table that would let another library replace them;
  # and their one call into Fast-CDR goes through the global offset table directly.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition -fno-plt)

  if(QUIBO_BUILD_TESTS)
    quibo_cdr_cpp_tests(${pkg})
  endif()
  if(QUIBO_BUILD_BENCHMARKS)
    quibo_cdr_cpp_benchmarks(${pkg})
  endif()
endfunction()
