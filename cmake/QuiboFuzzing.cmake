# libFuzzer targets: every piece of the build instrumented for coverage, one fuzzer per template
# and package, and a bounded run of each as a test labelled "fuzz".

if(NOT QUIBO_BUILD_FUZZERS)
  return()
endif()
if(NOT CMAKE_C_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "QUIBO_BUILD_FUZZERS needs clang, which brings libFuzzer: "
    "configure with CC=clang-14 CXX=clang++-14")
endif()
enable_testing()
# Libraries, dependencies and fuzzers alike, so that the fuzzer sees the branches of the code it
# drives; only the fuzzers link libFuzzer itself.
add_compile_options(-fsanitize=fuzzer-no-link)

set(QUIBO_FUZZ_RUNNER "${PROJECT_SOURCE_DIR}/fuzz/run-fuzzer.sh")
# What scripts/fuzz.sh reads to find the fuzzers: one line "<fuzzer> <seed folder>" each.
set(QUIBO_FUZZ_MANIFEST "${CMAKE_BINARY_DIR}/fuzz/fuzzers.txt")
add_custom_target(quibo_fuzzers)

# quibo_add_fuzzer(<name> SOURCES <file>... SEEDS <folder> RUNS <n> [LINK <target>...])
# A libFuzzer executable, built by the target quibo_fuzzers, and the test fuzz.<name>: RUNS
# executions starting from a fresh copy of the seed folder, in a work folder of the build tree, so
# that what the run adds never reaches the source tree. scripts/fuzz.sh runs it for a time instead.
function(quibo_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SEEDS;RUNS" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUIBO_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  add_dependencies(quibo_fuzzers ${name})
  add_test(NAME fuzz.${name}
    COMMAND "${QUIBO_FUZZ_RUNNER}" $<TARGET_FILE:${name}> "${ARG_SEEDS}"
      "${CMAKE_BINARY_DIR}/fuzz/work/${name}" -runs=${ARG_RUNS})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
  set_property(GLOBAL APPEND PROPERTY QUIBO_FUZZ_MANIFEST_LINES
    "$<TARGET_FILE:${name}> ${ARG_SEEDS}")
endfunction()

# quibo_write_fuzz_manifest(): writes QUIBO_FUZZ_MANIFEST once every fuzzer is added.
function(quibo_write_fuzz_manifest)
  get_property(lines GLOBAL PROPERTY QUIBO_FUZZ_MANIFEST_LINES)
  list(JOIN lines "\n" content)
  file(GENERATE OUTPUT "${QUIBO_FUZZ_MANIFEST}" CONTENT "${content}\n")
endfunction()
