# Tests of the C message library of a package.

set(QUIBO_GENERATOR_C_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_rosidl_generator_c_tests(<pkg>): the binary-interface check and the behaviour tests.
function(quibo_rosidl_generator_c_tests pkg)
  set(p ${pkg}__msg__Flip)
  quibo_abi_test(${pkg}__rosidl_generator_c
    EXPORTS ${p}__init ${p}__fini ${p}__create ${p}__destroy ${p}__are_equal ${p}__copy
      ${p}__Sequence__init ${p}__Sequence__fini ${p}__Sequence__create ${p}__Sequence__destroy
      ${p}__Sequence__are_equal ${p}__Sequence__copy
    NEEDED librcutils.so)
endfunction()
