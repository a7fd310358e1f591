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

# Finds the platform dependencies that every interface package needs.

# quibo_find_python()
# Finds the Python interpreter and its development files in the caller's scope: Python3::Module,
# the headers, for the conversion library and the extension; Python3::Python, the headers and
# libpython, for the programs that embed the interpreter (tests, benchmarks, fuzzers, the road),
# with one query of the interpreter that ament's own search found. FindPython asks the interpreter
# four more times for the development files, through distutils, which Debian's setuptools makes
# take about 0.3 s each: for a native build one sysconfig query gives the library and the headers,
# and FindPython takes them as its artifacts and checks them. A cross build asks no interpreter, and
# names given by the caller win.
macro(quibo_find_python)
  if(NOT CMAKE_CROSSCOMPILING AND Python3_EXECUTABLE AND NOT DEFINED Python3_LIBRARY AND
      NOT DEFINED Python3_INCLUDE_DIR)
    string(CONCAT _quibo_query "import sysconfig; v = sysconfig.get_config_var; "
      "print(v('INCLUDEPY')); print(v('LIBDIR') + '/' + v('LDLIBRARY'))")
    execute_process(COMMAND "${Python3_EXECUTABLE}" -c "${_quibo_query}"
      RESULT_VARIABLE _quibo_result OUTPUT_VARIABLE _quibo_artifacts ERROR_QUIET
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" _quibo_artifacts "${_quibo_artifacts}")
    list(LENGTH _quibo_artifacts _quibo_count)
    if(_quibo_result EQUAL 0 AND _quibo_count EQUAL 2)
      list(GET _quibo_artifacts 0 _quibo_include_dir)
      list(GET _quibo_artifacts 1 _quibo_library)
      if(EXISTS "${_quibo_include_dir}/Python.h" AND EXISTS "${_quibo_library}")
        set(Python3_INCLUDE_DIR "${_quibo_include_dir}")
        set(Python3_LIBRARY "${_quibo_library}")
      endif()
    endif()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter Development)
endmacro()

# quibo_find_dependencies()
# Finds the ROS 2 runtime packages, Fast-CDR, the Python interpreter with its runtime library and
# the six type-support packages (ours from deps/ or a real installation: whichever find_package()
# finds first), in the caller's scope so that their targets and variables serve the whole package.
# QUIBO_DEPENDENCIES names every package found, for the exported package config.
macro(quibo_find_dependencies)
  quibo_find_python()
  set(QUIBO_DEPENDENCIES
    rcutils rosidl_runtime_c rosidl_runtime_cpp rosidl_typesupport_interface fastcdr
    rosidl_typesupport_fastrtps_cpp rosidl_typesupport_fastrtps_c
    rosidl_typesupport_introspection_c rosidl_typesupport_introspection_cpp rosidl_typesupport_c
    rosidl_typesupport_cpp)
  foreach(_quibo_dependency IN LISTS QUIBO_DEPENDENCIES)
    if(_quibo_dependency STREQUAL "fastcdr")
      find_package(fastcdr 1 REQUIRED)
      continue()
    endif()
    find_package(${_quibo_dependency} REQUIRED)
    if(NOT TARGET ${_quibo_dependency}::${_quibo_dependency})
      message(FATAL_ERROR "${_quibo_dependency} was found in ${${_quibo_dependency}_DIR} but "
        "defines no target ${_quibo_dependency}::${_quibo_dependency}")
    endif()
  endforeach()
endmacro()

# quibo_check_declared_dependencies()
# Fails when the package's package.xml does not declare, as a build dependency, every package that
# quibo_find_dependencies() found, or does not declare python3-dev both as a build dependency and
# as a build export dependency: the exported Python conversion library needs Python's headers, for
# its consumers too (the other exported libraries need nothing of Python). A workspace orders and
# resolves packages by the manifest alone.
function(quibo_check_declared_dependencies)
  foreach(dependency IN LISTS QUIBO_DEPENDENCIES)
    if(NOT dependency IN_LIST ${PROJECT_NAME}_BUILD_DEPENDS)
      message(FATAL_ERROR "package.xml of ${PROJECT_NAME} does not declare <depend>${dependency}"
        "</depend>, which its libraries need")
    endif()
  endforeach()
  foreach(kind IN ITEMS build_depend build_export_depend)
    string(TOUPPER ${kind}s list)
    if(NOT "python3-dev" IN_LIST ${PROJECT_NAME}_${list})
      message(FATAL_ERROR "package.xml of ${PROJECT_NAME} does not declare <${kind}>python3-dev"
        "</${kind}>, which its Python conversion library needs")
    endif()
  endforeach()
endfunction()
