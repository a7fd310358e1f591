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

# Tests of the C introspection type support library of a package.

set(QUIBO_INTROSPECTION_C_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_introspection_c_tests(): the binary-interface check, the records and functions, the
# concurrent first getter calls, which need a process of their own, and the generic walker over
# the records.
function(quibo_introspection_c_tests)
  find_package(Threads REQUIRED)
  set(pkg ${PROJECT_NAME})
  set(target ${pkg}__rosidl_typesupport_introspection_c)
  set(p ${pkg}__msg__Flip__rosidl_typesupport_introspection_c__Flip)
  quibo_abi_test(introspection_c.abi ${target}
    EXPORTS ${p}_init_function ${p}_fini_function
      rosidl_typesupport_introspection_c__get_message_type_support_handle__${pkg}__msg__Flip
    NEEDED lib${pkg}__rosidl_generator_c.so librosidl_typesupport_introspection_c.so
      librosidl_runtime_c.so)

  set(test_dir "${QUIBO_EXPANDED_DIR}/introspection_c/test")
  quibo_expand(records_source "${QUIBO_INTROSPECTION_C_TEST_DIR}" "${test_dir}"
    test_flip__type_support.cpp.in)
  quibo_expand(first_call_source "${QUIBO_INTROSPECTION_C_TEST_DIR}" "${test_dir}"
    test_flip__first_call.cpp.in)

  set(test introspection_c.type_support)
  quibo_add_test(${test}
    SOURCES ${records_source}
    LINK ${target} rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
      ${CMAKE_DL_LIBS})
  # Exports the test's counting C message initialiser and finaliser, so that the library's calls
  # reach them.
  set_target_properties(${test} PROPERTIES ENABLE_EXPORTS ON)
  target_include_directories(${test} PRIVATE "${QUIBO_SHARED_SOURCES_DIR}/test")

  quibo_add_test(introspection_c.first_call
    SOURCES ${first_call_source}
    LINK ${target} rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
      Threads::Threads)

  quibo_walker_test(introspection_c ${target}
    "${QUIBO_INTROSPECTION_C_TEST_DIR}/test_introspection_walker.cpp" INTROSPECTION_C_LIBRARY
    LINK rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
      rosidl_runtime_c::rosidl_runtime_c)
endfunction()
