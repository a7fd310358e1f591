# Test and benchmark registration shared by the subsystems.

if(QUIBO_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
endif()

# quibo_add_test(<name> SOURCES <file>... [LINK <target>...])
# A GoogleTest executable registered with CTest under its own name.
function(quibo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUIBO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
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
