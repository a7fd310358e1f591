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

# Tests of the C++ introspection type support library of a package.

set(QUIBO_INTROSPECTION_CPP_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_introspection_cpp_tests(): the binary-interface check, the records and functions, and the
# generic walker over the records.
function(quibo_introspection_cpp_tests)
  set(pkg ${PROJECT_NAME})
  set(target ${pkg}__rosidl_typesupport_introspection_cpp)
  set(ns "${pkg}::msg::rosidl_typesupport_introspection_cpp")
  # The template specialisation as readelf demangles it, return type included.
  set(template_getter "rosidl_message_type_support_t const* rosidl_typesupport_introspection_cpp::")
  string(APPEND template_getter
    "get_message_type_support_handle<${pkg}::msg::Flip_<std::allocator<void> > >()")
  quibo_abi_test(introspection_cpp.abi ${target}
    EXPORTS "${ns}::Flip_init_function(void*, rosidl_runtime_cpp::MessageInitialization)"
      "${ns}::Flip_fini_function(void*)" "${template_getter}"
      rosidl_typesupport_introspection_cpp__get_message_type_support_handle__${pkg}__msg__Flip
    NEEDED librosidl_typesupport_introspection_cpp.so librosidl_runtime_c.so)

  quibo_expand(sources "${QUIBO_INTROSPECTION_CPP_TEST_DIR}"
    "${QUIBO_EXPANDED_DIR}/introspection_cpp/test" test_flip__type_support.cpp.in)
  set(test introspection_cpp.type_support)
  quibo_add_test(${test} SOURCES ${sources} LINK ${target} ${CMAKE_DL_LIBS})
  target_include_directories(${test} PRIVATE "${QUIBO_SHARED_SOURCES_DIR}/test")

  quibo_walker_test(introspection_cpp ${target}
    "${QUIBO_INTROSPECTION_CPP_TEST_DIR}/test_introspection_walker.cpp" INTROSPECTION_CPP_LIBRARY
    LINK rosidl_typesupport_introspection_cpp::rosidl_typesupport_introspection_cpp
      rosidl_runtime_c::rosidl_runtime_c)
endfunction()
