# Copyright 2026 quibo maintainers
#
# Licensed under the Apache License, Version 2.0 (the "License");
# you may not use this file except in compliance with the License.
# You may obtain a copy of the License at
#
#     http://www.apache.org/licenses/LICENSE-2.0
#
# Unless required by applicable law or agreed to in writing, software
# distributed under the License is distributed on an "AS IS" BASIS,
# WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
# See the License for the specific language governing permissions and
# limitations under the License.

# Tests of the C++ CDR type support of a package, and of its exchange with the C flavour.

set(QUIBO_CDR_CPP_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_cdr_cpp_tests(): the binary-interface check, the behaviour of the C++ flavour through its
# handle and its typed functions, and the exchange of every value with the C flavour.
function(quibo_cdr_cpp_tests)
  set(pkg ${PROJECT_NAME})
  set(target ${pkg}__rosidl_typesupport_fastrtps_cpp)
  # The exported functions as readelf demangles them.
  set(ns "${pkg}::msg::typesupport_fastrtps_cpp")
  set(flip "${pkg}::msg::Flip_<std::allocator<void> >")
  quibo_abi_test(cdr_cpp.abi ${target}
    EXPORTS
      "${ns}::cdr_serialize(${flip} const&, eprosima::fastcdr::Cdr&)"
      "${ns}::cdr_deserialize(eprosima::fastcdr::Cdr&, ${flip}&)"
      "${ns}::get_serialized_size(${flip} const&, unsigned long)"
      "${ns}::max_serialized_size_Flip(bool&, bool&, unsigned long)"
      "rosidl_message_type_support_t const* rosidl_typesupport_fastrtps_cpp::get_message_type_support_handle<${flip} >()"
      rosidl_typesupport_fastrtps_cpp__get_message_type_support_handle__${pkg}__msg__Flip
    NEEDED librosidl_typesupport_fastrtps_cpp.so librosidl_runtime_c.so libfastcdr.so)

  quibo_expand(sources "${QUIBO_CDR_CPP_TEST_DIR}" "${QUIBO_EXPANDED_DIR}/cdr_cpp/test"
    test_flip__type_support.cpp.in)
  set(test cdr_cpp.type_support)
  quibo_add_test(${test}
    SOURCES ${sources}
    LINK ${target} ${pkg}__rosidl_typesupport_fastrtps_c
      rosidl_typesupport_fastrtps_c::rosidl_typesupport_fastrtps_c
      rosidl_typesupport_fastrtps_cpp::rosidl_typesupport_fastrtps_cpp fastcdr ${CMAKE_DL_LIBS})
  target_include_directories(${test} PRIVATE "${QUIBO_SHARED_SOURCES_DIR}/test")
  # Exports the test's counting fwrite, so that the libraries' calls reach it.
  set_target_properties(${test} PROPERTIES ENABLE_EXPORTS ON)
endfunction()
