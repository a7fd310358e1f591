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

# Benchmarks of the C++ CDR type support of a package.

set(QUIBO_CDR_CPP_BENCH_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_cdr_cpp_benchmarks(): writing and reading a Flip through the C++ callbacks against writing
# and reading one octet with the stream's own operator, and through hand-written callbacks.
function(quibo_cdr_cpp_benchmarks)
  set(pkg ${PROJECT_NAME})
  quibo_expand(sources "${QUIBO_CDR_CPP_BENCH_DIR}" "${QUIBO_EXPANDED_DIR}/cdr_cpp/bench"
    bench_flip__type_support.cpp.in)
  quibo_add_benchmark(SOURCES ${sources}
    LINK ${pkg}__rosidl_typesupport_fastrtps_cpp fastcdr)
endfunction()
