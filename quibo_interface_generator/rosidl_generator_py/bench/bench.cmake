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

# Benchmarks of the Python conversion functions of a package.

set(QUIBO_GENERATOR_PY_BENCH_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_rosidl_generator_py_benchmarks(): each conversion against the bare Python operation it
# wraps, constructing Flip for convert_to_py and an isinstance check for convert_from_py.
function(quibo_rosidl_generator_py_benchmarks)
  set(pkg ${PROJECT_NAME})
  quibo_expand(sources "${QUIBO_GENERATOR_PY_BENCH_DIR}"
    "${QUIBO_EXPANDED_DIR}/rosidl_generator_py/bench" bench_flip_s.cpp.in)
  quibo_add_benchmark(SOURCES ${sources} LINK ${pkg}__rosidl_generator_py ${pkg}__headers
    quibo_embedded_python)
endfunction()
