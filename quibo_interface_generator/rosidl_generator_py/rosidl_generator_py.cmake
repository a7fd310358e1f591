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
include("${QUIBO_GENERATOR_PY_DIR}/test/tests.cmake")
include("${QUIBO_GENERATOR_PY_DIR}/fuzz/fuzz.cmake")
include("${QUIBO_GENERATOR_PY_DIR}/bench/bench.cmake")

# quibo_rosidl_generator_py(): the target <pkg>__rosidl_generator_py and the Python package <pkg>
# (with <pkg>.msg.Flip) in the folder QUIBO_PYTHON_PACKAGE_DIR, which quibo_interface_package()
# installs through ament_cmake_python. The interface target quibo_embedded_python serves the
# tests, benchmarks and fuzzers: the embedded interpreter with the expanded Python package first
# on sys.path.
function(quibo_rosidl_generator_py)
  set(pkg ${PROJECT_NAME})
  set(out "${QUIBO_EXPANDED_DIR}/rosidl_generator_py")
  # The class name that the conversion accepts, and the length over which it compares.
  set(QUIBO_PY_FULL_NAME "${pkg}.msg._flip.Flip")
  string(LENGTH "${QUIBO_PY_FULL_NAME}" QUIBO_PY_FULL_NAME_LENGTH)

  quibo_expand(package "${QUIBO_GENERATOR_PY_DIR}/package" "${QUIBO_PYTHON_PACKAGE_DIR}"
    __init__.py.in msg/__init__.py.in msg/_flip.py.in)
  # <pkg>/msg/_flip_s.h declares the two functions, for C and C++ callers such as the demo.
  quibo_public_headers("${QUIBO_GENERATOR_PY_DIR}/package/msg" MSG _flip_s.h.in)
  quibo_expand(sources "${QUIBO_GENERATOR_PY_DIR}/package/msg" "${out}/src" _flip_s.c.in)

  set(target ${pkg}__rosidl_generator_py)
  # Only the layout of the C structure is needed (from the headers), not the C message library.
  quibo_add_library(rosidl_generator_py SOURCES ${sources} LINK ${pkg}__headers)
  # Public: the header that declares the functions includes Python.h.
  target_link_libraries(${target} PUBLIC Python3::Python)

  if(BUILD_TESTING OR QUIBO_BUILD_BENCHMARKS OR QUIBO_BUILD_FUZZERS)
    add_library(quibo_embedded_python INTERFACE)
    target_include_directories(quibo_embedded_python INTERFACE "${QUIBO_GENERATOR_PY_DIR}/test")
    target_compile_definitions(quibo_embedded_python INTERFACE
      QUIBO_PYTHON_DIR="${out}/python")
    target_link_libraries(quibo_embedded_python INTERFACE Python3::Python)
  endif()
  if(BUILD_TESTING)
    quibo_rosidl_generator_py_tests()
  endif()
  if(QUIBO_BUILD_BENCHMARKS)
    quibo_rosidl_generator_py_benchmarks()
  endif()
  if(QUIBO_BUILD_FUZZERS)
    quibo_rosidl_generator_py_fuzzer()
  elseif(BUILD_TESTING)
    quibo_fuzzer_sources(fuzzer rosidl_generator_py "${QUIBO_GENERATOR_PY_FUZZ_DIR}")
  endif()
endfunction()
