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

# Tests of the C type support dispatch library of a package.

set(QUIBO_DISPATCH_C_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_dispatch_c_tests(): the binary-interface check and a C client that names the handle with
# ROSIDL_GET_MSG_TYPE_SUPPORT and reaches both C type supports through it.
function(quibo_dispatch_c_tests)
  set(pkg ${PROJECT_NAME})
  set(target ${pkg}__rosidl_typesupport_c)
  quibo_abi_test(dispatch_c.abi ${target}
    EXPORTS rosidl_typesupport_c__get_message_type_support_handle__${pkg}__msg__Flip
    NEEDED librosidl_typesupport_c.so)

  quibo_expand(sources "${QUIBO_DISPATCH_C_TEST_DIR}" "${QUIBO_EXPANDED_DIR}/dispatch_c/test"
    test_flip__macro.c.in)
  # A plain C program. It does not link the libraries that the map names: the dispatch must find
  # them itself, beside its own library in the build tree.
  set(test dispatch_c.macro)
  add_executable(${test} ${sources})
  target_compile_options(${test} PRIVATE ${QUIBO_WARNINGS})
  target_link_libraries(${test} PRIVATE ${target} rosidl_typesupport_c::rosidl_typesupport_c
    rosidl_typesupport_fastrtps_c::rosidl_typesupport_fastrtps_c
    rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
    rcutils::rcutils ${CMAKE_DL_LIBS})
  add_dependencies(${test}
    ${pkg}__rosidl_typesupport_fastrtps_c ${pkg}__rosidl_typesupport_introspection_c)
  # Linked as C++: the dispatch's lookup is C++ inside, and under clang's sanitizers its runtime
  # checks need the C++ part of the sanitizer runtime, which only the C++ driver links.
  set_target_properties(${test} PROPERTIES LINKER_LANGUAGE CXX)
  add_test(NAME ${test} COMMAND ${test})
endfunction()
