# Test and benchmark registration shared by the subsystems.

if(QUIBO_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
endif()

# quibo_add_test(<name> SOURCES <file>... [LINK <target>...] [LABELS <label>...]
#                [ENVIRONMENT <VAR=value>...])
# A GoogleTest executable registered with CTest under its own name and the label gtest, which
# selects the test binaries for the valgrind run. The label no_tsan keeps a test out of the
# ThreadSanitizer run, no_asan out of the AddressSanitizer run.
function(quibo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUIBO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set(labels gtest ${ARG_LABELS})
  set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()

# quibo_abi_test(<target> EXPORTS <symbol>... NEEDED <library>...)
# Checks the built library: SONAME equal to its file name, exactly these exported symbols (demangled,
# all functions), and exactly these needed libraries in this order besides the C/C++ runtime.
function(quibo_abi_test target)
  cmake_parse_arguments(ARG "" "" "EXPORTS;NEEDED" ${ARGN})
  add_test(NAME abi.${target}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/test/abi_check.py $<TARGET_FILE:${target}>
      --exports ${ARG_EXPORTS} --needed ${ARG_NEEDED})
endfunction()

# quibo_add_benchmark(SOURCES <file>... [LINK <target>...])
# Adds sources to the one benchmark executable, which bench/ creates once all subsystems are in.
function(quibo_add_benchmark)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QUIBO_BENCH_SOURCES ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY QUIBO_BENCH_LINK ${ARG_LINK})
endfunction()
