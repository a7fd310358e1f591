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

# Benchmarks of the C message library of a package.

set(QUIBO_GENERATOR_C_BENCH_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_rosidl_generator_c_benchmarks(): the sequence functions against the C library on the same
# bytes.
function(quibo_rosidl_generator_c_benchmarks)
  quibo_expand(sources "${QUIBO_GENERATOR_C_BENCH_DIR}"
    "${QUIBO_EXPANDED_DIR}/rosidl_generator_c/bench" bench_flip__functions.cpp.in)
  quibo_add_benchmark(SOURCES ${sources} LINK ${PROJECT_NAME}__rosidl_generator_c)
endfunction()
