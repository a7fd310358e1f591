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

# Test and benchmark registration shared by the subsystems and the dependency layer. Tests are built
# under BUILD_TESTING, benchmarks under QUIBO_BUILD_BENCHMARKS, in every package alike.

include(CTest)
option(QUIBO_BUILD_BENCHMARKS "Build the benchmarks" ON)

# The shared test and benchmark sources: test/ (the binary-interface check, the ELF symbol reader)
# and bench/ (the benchmark executable's ratio report).
get_filename_component(QUIBO_SHARED_SOURCES_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()

# QUIBO_EXEC_PREFIX: the command line that starts a program of the target, as CTest starts the
# test executables; empty unless the build's programs run under an emulator.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " QUIBO_EXEC_PREFIX)

# quibo_cxx_size_t(<out-var>): how the target's C++ compiler, and so a demangled symbol name,
# spells size_t ("unsigned long" on 64-bit Linux, "unsigned int" on 32-bit x86 and ARM).
function(quibo_cxx_size_t out)
  include(CheckCXXSourceCompiles)
  foreach(type IN ITEMS "unsigned long" "unsigned int" "unsigned long long")
    string(MAKE_C_IDENTIFIER "QUIBO_SIZE_T_IS_${type}" result)
    check_cxx_source_compiles("
      #include <cstddef>
      #include <type_traits>
      static_assert(std::is_same<std::size_t, ${type}>::value, \"\");
      int main() { return 0; }" ${result})
    if(${result})
      set(${out} "${type}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "size_t is none of unsigned long, unsigned int, unsigned long long")
endfunction()

# quibo_add_test(<name> SOURCES <file>... [LINK <target>...] [LABELS <label>...]
#                [ENVIRONMENT <VAR=value>...] [BUILD_TREE_LIBRARIES])
# A GoogleTest executable <name>, registered with CTest under the same name, "<subject>.<check>"
# as every test here is named, and the label gtest, which selects the test binaries for the
# valgrind run. Each case's result goes to the package's test results. The label no_tsan keeps a
# test out of the ThreadSanitizer run, no_asan out of the AddressSanitizer run, no_memcheck out of
# the valgrind run.
# BUILD_TREE_LIBRARIES is for a test that compares what the loader found by name with the files of
# the build tree: the build tree's libraries then come first on the loader's search path, ahead of
# an installed copy that colcon puts on LD_LIBRARY_PATH.
function(quibo_add_test name)
  cmake_parse_arguments(ARG "BUILD_TREE_LIBRARIES" "" "SOURCES;LINK;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUIBO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main)
  set(command ${name})
  if(DEFINED AMENT_TEST_RESULTS_DIR)
    list(APPEND command "--gtest_output=xml:${AMENT_TEST_RESULTS_DIR}/${PROJECT_NAME}/${name}.gtest.xml")
  endif()
  add_test(NAME ${name} COMMAND ${command})
  set(labels gtest ${ARG_LABELS})
  set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_BUILD_TREE_LIBRARIES)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT_MODIFICATION "LD_LIBRARY_PATH=path_list_prepend:${PROJECT_BINARY_DIR}")
  endif()
endfunction()

# quibo_abi_test(<name> <target> [NO_SONAME] EXPORTS <symbol>... [VARIABLES <symbol>...]
#                NEEDED <library>... [UNDEFINED <regex>])
# Checks the built library: SONAME equal to its file name (none at all with NO_SONAME, for a
# module loaded by path), exactly these exported symbols (demangled; functions, and the variables
# of VARIABLES), and exactly these needed libraries in this order besides the C/C++ runtime.
# UNDEFINED, for a library that leaves symbols for the process to give: every symbol left
# undefined, but the runtime's, matches the regular expression.
function(quibo_abi_test name target)
  cmake_parse_arguments(ARG "NO_SONAME" "UNDEFINED" "EXPORTS;VARIABLES;NEEDED" ${ARGN})
  set(options)
  if(ARG_NO_SONAME)
    set(options --no-soname)
  endif()
  if(ARG_VARIABLES)
    list(APPEND options --variables ${ARG_VARIABLES})
  endif()
  if(ARG_UNDEFINED)
    list(APPEND options --undefined "${ARG_UNDEFINED}")
  endif()
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${QUIBO_SHARED_SOURCES_DIR}/test/abi_check.py
      $<TARGET_FILE:${target}> ${options} --exports ${ARG_EXPORTS} --needed ${ARG_NEEDED})
endfunction()

# <project>.installed_runpath: installs the project into a scratch prefix and checks every program
# and library there (test/runpath_check.py): RUNPATH entries relative to $ORIGIN alone, through
# which the prefix's own libraries are found. Added once the project's top folder has been read,
# for every project that builds tests, but for a symlink install, which leads into the build tree.
function(quibo_installed_runpath_test)
  if(AMENT_CMAKE_SYMLINK_INSTALL)
    return()
  endif()
  get_filename_component(prefix_name "${CMAKE_INSTALL_PREFIX}" NAME)
  add_test(NAME ${PROJECT_NAME}.installed_runpath
    COMMAND ${Python3_EXECUTABLE} ${QUIBO_SHARED_SOURCES_DIR}/test/runpath_check.py
      "${PROJECT_BINARY_DIR}/installed_runpath/${prefix_name}"
      --install "${PROJECT_BINARY_DIR}" "${CMAKE_COMMAND}")
endfunction()
get_property(_quibo_runpath_test_deferred GLOBAL PROPERTY QUIBO_INSTALLED_RUNPATH_TEST)
if(BUILD_TESTING AND NOT _quibo_runpath_test_deferred)
  set_property(GLOBAL PROPERTY QUIBO_INSTALLED_RUNPATH_TEST TRUE)
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL quibo_installed_runpath_test)
endif()

# quibo_walker_test(<subsystem> <target> <source> <library-define> LINK <target>...)
# The test <subsystem>.walker: the generic introspection walker (test/introspection_walker.hpp)
# over the records of the library <target>, which it loads by the file name given in the macro
# <library-define> and does not link; LINK names the record types' targets.
function(quibo_walker_test subsystem target source library_define)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  set(walker ${subsystem}.walker)
  quibo_add_test(${walker} SOURCES "${source}" LINK ${ARG_LINK} ${CMAKE_DL_LIBS})
  add_dependencies(${walker} ${target})
  target_include_directories(${walker} PRIVATE "${QUIBO_SHARED_SOURCES_DIR}/test")
  target_compile_definitions(${walker} PRIVATE
    "PACKAGE=\"${PROJECT_NAME}\"" "${library_define}=\"$<TARGET_FILE:${target}>\"")
endfunction()

# quibo_template_lines_test(<folder>...)
# The test templates.line_length: every line of the templates below the folders fits in 100
# characters, which the linters check on every other source but cannot check on an expansion.
function(quibo_template_lines_test)
  add_test(NAME templates.line_length
    COMMAND ${Python3_EXECUTABLE} ${QUIBO_SHARED_SOURCES_DIR}/test/template_lines.py 100 ${ARGN})
endfunction()

# quibo_expanded_headers_test(<folder>...)
# The test templates.expanded_headers: every file below the folders, which hold what the templates
# below QUIBO_TEMPLATE_ROOT expanded to, begins by naming its template, as quibo_expand() writes.
function(quibo_expanded_headers_test)
  add_test(NAME templates.expanded_headers
    COMMAND ${Python3_EXECUTABLE} ${QUIBO_SHARED_SOURCES_DIR}/test/expanded_headers.py
      "${QUIBO_TEMPLATE_ROOT}" ${ARGN})
endfunction()

# quibo_add_benchmark(SOURCES <file>... [LINK <target>...])
# Adds sources to the package's one benchmark executable, which
# quibo_add_benchmark_executable() creates once every subsystem is in.
function(quibo_add_benchmark)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QUIBO_BENCH_SOURCES ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY QUIBO_BENCH_LINK ${ARG_LINK})
endfunction()

# quibo_add_benchmark_executable()
# The package's benchmark executable quibo_benchmarks: every benchmark pair added, timed in
# alternating rounds, then one line per measurement, "ratio LABEL: R", the median over the rounds
# of the subject's time divided by its baseline's.
function(quibo_add_benchmark_executable)
  get_property(sources GLOBAL PROPERTY QUIBO_BENCH_SOURCES)
  if(NOT sources)
    return()
  endif()
  get_property(links GLOBAL PROPERTY QUIBO_BENCH_LINK)
  find_package(benchmark REQUIRED)
  set(bench "${QUIBO_SHARED_SOURCES_DIR}/bench")
  add_executable(quibo_benchmarks
    "${bench}/ratio_main.cpp" "${bench}/ratio.cpp" "${bench}/ratio_report.cpp" ${sources})
  target_compile_options(quibo_benchmarks PRIVATE ${QUIBO_WARNINGS})
  target_include_directories(quibo_benchmarks PRIVATE "${bench}")
  target_link_libraries(quibo_benchmarks PRIVATE ${links} benchmark::benchmark)
endfunction()
