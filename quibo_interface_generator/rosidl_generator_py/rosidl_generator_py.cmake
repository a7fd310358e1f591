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

# The Python conversion library of a package and its Python message package.

set(QUIBO_GENERATOR_PY_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_rosidl_generator_py(): the target <pkg>__rosidl_generator_py and the Python package <pkg>
# (with <pkg>.msg.Flip) in the folder QUIBO_PYTHON_PACKAGE_DIR, which quibo_interface_package()
# installs through ament_cmake_python. The interface target quibo_embedded_python serves the
# tests, benchmarks and fuzzers: the embedded interpreter with the expanded Python package first
# on sys.path.
function(quibo_rosidl_generator_py)
  set(pkg ${PROJECT_NAME})
  # The class name that the conversion accepts, and the length over which it compares.
  set(QUIBO_PY_FULL_NAME "${pkg}.msg._flip.Flip")
  string(LENGTH "${QUIBO_PY_FULL_NAME}" QUIBO_PY_FULL_NAME_LENGTH)
  quibo_expand(package "${QUIBO_GENERATOR_PY_DIR}/package" "${QUIBO_PYTHON_PACKAGE_DIR}"
    __init__.py.in msg/__init__.py.in msg/_flip.py.in)

  if(BUILD_TESTING OR QUIBO_BUILD_BENCHMARKS OR QUIBO_BUILD_FUZZERS)
    add_library(quibo_embedded_python INTERFACE)
    target_include_directories(quibo_embedded_python INTERFACE "${QUIBO_GENERATOR_PY_DIR}/test")
    target_compile_definitions(quibo_embedded_python INTERFACE
      QUIBO_PYTHON_DIR="${QUIBO_EXPANDED_DIR}/rosidl_generator_py/python")
    target_link_libraries(quibo_embedded_python INTERFACE Python3::Python)
  endif()
  # <pkg>/msg/_flip_s.h declares the two functions, for C and C++ callers such as the demo. Only
  # the layout of the C structure is needed (from the headers), not the C message library.
  quibo_subsystem_library(rosidl_generator_py rosidl_generator_py
    MSG package/msg/_flip_s.h.in
    SOURCES package/msg/_flip_s.c.in
    LINK ${pkg}__headers)
  # Public: the header that declares the functions includes Python.h.
  target_link_libraries(${pkg}__rosidl_generator_py PUBLIC Python3::Python)
endfunction()
