# Tests of the C CDR type support of a package; its behaviour is tested beside the C++ flavour's.

# quibo_cdr_c_tests(): the binary-interface check of the library.
function(quibo_cdr_c_tests)
  set(pkg ${PROJECT_NAME})
  quibo_abi_test(cdr_c.abi ${pkg}__rosidl_typesupport_fastrtps_c
    EXPORTS rosidl_typesupport_fastrtps_c__get_message_type_support_handle__${pkg}__msg__Flip
      get_serialized_size_${pkg}__msg__Flip max_serialized_size_${pkg}__msg__Flip
    NEEDED librosidl_typesupport_fastrtps_c.so librosidl_runtime_c.so libfastcdr.so)
endfunction()
