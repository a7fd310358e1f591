# Tests of the C introspection type support library of a package.

set(QUIBO_INTROSPECTION_C_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")
if(QUIBO_BUILD_TESTS)
  find_package(Threads REQUIRED)
endif()

# quibo_introspection_c_tests(<pkg>): the binary-interface check, the records and functions, and
# the concurrent first getter calls, which need a process of their own.
function(quibo_introspection_c_tests pkg)
  set(target ${pkg}__rosidl_typesupport_introspection_c)
  set(p ${pkg}__msg__Flip__rosidl_typesupport_introspection_c__Flip)
  quibo_abi_test(${target}
    EXPORTS ${p}_init_function ${p}_fini_function
      rosidl_typesupport_introspection_c__get_message_type_support_handle__${pkg}__msg__Flip
    NEEDED lib${pkg}__rosidl_generator_c.so librosidl_typesupport_introspection_c.so
      librosidl_runtime_c.so)

  set(test_dir "${CMAKE_BINARY_DIR}/introspection_c/test/${pkg}")
  quibo_expand(sources ${pkg} "${QUIBO_INTROSPECTION_C_TEST_DIR}" "${test_dir}"
    test_flip__type_support.cpp.in test_flip__first_call.cpp.in)
  list(GET sources 0 records_source)
  list(GET sources 1 first_call_source)

  quibo_add_test(test_${target}
    SOURCES ${records_source}
    LINK ${target} rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
      ${CMAKE_DL_LIBS})
  # Exports the test's counting C message initialiser and finaliser, so that the library's calls
  # reach them.
  set_target_properties(test_${target} PROPERTIES ENABLE_EXPORTS ON)
  target_include_directories(test_${target} PRIVATE "${PROJECT_SOURCE_DIR}/test")

  quibo_add_test(test_${target}__first_call
    SOURCES ${first_call_source}
    LINK ${target} rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
      Threads::Threads)
endfunction()
