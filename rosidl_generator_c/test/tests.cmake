# Tests of the C message library of a package.

set(QUIBO_GENERATOR_C_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# The recording default allocator, shared by the packages' tests: it defines
# rcutils_get_default_allocator, which the test executables export to the library under test.
if(QUIBO_BUILD_TESTS)
  add_library(quibo_recording_allocator STATIC
    "${QUIBO_GENERATOR_C_TEST_DIR}/recording_allocator.cpp")
  target_compile_options(quibo_recording_allocator PRIVATE ${QUIBO_WARNINGS})
  target_include_directories(quibo_recording_allocator PUBLIC "${QUIBO_GENERATOR_C_TEST_DIR}")
  target_link_libraries(quibo_recording_allocator PUBLIC rcutils::rcutils)
endif()

# quibo_rosidl_generator_c_tests(<pkg>): the binary-interface check and the behaviour tests.
function(quibo_rosidl_generator_c_tests pkg)
  set(target ${pkg}__rosidl_generator_c)
  set(p ${pkg}__msg__Flip)
  quibo_abi_test(${target}
    EXPORTS ${p}__init ${p}__fini ${p}__create ${p}__destroy ${p}__are_equal ${p}__copy
      ${p}__Sequence__init ${p}__Sequence__fini ${p}__Sequence__create ${p}__Sequence__destroy
      ${p}__Sequence__are_equal ${p}__Sequence__copy
    NEEDED librcutils.so)

  quibo_expand(sources ${pkg} "${QUIBO_GENERATOR_C_TEST_DIR}"
    "${CMAKE_BINARY_DIR}/rosidl_generator_c/test/${pkg}" test_flip__functions.cpp.in)
  quibo_add_test(test_${target} SOURCES ${sources} LINK ${target} quibo_recording_allocator)
  set_target_properties(test_${target} PROPERTIES ENABLE_EXPORTS ON)
  # The threadsafe death test style re-executes the test binary, which the host cannot start when
  # the tests run under an emulator; there the fast style forks without re-executing.
  set(death_test_style threadsafe)
  if(QUIBO_EXEC_PREFIX)
    set(death_test_style fast)
  endif()
  target_compile_definitions(test_${target} PRIVATE QUIBO_DEATH_TEST_STYLE="${death_test_style}")
endfunction()
