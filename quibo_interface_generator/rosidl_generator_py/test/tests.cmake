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

# Tests of the Python conversion library of a package and of its Python message package.

set(QUIBO_GENERATOR_PY_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_rosidl_generator_py_tests(): the binary-interface check and the behaviour tests, which
# drive the library and the Python package from an embedded interpreter.
function(quibo_rosidl_generator_py_tests)
  set(pkg ${PROJECT_NAME})
  set(target ${pkg}__rosidl_generator_py)
  # Neither library needs libpython: both take Python's symbols from the process, the interpreter
  # that imports the extension or a program that embeds Python and links libpython itself (as the
  # tests here and the road's subscriber do). They leave nothing else undefined but what the
  # libraries that they need give.
  quibo_abi_test(rosidl_generator_py.abi ${target}
    EXPORTS ${pkg}__msg__flip__convert_from_py ${pkg}__msg__flip__convert_to_py
    NEEDED
    UNDEFINED "^_?Py")

  # A module loaded by path: no SONAME.
  set(module ${pkg}_s__rosidl_typesupport_c)
  quibo_abi_test(rosidl_generator_py.module_abi ${module} NO_SONAME
    EXPORTS PyInit_${module}
    NEEDED lib${pkg}__rosidl_generator_py.so lib${pkg}__rosidl_generator_c.so
      lib${pkg}__rosidl_typesupport_c.so
    UNDEFINED "^(_?Py|${pkg}__msg__|rosidl_typesupport_c__get_message_type_support_handle__)")

  quibo_expand(sources "${QUIBO_GENERATOR_PY_TEST_DIR}"
    "${QUIBO_EXPANDED_DIR}/rosidl_generator_py/test" test_flip_s.cpp.in)
  # The interpreter keeps memory until the process ends, which the leak checker would report.
  quibo_add_test(rosidl_generator_py.conversion
    SOURCES ${sources} LINK ${target} ${pkg}__headers quibo_embedded_python
    ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)

  # The capsules as rclpy uses them; the handles that the C dispatch must lead to come from the
  # package's C type supports, linked here. The extension itself is imported, not linked.
  quibo_expand(sources "${QUIBO_GENERATOR_PY_TEST_DIR}"
    "${QUIBO_EXPANDED_DIR}/rosidl_generator_py/test" test_flip__type_support.cpp.in)
  quibo_add_test(rosidl_generator_py.type_support
    SOURCES ${sources}
    LINK ${pkg}__rosidl_typesupport_fastrtps_c ${pkg}__rosidl_typesupport_introspection_c
      ${pkg}__headers rosidl_typesupport_c::rosidl_typesupport_c
      rosidl_typesupport_fastrtps_c::rosidl_typesupport_fastrtps_c
      rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
      rosidl_runtime_c::rosidl_runtime_c quibo_embedded_python
    ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
  add_dependencies(rosidl_generator_py.type_support ${module})
endfunction()
