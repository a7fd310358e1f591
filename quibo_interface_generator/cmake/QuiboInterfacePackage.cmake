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

get_filename_component(QUIBO_GENERATOR_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(QUIBO_TEMPLATE_ROOT "${QUIBO_GENERATOR_DIR}")
set(QUIBO_TEMPLATE_OWNER quibo_interface_generator)
# Where rosidl_generator_py expands the package's Python package.
set(QUIBO_PYTHON_PACKAGE_DIR "${QUIBO_EXPANDED_DIR}/rosidl_generator_py/python/${PROJECT_NAME}")

# The subsystems, in build order; each has <subsystem>/<subsystem>.cmake with its templates beside.
set(QUIBO_SUBSYSTEMS
  rosidl_generator_c cdr_c introspection_c cdr_cpp introspection_cpp dispatch_cpp rosidl_generator_py)
foreach(_quibo_subsystem IN LISTS QUIBO_SUBSYSTEMS)
  include("${QUIBO_GENERATOR_DIR}/${_quibo_subsystem}/${_quibo_subsystem}.cmake")
endforeach()

# quibo_interface_package(MESSAGES msg/Flip.msg [DISPATCH])
# Builds, tests and installs every library of the package named by project() for its message, the
# C++ type support dispatch too when DISPATCH is given, with its Python package, its message
# definitions (.msg and .idl), its ament index entries and its CMake package config, and ends
# with ament_package(). A macro, so that the packages found and the ament exports belong to the
# package's own scope.
macro(quibo_interface_package)
  cmake_parse_arguments(_quibo "DISPATCH" "" "MESSAGES" ${ARGN})
  if(NOT _quibo_MESSAGES STREQUAL "msg/Flip.msg")
    message(FATAL_ERROR "quibo_interface_package(): the templates make the message msg/Flip.msg, "
      "not '${_quibo_MESSAGES}'")
  endif()
  set(_quibo_typesupports rosidl_typesupport_fastrtps_cpp rosidl_typesupport_fastrtps_c
    rosidl_typesupport_introspection_c rosidl_typesupport_introspection_cpp)
  set(_quibo_package_subsystems ${QUIBO_SUBSYSTEMS})
  if(_quibo_DISPATCH)
    list(APPEND _quibo_typesupports rosidl_typesupport_cpp)
  else()
    list(REMOVE_ITEM _quibo_package_subsystems dispatch_cpp)
  endif()

  ament_package_xml()
  quibo_find_dependencies(${_quibo_typesupports})
  quibo_check_declared_dependencies()
  foreach(_quibo_subsystem IN LISTS _quibo_package_subsystems)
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
  endif()

  get_property(_quibo_libraries GLOBAL PROPERTY QUIBO_LIBRARIES)
  set(_quibo_client_libraries ${_quibo_libraries})
  list(REMOVE_ITEM _quibo_client_libraries ${PROJECT_NAME}__rosidl_generator_py)
  ament_export_targets(${PROJECT_NAME}Targets HAS_LIBRARY_TARGET)
  ament_export_include_directories("${CMAKE_INSTALL_INCLUDEDIR}/${PROJECT_NAME}")
  ament_export_libraries(${_quibo_client_libraries})
  ament_export_dependencies(${QUIBO_DEPENDENCIES})
  configure_file("${QUIBO_GENERATOR_DIR}/cmake/package/quibo_interface_package-extras.cmake.in"
    "${PROJECT_BINARY_DIR}/quibo/${PROJECT_NAME}-extras.cmake" @ONLY)
  ament_package(CONFIG_EXTRAS "${PROJECT_BINARY_DIR}/quibo/${PROJECT_NAME}-extras.cmake")
endmacro()

# quibo_install_interfaces(<message>)
# Installs the message definition and its IDL form into share/<pkg>/msg and lists both in the
# ament index under rosidl_interfaces, as ROS 2 tools expect of an interface package.
function(quibo_install_interfaces message)
  quibo_expand(idl "${QUIBO_GENERATOR_DIR}/cmake/package" "${QUIBO_EXPANDED_DIR}/interfaces/msg"
    Flip.idl.in)
  install(FILES "${PROJECT_SOURCE_DIR}/${message}" ${idl}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}/msg)
  ament_index_register_resource(rosidl_interfaces CONTENT "msg/Flip.idl\nmsg/Flip.msg\n")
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
