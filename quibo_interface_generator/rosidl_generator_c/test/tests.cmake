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

# Tests of the C message library of a package.

set(QUIBO_GENERATOR_C_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_rosidl_generator_c_tests(): the binary-interface check and the behaviour tests. The
# recording default allocator defines rcutils_get_default_allocator, which the test executable
# exports to the library under test.
function(quibo_rosidl_generator_c_tests)
  set(pkg ${PROJECT_NAME})
  set(target ${pkg}__rosidl_generator_c)
  set(p ${pkg}__msg__Flip)
  quibo_abi_test(rosidl_generator_c.abi ${target}
    EXPORTS ${p}__init ${p}__fini ${p}__create ${p}__destroy ${p}__are_equal ${p}__copy
      ${p}__Sequence__init ${p}__Sequence__fini ${p}__Sequence__create ${p}__Sequence__destroy
      ${p}__Sequence__are_equal ${p}__Sequence__copy
    NEEDED librcutils.so)

  quibo_expand(sources "${QUIBO_GENERATOR_C_TEST_DIR}"
    "${QUIBO_EXPANDED_DIR}/rosidl_generator_c/test" test_flip__functions.cpp.in)
  set(test rosidl_generator_c.functions)
  quibo_add_test(${test}
    SOURCES ${sources} "${QUIBO_GENERATOR_C_TEST_DIR}/recording_allocator.cpp"
    LINK ${target} rcutils::rcutils)
  target_include_directories(${test} PRIVATE "${QUIBO_GENERATOR_C_TEST_DIR}")
  set_target_properties(${test} PROPERTIES ENABLE_EXPORTS ON)
endfunction()
