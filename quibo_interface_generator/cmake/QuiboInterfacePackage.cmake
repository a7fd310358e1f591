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

# quibo_interface_package(): the whole of an interface package, from its CMakeLists.txt.

include("${CMAKE_CURRENT_LIST_DIR}/QuiboLibrary.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/QuiboTesting.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/QuiboFuzzing.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/QuiboDependencies.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/QuiboMessageDefinition.cmake")

get_filename_component(QUIBO_GENERATOR_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(QUIBO_TEMPLATE_ROOT "${QUIBO_GENERATOR_DIR}")
set(QUIBO_TEMPLATE_OWNER quibo_interface_generator)
# Where rosidl_generator_py expands the package's Python package.
set(QUIBO_PYTHON_PACKAGE_DIR "${QUIBO_EXPANDED_DIR}/rosidl_generator_py/python/${PROJECT_NAME}")

# quibo_subsystem_library(<subsystem> <kind> [MSG <template>...] [DETAIL <template>...]
#                         SOURCES <template>... [LINK <target>...] [EXPORT <export-set>])
# What every subsystem does, given what differs: expands its public headers (MSG into <pkg>/msg,
# DETAIL into <pkg>/msg/detail) and its library's sources (into <subsystem>/src of the expanded
# folder), all named by their paths below the subsystem's folder; adds the deliverable
# lib<pkg>__<kind>.so, linking LINK in that order (the order of its needed libraries), with the
# expanded include folder public, in the export set EXPORT (see quibo_add_library); then adds the
# subsystem's tests, benchmarks and fuzzer, which its test/, bench/ and fuzz/ define as
# quibo_<subsystem>_tests, _benchmarks and _fuzzer. Without QUIBO_BUILD_FUZZERS the fuzzer is only
# expanded, so that the linters read it too.
function(quibo_subsystem_library subsystem kind)
  cmake_parse_arguments(ARG "" "EXPORT" "MSG;DETAIL;SOURCES;LINK" ${ARGN})
  set(dir "${QUIBO_GENERATOR_DIR}/${subsystem}")
  quibo_public_headers("${dir}" MSG ${ARG_MSG} DETAIL ${ARG_DETAIL})
  quibo_expand(sources "${dir}" "${QUIBO_EXPANDED_DIR}/${subsystem}/src" ${ARG_SOURCES})
  quibo_add_library(${kind} SOURCES ${sources} LINK ${ARG_LINK} EXPORT ${ARG_EXPORT})
  quibo_include_interface(${PROJECT_NAME}__${kind} PUBLIC)
  if(BUILD_TESTING AND COMMAND quibo_${subsystem}_tests)
    cmake_language(CALL quibo_${subsystem}_tests)
  endif()
  if(QUIBO_BUILD_BENCHMARKS AND COMMAND quibo_${subsystem}_benchmarks)
    cmake_language(CALL quibo_${subsystem}_benchmarks)
  endif()
  if(QUIBO_BUILD_FUZZERS AND COMMAND quibo_${subsystem}_fuzzer)
    cmake_language(CALL quibo_${subsystem}_fuzzer)
  elseif(BUILD_TESTING AND EXISTS "${dir}/fuzz")
    quibo_fuzzer_sources(fuzzer ${subsystem} "${dir}/fuzz")
  endif()
endfunction()

# The subsystems, in build order; each has <subsystem>/<subsystem>.cmake with its templates beside,
# and test/tests.cmake, bench/bench.cmake and fuzz/fuzz.cmake where it has tests, benchmarks or a
# fuzzer.
set(QUIBO_SUBSYSTEMS
  rosidl_generator_c cdr_c introspection_c cdr_cpp introspection_cpp dispatch_c dispatch_cpp
  rosidl_generator_py)
foreach(_quibo_subsystem IN LISTS QUIBO_SUBSYSTEMS)
  foreach(_quibo_file IN ITEMS ${_quibo_subsystem}.cmake test/tests.cmake bench/bench.cmake
      fuzz/fuzz.cmake)
    if(EXISTS "${QUIBO_GENERATOR_DIR}/${_quibo_subsystem}/${_quibo_file}")
      include("${QUIBO_GENERATOR_DIR}/${_quibo_subsystem}/${_quibo_file}")
    endif()
  endforeach()
endforeach()

# quibo_interface_package(MESSAGES msg/Flip.msg)
# Builds, tests and installs every library of the package named by project() for its message,
# with its Python package, its message definitions (.msg and .idl), its ament index entries and
# its CMake package config, and ends with ament_package(). A macro, so that the packages found and
# the ament exports belong to the package's own scope.
macro(quibo_interface_package)
  cmake_parse_arguments(_quibo "" "" "MESSAGES" ${ARGN})
  if(NOT _quibo_MESSAGES STREQUAL "msg/Flip.msg")
    message(FATAL_ERROR "quibo_interface_package(): the templates make the message msg/Flip.msg, "
      "not '${_quibo_MESSAGES}'")
  endif()
  quibo_check_message_definition("${PROJECT_SOURCE_DIR}/${_quibo_MESSAGES}")
  if(_quibo_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quibo_interface_package(): unknown arguments "
      "'${_quibo_UNPARSED_ARGUMENTS}'")
  endif()

  ament_package_xml()
  quibo_find_dependencies()
  quibo_check_declared_dependencies()
  foreach(_quibo_subsystem IN LISTS QUIBO_SUBSYSTEMS)
    cmake_language(CALL quibo_${_quibo_subsystem})
  endforeach()
  if(QUIBO_BUILD_BENCHMARKS)
    quibo_add_benchmark_executable()
  endif()
  if(QUIBO_BUILD_FUZZERS)
    quibo_write_fuzz_manifest()
  endif()
  # In the package's own scope, so that ament_package() writes the environment hook that puts the
  # installed Python package on PYTHONPATH.
  ament_python_install_package(${PROJECT_NAME} PACKAGE_DIR "${QUIBO_PYTHON_PACKAGE_DIR}")
  quibo_install_python_type_support_module()
  quibo_install_interfaces(${_quibo_MESSAGES})
  if(BUILD_TESTING)
    find_package(ament_lint_auto REQUIRED)
    ament_lint_auto_find_test_dependencies()
    quibo_lint_expanded_sources()
    quibo_expanded_headers_test("${QUIBO_EXPANDED_DIR}" "${PROJECT_BINARY_DIR}/quibo")
    add_test(NAME msg_definition.field_less_only
      COMMAND bash "${QUIBO_GENERATOR_DIR}/test/message_definition_test.sh"
        "${quibo_interface_generator_DIR}" "${PROJECT_SOURCE_DIR}")
  endif()

  get_property(_quibo_libraries GLOBAL PROPERTY QUIBO_LIBRARIES)
  set(_quibo_client_libraries ${_quibo_libraries})
  list(REMOVE_ITEM _quibo_client_libraries ${PROJECT_NAME}__rosidl_generator_py)
  ament_export_targets(${PROJECT_NAME}Targets HAS_LIBRARY_TARGET)
  ament_export_include_directories("${CMAKE_INSTALL_INCLUDEDIR}/${PROJECT_NAME}")
  ament_export_libraries(${_quibo_client_libraries})
  ament_export_dependencies(${QUIBO_DEPENDENCIES})
  # The extras file, installed as share/<pkg>/cmake/<pkg>-extras.cmake.
  quibo_expand(_quibo_extras "${QUIBO_GENERATOR_DIR}/cmake/package" "${PROJECT_BINARY_DIR}/quibo"
    quibo_interface_package-extras.cmake.in)
  file(COPY_FILE "${_quibo_extras}" "${PROJECT_BINARY_DIR}/quibo/${PROJECT_NAME}-extras.cmake"
    ONLY_IF_DIFFERENT)
  ament_package(CONFIG_EXTRAS "${PROJECT_BINARY_DIR}/quibo/${PROJECT_NAME}-extras.cmake")
endmacro()

# quibo_install_interfaces(<message>)
# Installs the message definition and its IDL form into share/<pkg>/msg and lists both in the
# ament index under rosidl_interfaces, as ROS 2 tools expect of an interface package. Sets
# QUIBO_IDL_FILES and QUIBO_INTERFACE_FILES in the caller's scope, the IDL form and the definition
# by their paths below share/<pkg>, for the package config's <pkg>_IDL_FILES and
# <pkg>_INTERFACE_FILES.
function(quibo_install_interfaces message)
  quibo_expand(idl "${QUIBO_GENERATOR_DIR}/cmake/package" "${QUIBO_EXPANDED_DIR}/interfaces/msg"
    Flip.idl.in)
  install(FILES "${PROJECT_SOURCE_DIR}/${message}" ${idl}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}/msg)
  ament_index_register_resource(rosidl_interfaces CONTENT "msg/Flip.idl\nmsg/Flip.msg\n")
  set(QUIBO_IDL_FILES msg/Flip.idl PARENT_SCOPE)
  set(QUIBO_INTERFACE_FILES ${message} PARENT_SCOPE)
endfunction()

# quibo_lint_expanded_sources()
# The ROS 2 linters that ament_lint_auto runs over the package's own files, run over its expanded
# sources too, which is where the templates' code can be read: copyright, cpplint, uncrustify and
# flake8, with one exemption. The package name makes expanded lines longer than their template's
# (up to 21 characters for each time the name appears), so the line length is not checked here but
# on the templates themselves, by quibo_interface_generator's test templates.line_length.
function(quibo_lint_expanded_sources)
  foreach(linter copyright cpplint uncrustify flake8)
    find_package(ament_cmake_${linter} REQUIRED)
  endforeach()
  set(expanded "${QUIBO_EXPANDED_DIR}")
  ament_copyright(TESTNAME copyright.expanded "${expanded}")
  ament_cpplint(TESTNAME cpplint.expanded FILTERS -whitespace/line_length
    ROOT "${QUIBO_EXPANDED_INCLUDE_DIR}" "${expanded}")
  ament_uncrustify(TESTNAME uncrustify.expanded MAX_LINE_LENGTH 1000 "${expanded}")
  ament_flake8(TESTNAME flake8.expanded MAX_LINE_LENGTH 1000 "${expanded}")
endfunction()
