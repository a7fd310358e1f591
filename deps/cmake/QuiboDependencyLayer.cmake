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

# What every package of our type-support dependency layer shares: the choice between our build
# and a real installation, the library with its headers and package config, and its tests. Each
# deps/<name>/CMakeLists.txt includes this file by its relative path.

# The rules that every shared library here follows, the test and benchmark functions and the
# choice of interpreter: one copy for the whole repository, in the build tool of the interface
# packages.
get_filename_component(_quibo_generator_cmake "${CMAKE_CURRENT_LIST_DIR}/../../quibo_interface_generator/cmake" ABSOLUTE)
include("${_quibo_generator_cmake}/QuiboSystemPython.cmake")
find_package(ament_cmake REQUIRED)

include("${_quibo_generator_cmake}/QuiboLibrary.cmake")
include("${_quibo_generator_cmake}/QuiboTesting.cmake")
# Instrumented for coverage too when the fuzzers are built: the dispatch fuzzer drives its lookup.
include("${_quibo_generator_cmake}/QuiboFuzzing.cmake")

# Shared test sources of the layer (the record layout table).
set(QUIBO_DEPENDENCY_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}/../test")

# AUTO builds ours unless find_package() finds an installation of the package elsewhere than in
# this build's own install prefix that defines the target <name>::<name>: that one wins, and ours
# then installs nothing at all, so that nothing of ours can be found or loaded in its place; what
# an earlier install of ours left in the prefix is removed when this build is installed.
# BUNDLED always builds ours; SYSTEM never does and fails when no installation is found.
set(QUIBO_TYPESUPPORT_DEPS AUTO CACHE STRING
  "Where the type-support dependencies come from: AUTO, BUNDLED or SYSTEM")
set_property(CACHE QUIBO_TYPESUPPORT_DEPS PROPERTY STRINGS AUTO BUNDLED SYSTEM)

# quibo_find_installed_dependency(<out-var>)
# Sets <out-var> to the folder of an installation of the project's package that defines its
# target, or to an empty text. This build's own install prefix is not searched: a copy that an
# earlier build of ours installed there is no installation to defer to.
function(quibo_find_installed_dependency out)
  set(CMAKE_IGNORE_PREFIX_PATH "${CMAKE_INSTALL_PREFIX}")
  find_package(${PROJECT_NAME} CONFIG QUIET)
  set(found "")
  if(${PROJECT_NAME}_FOUND AND TARGET ${PROJECT_NAME}::${PROJECT_NAME})
    set(found "${${PROJECT_NAME}_DIR}")
  endif()
  unset(${PROJECT_NAME}_DIR CACHE)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# quibo_dependency_package(SOURCES <file>... [DEPENDS <package>...])
# Decides by QUIBO_TYPESUPPORT_DEPS whether this package is ours to build; when it is not, ends the
# calling CMakeLists.txt (a macro's return()). Otherwise adds lib<name>.so (SONAME equal to the
# file name) with the headers of include/, under the target <name>::<name> that the real package
# gives, linking the targets of the DEPENDS packages publicly, and exports it all through ament.
macro(quibo_dependency_package)
  cmake_parse_arguments(_quibo "" "" "SOURCES;DEPENDS" ${ARGN})
  if(NOT QUIBO_TYPESUPPORT_DEPS MATCHES "^(AUTO|BUNDLED|SYSTEM)$")
    message(FATAL_ERROR
      "QUIBO_TYPESUPPORT_DEPS is '${QUIBO_TYPESUPPORT_DEPS}', not AUTO, BUNDLED or SYSTEM")
  endif()
  set(_quibo_installed "")
  if(NOT QUIBO_TYPESUPPORT_DEPS STREQUAL "BUNDLED")
    quibo_find_installed_dependency(_quibo_installed)
  endif()
  if(QUIBO_TYPESUPPORT_DEPS STREQUAL "SYSTEM" AND NOT _quibo_installed)
    message(FATAL_ERROR "QUIBO_TYPESUPPORT_DEPS is SYSTEM, but no installation of "
      "${PROJECT_NAME} with the target ${PROJECT_NAME}::${PROJECT_NAME} was found")
  endif()
  if(_quibo_installed)
    message(STATUS "${PROJECT_NAME}: using the installation in ${_quibo_installed}; "
      "this package builds and installs nothing")
    _quibo_remove_earlier_install()
    return()
  endif()
  message(STATUS "${PROJECT_NAME}: building our own")
  # The last install rule, after those of ament_package().
  cmake_language(DEFER CALL _quibo_record_installed_files)
  _quibo_dependency_library("${_quibo_SOURCES}" "${_quibo_DEPENDS}")
  ament_export_targets(${PROJECT_NAME}Targets HAS_LIBRARY_TARGET)
  ament_export_dependencies(${_quibo_DEPENDS})
  if(BUILD_TESTING)
    find_package(ament_lint_auto REQUIRED)
    ament_lint_auto_find_test_dependencies()
    quibo_lint_layer_sources()
  endif()
