# The C message library of a package, its headers, and the C++ class template header.

set(QUIBO_GENERATOR_C_DIR "${CMAKE_CURRENT_LIST_DIR}")
include("${QUIBO_GENERATOR_C_DIR}/test/tests.cmake")

# quibo_rosidl_generator_c(<pkg>): the target <pkg>__rosidl_generator_c, plus the interface target
# <pkg>__headers that carries the include folder of every header of the package.
function(quibo_rosidl_generator_c pkg)
  set(include_dir "${CMAKE_BINARY_DIR}/rosidl_generator_c")
  quibo_expand(headers ${pkg} "${QUIBO_GENERATOR_C_DIR}/msg" "${include_dir}/${pkg}/msg"
    flip.h.in flip.hpp.in rosidl_generator_c__visibility_control.h.in)
  quibo_expand(detail ${pkg} "${QUIBO_GENERATOR_C_DIR}/msg/detail"
    "${include_dir}/${pkg}/msg/detail"
    flip__struct.h.in flip__struct.hpp.in flip__functions.h.in flip__functions.c.in)
  list(FILTER detail EXCLUDE REGEX "\\.c$")

  add_library(${pkg}__headers INTERFACE)
  target_include_directories(${pkg}__headers INTERFACE
    $<BUILD_INTERFACE:${include_dir}> $<INSTALL_INTERFACE:include>)
  target_link_libraries(${pkg}__headers INTERFACE rosidl_runtime_cpp::rosidl_runtime_cpp)
  install(TARGETS ${pkg}__headers EXPORT ${pkg}Targets)
  install(FILES ${headers} DESTINATION include/${pkg}/msg)
  install(FILES ${detail} DESTINATION include/${pkg}/msg/detail)

  quibo_add_library(${pkg} rosidl_generator_c
    SOURCES "${include_dir}/${pkg}/msg/detail/flip__functions.c"
    LINK rcutils::rcutils)
  target_link_libraries(${pkg}__rosidl_generator_c PUBLIC ${pkg}__headers)
  # Assertion reports name the source as "<pkg>/msg/detail/flip__functions.c", not its build path.
  target_compile_options(${pkg}__rosidl_generator_c PRIVATE "-fmacro-prefix-map=${include_dir}/=")

  if(QUIBO_BUILD_TESTS)
    quibo_rosidl_generator_c_tests(${pkg})
  endif()
  quibo_expand(bench ${pkg} "${QUIBO_GENERATOR_C_DIR}/bench"
    "${CMAKE_BINARY_DIR}/rosidl_generator_c/bench/${pkg}" bench_flip__functions.cpp.in)
  quibo_add_benchmark(SOURCES ${bench} LINK ${pkg}__rosidl_generator_c)
endfunction()
