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

# Tests of the C CDR type support of a package.

set(QUIBO_CDR_C_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_cdr_c_tests(): the binary-interface check, and the behaviour of the C flavour through its
# handle and its exported sizing functions.
function(quibo_cdr_c_tests)
  set(pkg ${PROJECT_NAME})
  set(target ${pkg}__rosidl_typesupport_fastrtps_c)
  quibo_abi_test(cdr_c.abi ${target}
    EXPORTS rosidl_typesupport_fastrtps_c__get_message_type_support_handle__${pkg}__msg__Flip
      get_serialized_size_${pkg}__msg__Flip max_serialized_size_${pkg}__msg__Flip
    NEEDED librosidl_typesupport_fastrtps_c.so librosidl_runtime_c.so libfastcdr.so)

  quibo_expand(sources "${QUIBO_CDR_C_TEST_DIR}" "${QUIBO_EXPANDED_DIR}/cdr_c/test"
    test_flip__type_support.cpp.in)
  set(test cdr_c.type_support)
  quibo_add_test(${test}
    SOURCES ${sources}
    LINK ${target} rosidl_typesupport_fastrtps_c::rosidl_typesupport_fastrtps_c
      rosidl_typesupport_fastrtps_cpp::rosidl_typesupport_fastrtps_cpp fastcdr ${CMAKE_DL_LIBS})
  target_include_directories(${test} PRIVATE "${QUIBO_SHARED_SOURCES_DIR}/test")
  # Exports the test's counting fwrite, so that the library's calls reach it.
  set_target_properties(${test} PROPERTIES ENABLE_EXPORTS ON)
endfunction()