endmacro()

# The list of the files that an install of ours wrote into its prefix, one a line, relative to the
# prefix and itself included: a later build that defers to a real installation removes them.
set(_QUIBO_INSTALLED_FILES "share/${PROJECT_NAME}/quibo_installed_files")

# _quibo_record_installed_files()
# Adds the install rule that writes the list of the files installed before it.
function(_quibo_record_installed_files)
  install(CODE "
    set(quibo_prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${quibo_prefix}/${_QUIBO_INSTALLED_FILES}\")
    set(quibo_files)
    foreach(quibo_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      file(RELATIVE_PATH quibo_file \"\${quibo_prefix}\" \"\${quibo_file}\")
      list(APPEND quibo_files \"\${quibo_file}\")
    endforeach()
    list(REMOVE_DUPLICATES quibo_files)
    list(JOIN quibo_files \"\\n\" quibo_text)
    file(WRITE \"\${quibo_prefix}/${_QUIBO_INSTALLED_FILES}\" \"\${quibo_text}\\n\")
  ")
endfunction()

# _quibo_remove_earlier_install()
# For a build that defers to a real installation: names the files that an earlier install of ours
# left in the install prefix, where a consumer would find them before that installation, and adds
# the install rule that removes the files of the list, and the folders that they leave empty.
function(_quibo_remove_earlier_install)
  set(list "${CMAKE_INSTALL_PREFIX}/${_QUIBO_INSTALLED_FILES}")
  if(EXISTS "${list}")
    file(STRINGS "${list}" files)
    list(JOIN files ", " files)
    message(STATUS "${PROJECT_NAME}: installing this build removes what an earlier build of ours "
      "installed in ${CMAKE_INSTALL_PREFIX}: ${files}")
  endif()
  install(CODE "
    string(REGEX REPLACE \"/+$\" \"\" quibo_prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(quibo_list \"\${quibo_prefix}/${_QUIBO_INSTALLED_FILES}\")
    set(quibo_files)
    if(EXISTS \"\${quibo_list}\")
      file(STRINGS \"\${quibo_list}\" quibo_files)
      message(STATUS \"Removing the earlier install of ${PROJECT_NAME} of ours: \${quibo_list}\")
    endif()
    foreach(quibo_file IN LISTS quibo_files)
      if(quibo_file MATCHES \"^/|(^|/)[.][.](/|$)\")
        continue()
      endif()
      file(REMOVE \"\${quibo_prefix}/\${quibo_file}\")
      # The folders below the prefix that the file leaves empty.
      get_filename_component(quibo_folder \"\${quibo_prefix}/\${quibo_file}\" DIRECTORY)
      string(FIND \"\${quibo_folder}\" \"\${quibo_prefix}/\" quibo_below)
      while(quibo_below EQUAL 0 AND IS_DIRECTORY \"\${quibo_folder}\")
        file(GLOB quibo_left \"\${quibo_folder}/*\")
        if(quibo_left)
          break()
        endif()
        file(REMOVE_RECURSE \"\${quibo_folder}\")
        get_filename_component(quibo_folder \"\${quibo_folder}\" DIRECTORY)
        string(FIND \"\${quibo_folder}\" \"\${quibo_prefix}/\" quibo_below)
      endwhile()
    endforeach()
  ")
endfunction()

# quibo_lint_layer_sources()
# The ROS 2 linters over the layer's shared files, deps/cmake and deps/test, which lie outside
# every package folder and which the packages of the layer use; deps/dispatch is linted by the two
# packages that build it.
function(quibo_lint_layer_sources)
  foreach(linter copyright cpplint lint_cmake uncrustify)
    find_package(ament_cmake_${linter} REQUIRED)
  endforeach()
  get_filename_component(layer "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." ABSOLUTE)
  ament_copyright(TESTNAME copyright.layer "${layer}/cmake" "${layer}/test")
  ament_lint_cmake(TESTNAME lint_cmake.layer "${layer}/cmake")
  ament_cpplint(TESTNAME cpplint.layer ROOT "${layer}/test" "${layer}/test")
  ament_uncrustify(TESTNAME uncrustify.layer "${layer}/test")
endfunction()

# _quibo_dependency_library(<sources> <depends>)
# The library of quibo_dependency_package(), its installed headers and its SONAME test.
function(_quibo_dependency_library sources depends)
  set(name ${PROJECT_NAME})
  set(links)
  foreach(dependency IN LISTS depends)
    if(dependency STREQUAL "fastcdr")
      find_package(fastcdr 1 REQUIRED)
      list(APPEND links fastcdr)
    else()
      find_package(${dependency} REQUIRED)
      list(APPEND links ${dependency}::${dependency})
    endif()
  endforeach()
  quibo_add_shared_library(${name} ${sources})
  add_library(${name}::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${name}>)
  target_link_libraries(${name} PUBLIC ${links})
  # Installed, the library finds the layer's libraries it needs through $ORIGIN, also in colcon's
  # prefix per package (quibo_relative_install_rpaths).
  # Only the package's own names leave the library: the members of a C++ library template that the
  # code instantiates (std::u16string's) would otherwise be exported weak and could interpose on
  # another library's copy anywhere in the process.
  set(exports "${PROJECT_BINARY_DIR}/${name}.exports")
  file(WRITE "${exports}"
    "{\n  global:\n    ${name}__*;\n    extern \"C++\" {\n      ${name}::*;\n    };\n"
    "  local:\n    *;\n};\n")
  target_link_options(${name} PRIVATE "-Wl,--version-script=${exports}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${exports}")
  install(TARGETS ${name} EXPORT ${name}Targets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${name})

  if(BUILD_TESTING)
    # The SONAME is the file name, as the real package's is.
    add_test(NAME ${name}.soname COMMAND readelf -d $<TARGET_FILE:${name}>)
    set_tests_properties(${name}.soname PROPERTIES
      PASS_REGULAR_EXPRESSION "\\(SONAME\\)[^\n]*\\[lib${name}\\.so\\]")
  endif()
endfunction()

# quibo_dependency_test(<check> <source>...)
# The test <name>.<check> of the package's library, with the layer's shared test sources.
function(quibo_dependency_test check)
  set(test ${PROJECT_NAME}.${check})
  quibo_add_test(${test} SOURCES ${ARGN} LINK ${PROJECT_NAME})
  target_include_directories(${test} PRIVATE "${QUIBO_DEPENDENCY_TEST_DIR}")
endfunction()

# quibo_dependency_abi_test([FUNCTIONS <symbol>...] [VARIABLES <symbol>...] [NEEDED <library>...])
# The test <name>.abi: the package's library exports exactly these functions and variables
# (demangled; QUIBO_WSTRING and QUIBO_U16STRING spell the wide string types as readelf does) and
# needs exactly these libraries besides the C/C++ runtime.
set(QUIBO_WSTRING
  "std::__cxx11::basic_string<wchar_t, std::char_traits<wchar_t>, std::allocator<wchar_t> >")
set(QUIBO_U16STRING
  "std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> >")
function(quibo_dependency_abi_test)
  cmake_parse_arguments(ARG "" "" "FUNCTIONS;VARIABLES;NEEDED" ${ARGN})
  quibo_abi_test(${PROJECT_NAME}.abi ${PROJECT_NAME}
    EXPORTS ${ARG_FUNCTIONS} VARIABLES ${ARG_VARIABLES} NEEDED ${ARG_NEEDED})
endfunction()

# quibo_dependency_layout_test(<source>...)
# The test <name>.layout: the package's identifiers, constants and records against what type
# support libraries built against the real package expect.
function(quibo_dependency_layout_test)
  quibo_dependency_test(layout ${ARGN})
endfunction()
