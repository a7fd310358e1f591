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

# The lookup that the C and the C++ type support dispatch share, and its tests, which both packages
# run over their own lookup. Included by deps/rosidl_typesupport_c and deps/rosidl_typesupport_cpp.

set(QUIBO_DISPATCH_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_add_dispatch_lookup(<target>)
# Compiles the shared lookup into the target, hidden; the target exports it under its own name.
function(quibo_add_dispatch_lookup target)
  target_sources(${target} PRIVATE "${QUIBO_DISPATCH_DIR}/type_support_lookup.cpp")
  target_include_directories(${target} PRIVATE "${QUIBO_DISPATCH_DIR}")
endfunction()

# ---- Test libraries of the dispatch: a map library and the type support libraries it names ----

# quibo_dispatch_test_library(<name> <folder> [OUTPUT <name>] [GETTER_FAILS]
#                             [NESTED_LOOKUP <entry>])
# Adds the stand-in type support library libquibo_dispatch_test__<name>.so in the folder, under the
# target quibo_dispatch_test__<name>; OUTPUT gives another file name, for a second copy of one.
# NESTED_LOOKUP: its getter first looks the entry up through the main handle of the test maps.
function(quibo_dispatch_test_library name folder)
  cmake_parse_arguments(ARG "GETTER_FAILS" "OUTPUT;NESTED_LOOKUP" "" ${ARGN})
  if(NOT ARG_OUTPUT)
    set(ARG_OUTPUT ${name})
  endif()
  set(target quibo_dispatch_test__${name})
  add_library(${target} SHARED "${QUIBO_DISPATCH_DIR}/test/test_type_support.c")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME quibo_dispatch_test__${ARG_OUTPUT} C_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${QUIBO_DISPATCH_TEST_BINARY_DIR}/${folder})
  target_compile_options(${target} PRIVATE ${QUIBO_WARNINGS})
  target_compile_definitions(${target} PRIVATE TEST_NAME=${ARG_OUTPUT} TEST_LOCATION="${folder}"
    $<$<BOOL:${ARG_GETTER_FAILS}>:TEST_GETTER_FAILS>
    $<$<BOOL:${ARG_NESTED_LOOKUP}>:TEST_NESTED_LOOKUP="${ARG_NESTED_LOOKUP}">)
  target_include_directories(${target} PRIVATE
    $<TARGET_PROPERTY:rosidl_runtime_c::rosidl_runtime_c,INTERFACE_INCLUDE_DIRECTORIES>)
  set_property(GLOBAL APPEND PROPERTY QUIBO_DISPATCH_TEST_LIBRARIES ${target})
endfunction()

