# Tests of the C++ CDR type support of a package, and of both CDR flavours side by side.

set(QUIBO_CDR_CPP_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_cdr_cpp_tests(<pkg>): the binary-interface check and, when the C flavour is built too, the
# behaviour of both flavours and their exchange of every value.
function(quibo_cdr_cpp_tests pkg)
  set(target ${pkg}__rosidl_typesupport_fastrtps_cpp)
  # The exported functions as readelf demangles them, size_t spelt as the target spells it.
  set(ns "${pkg}::msg::typesupport_fastrtps_cpp")
  set(flip "${pkg}::msg::Flip_<std::allocator<void> >")
  quibo_abi_test(${target}
    EXPORTS
      "${ns}::cdr_serialize(${flip} const&, eprosima::fastcdr::Cdr&)"
      "${ns}::cdr_deserialize(eprosima::fastcdr::Cdr&, ${flip}&)"
      "${ns}::get_serialized_size(${flip} const&, ${QUIBO_CXX_SIZE_T})"
      "${ns}::max_serialized_size_Flip(bool&, bool&, ${QUIBO_CXX_SIZE_T})"
      "rosidl_message_type_support_t const* rosidl_typesupport_fastrtps_cpp::get_message_type_support_handle<${flip} >()"
      rosidl_typesupport_fastrtps_cpp__get_message_type_support_handle__${pkg}__msg__Flip
    NEEDED librosidl_typesupport_fastrtps_cpp.so librosidl_runtime_c.so libfastcdr.so)

  set(cdr_c ${pkg}__rosidl_typesupport_fastrtps_c)
  if(NOT TARGET ${cdr_c})
    return()
  endif()
  quibo_expand(sources ${pkg} "${QUIBO_CDR_CPP_TEST_DIR}" "${CMAKE_BINARY_DIR}/cdr_cpp/test/${pkg}"
    test_flip__type_support.cpp.in)
  set(test test_${pkg}__rosidl_typesupport_fastrtps)
  quibo_add_test(${test}
    SOURCES ${sources}
    LINK ${target} ${cdr_c} rosidl_typesupport_fastrtps_c::rosidl_typesupport_fastrtps_c
      rosidl_typesupport_fastrtps_cpp::rosidl_typesupport_fastrtps_cpp fastcdr ${CMAKE_DL_LIBS})
  target_include_directories(${test} PRIVATE "${PROJECT_SOURCE_DIR}/test")
  # Exports the test's counting fwrite, so that the libraries' calls reach it.
  set_target_properties(${test} PROPERTIES ENABLE_EXPORTS ON)
endfunction()
