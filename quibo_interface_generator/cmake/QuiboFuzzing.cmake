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

# libFuzzer targets: every piece of the build instrumented for coverage, one fuzzer per template,
# and a bounded run of each as a test labelled "fuzz". Each subsystem with a fuzzer has fuzz/ with
# its template and its seed folder corpus/.

# quibo_fuzzer_sources(<out-var> <subsystem> <template-dir>)
# Expands the subsystem's fuzzer template <template-dir>/fuzz_flip__*.cpp.in into
# <subsystem>/fuzz of the expanded folder. Also without QUIBO_BUILD_FUZZERS, so that the linters
# read the fuzzers too.
function(quibo_fuzzer_sources out subsystem template_dir)
  file(GLOB template RELATIVE "${template_dir}" "${template_dir}/fuzz_flip__*.cpp.in")
  quibo_expand(sources "${template_dir}" "${QUIBO_EXPANDED_DIR}/${subsystem}/fuzz" ${template})
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

if(NOT QUIBO_BUILD_FUZZERS)
  return()
endif()
if(NOT CMAKE_C_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "QUIBO_BUILD_FUZZERS needs clang, which brings libFuzzer: "
    "configure with CC=clang-14 CXX=clang++-14")
endif()
# Libraries and fuzzers alike, so that the fuzzer sees the branches of the code it drives; only the
# fuzzers link libFuzzer itself.
add_compile_options(-fsanitize=fuzzer-no-link)

set(QUIBO_FUZZ_RUNNER "${QUIBO_SHARED_SOURCES_DIR}/test/run-fuzzer.sh")
# What scripts/fuzz.sh reads to find the package's fuzzers: one line "<fuzzer> <seed folder>" each.
set(QUIBO_FUZZ_MANIFEST "${PROJECT_BINARY_DIR}/fuzz/fuzzers.txt")
add_custom_target(quibo_fuzzers)

# quibo_add_fuzzer(<subsystem> <template-dir> RUNS <n> [LINK <target>...])
# Makes the subsystem's fuzzer template (see quibo_fuzzer_sources) the libFuzzer executable
# <subsystem>.fuzz, built by the target quibo_fuzzers, and adds the test of the same
# name: RUNS executions starting from a fresh copy of the seed folder <template-dir>/corpus, in a
# work folder of the build tree, so that what the run adds never reaches the source tree.
# scripts/fuzz.sh runs it for a time instead.
function(quibo_add_fuzzer subsystem template_dir)
  cmake_parse_arguments(ARG "" "RUNS" "LINK" ${ARGN})
  quibo_fuzzer_sources(sources ${subsystem} "${template_dir}")
  set(name ${subsystem}.fuzz)
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${QUIBO_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_include_directories(${name} PRIVATE "${QUIBO_SHARED_SOURCES_DIR}/test")
  add_dependencies(quibo_fuzzers ${name})
  add_test(NAME ${name}
    COMMAND "${QUIBO_FUZZ_RUNNER}" $<TARGET_FILE:${name}> "${template_dir}/corpus"
      "${PROJECT_BINARY_DIR}/fuzz/work/${name}" -runs=${ARG_RUNS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
  set_property(GLOBAL APPEND PROPERTY QUIBO_FUZZ_MANIFEST_LINES
    "$<TARGET_FILE:${name}> ${template_dir}/corpus")
endfunction()

# quibo_write_fuzz_manifest(): writes QUIBO_FUZZ_MANIFEST once every fuzzer is added.
function(quibo_write_fuzz_manifest)
  get_property(lines GLOBAL PROPERTY QUIBO_FUZZ_MANIFEST_LINES)
  list(JOIN lines "\n" content)
  file(GENERATE OUTPUT "${QUIBO_FUZZ_MANIFEST}" CONTENT "${content}\n")
endfunction()