# quibo_dispatch_lookup_tests()
# The test libraries, over the lookup of the package (rosidl_typesupport_c or
# rosidl_typesupport_cpp), and, under BUILD_TESTING, the tests <package>.dispatch,
# <package>.cached_lookup and <package>.dispatch_<way> for the ways of loading the map library,
# with the linters over deps/dispatch. The target quibo_dispatch_test__maps also serves the
# package's benchmark.
function(quibo_dispatch_lookup_tests)
  find_package(rosidl_runtime_c REQUIRED)
  set(lookup ${PROJECT_NAME}::${PROJECT_NAME})
  set(test_source_dir "${QUIBO_DISPATCH_DIR}/test")
  # Where quibo_dispatch_test_library() puts the test libraries.
  set(QUIBO_DISPATCH_TEST_BINARY_DIR "${PROJECT_BINARY_DIR}/dispatch_test")
  set(dir "${QUIBO_DISPATCH_TEST_BINARY_DIR}")

  add_library(quibo_dispatch_test__maps SHARED "${test_source_dir}/dispatch_test_maps.cpp")
  set_target_properties(quibo_dispatch_test__maps PROPERTIES
    CXX_VISIBILITY_PRESET hidden LIBRARY_OUTPUT_DIRECTORY ${dir}/beside)
  target_compile_options(quibo_dispatch_test__maps PRIVATE ${QUIBO_WARNINGS})
  target_include_directories(quibo_dispatch_test__maps PUBLIC "${test_source_dir}")
  target_link_libraries(quibo_dispatch_test__maps PUBLIC ${lookup})
  if(PROJECT_NAME STREQUAL "rosidl_typesupport_c")
    target_compile_definitions(quibo_dispatch_test__maps PUBLIC QUIBO_DISPATCH_C)
  endif()

  quibo_dispatch_test_library(ts_beside beside)
  quibo_dispatch_test_library(ts_on_path on_path)
  quibo_dispatch_test_library(ts_both_beside beside OUTPUT ts_both)
  quibo_dispatch_test_library(ts_both_on_path on_path OUTPUT ts_both)
  quibo_dispatch_test_library(ts_null beside GETTER_FAILS)
  quibo_dispatch_test_library(ts_late late)
  quibo_dispatch_test_library(ts_race beside)
  quibo_dispatch_test_library(ts_nested beside NESTED_LOOKUP ts_both)
  quibo_dispatch_test_library(rosidl_typesupport_introspection_cpp beside)
  # A planted ts_beside, at the name of the real one as seen from the folder decoy, and where a
  # re-pointed symlink leads.
  quibo_dispatch_test_library(ts_beside_decoy decoy/beside OUTPUT ts_beside)
  # A library whose load-time initialiser looks a type support up through the main handle.
  add_library(quibo_dispatch_test__loading_plugin SHARED "${test_source_dir}/loading_plugin.c")
  set_target_properties(quibo_dispatch_test__loading_plugin PROPERTIES
    C_VISIBILITY_PRESET hidden LIBRARY_OUTPUT_DIRECTORY ${dir}/plugin)
  target_compile_options(quibo_dispatch_test__loading_plugin PRIVATE ${QUIBO_WARNINGS})
  target_include_directories(quibo_dispatch_test__loading_plugin PRIVATE
    $<TARGET_PROPERTY:rosidl_runtime_c::rosidl_runtime_c,INTERFACE_INCLUDE_DIRECTORIES>)
  set_property(GLOBAL APPEND PROPERTY QUIBO_DISPATCH_TEST_LIBRARIES
    quibo_dispatch_test__loading_plugin)
  get_property(dispatch_test_libraries GLOBAL PROPERTY QUIBO_DISPATCH_TEST_LIBRARIES)
  # The map library does not link the libraries it names, but it is of no use without them.
  add_dependencies(quibo_dispatch_test__maps ${dispatch_test_libraries})

  if(NOT BUILD_TESTING)
    return()
  endif()
  quibo_lint_dispatch_sources()

  # The loader's search path is the test's own: the folder "on_path" alone, in place of whatever
  # LD_LIBRARY_PATH the caller had, so that the libraries found by name are the test's.
  set(test ${PROJECT_NAME}.dispatch)
  quibo_add_test(${test}
    SOURCES "${test_source_dir}/dispatch_test.cpp"
    LINK quibo_dispatch_test__maps rcutils::rcutils
    ENVIRONMENT LD_LIBRARY_PATH=${dir}/on_path)
  target_compile_definitions(${test} PRIVATE
    TEST_MAPS_DIR="$<TARGET_FILE_DIR:quibo_dispatch_test__maps>"
    TEST_LATE_LIBRARY="$<TARGET_FILE:quibo_dispatch_test__ts_late>")

  # Interposes malloc and the loader's functions, which the sanitizers interpose themselves.
  set(test ${PROJECT_NAME}.cached_lookup)
  quibo_add_test(${test}
    SOURCES "${test_source_dir}/cached_lookup_test.cpp"
    LINK quibo_dispatch_test__maps
    LABELS no_asan no_tsan)
  set_target_properties(${test} PROPERTIES ENABLE_EXPORTS ON)

  # Lookups from a library's load-time initialiser and from a getter, beside a first lookup that
  # waits for the loader; each case in fresh child processes. The program exports the plugin's
  # hook, and runs against the lookup of the build tree.
  set(test ${PROJECT_NAME}.dispatch_loader_lock)
  quibo_add_test(${test}
    SOURCES "${test_source_dir}/loader_lock_test.cpp"
    LINK quibo_dispatch_test__maps ${CMAKE_DL_LIBS}
    BUILD_TREE_LIBRARIES)
  set_target_properties(${test} PROPERTIES ENABLE_EXPORTS ON)
  target_compile_definitions(${test} PRIVATE
    TEST_PLUGIN="$<TARGET_FILE:quibo_dispatch_test__loading_plugin>")

  # The map library loaded under a relative name, directly or through a relative search path (the
  # test then moves into decoy before the first lookup), or under an absolute name through a
  # symlinked folder (re-pointed at decoy/beside before the first lookup).
  foreach(way IN ITEMS relative_path relative_search_path symlinked_folder)
    set(test ${PROJECT_NAME}.dispatch_${way})
    quibo_add_test(${test}
      SOURCES "${test_source_dir}/load_path_test.cpp"
      LINK ${lookup} rcutils::rcutils ${CMAKE_DL_LIBS})
    target_include_directories(${test} PRIVATE "${test_source_dir}")
    add_dependencies(${test} quibo_dispatch_test__maps)
    target_compile_definitions(${test} PRIVATE TEST_DIR="${dir}")
  endforeach()
  target_compile_definitions(${PROJECT_NAME}.dispatch_relative_path PRIVATE
    MAPS_LIBRARY_NAME="beside/$<TARGET_FILE_NAME:quibo_dispatch_test__maps>")
  target_compile_definitions(${PROJECT_NAME}.dispatch_relative_search_path PRIVATE
    MAPS_LIBRARY_NAME="$<TARGET_FILE_NAME:quibo_dispatch_test__maps>")
  set_tests_properties(${PROJECT_NAME}.dispatch_relative_search_path PROPERTIES
    ENVIRONMENT LD_LIBRARY_PATH=beside)
  target_compile_definitions(${PROJECT_NAME}.dispatch_symlinked_folder PRIVATE
    SYMLINKED_FOLDER="current")
endfunction()

# quibo_lint_dispatch_sources()
# The ROS 2 linters over deps/dispatch, which lies outside both package folders that build it.
function(quibo_lint_dispatch_sources)
  foreach(linter copyright cpplint lint_cmake uncrustify)
    find_package(ament_cmake_${linter} REQUIRED)
  endforeach()
  set(dispatch "${QUIBO_DISPATCH_DIR}")
  ament_copyright(TESTNAME copyright.layer_dispatch "${dispatch}")
  ament_lint_cmake(TESTNAME lint_cmake.layer_dispatch "${dispatch}/dispatch.cmake")
  ament_cpplint(TESTNAME cpplint.layer_dispatch ROOT "${dispatch}"
    "${dispatch}/type_support_lookup.hpp" "${dispatch}/type_support_lookup.cpp")
  ament_cpplint(TESTNAME cpplint.layer_dispatch_test ROOT "${dispatch}/test" "${dispatch}/test")
  ament_uncrustify(TESTNAME uncrustify.layer_dispatch "${dispatch}")
endfunction()
