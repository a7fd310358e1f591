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

# The Python conversion library of a package and its Python message package.

set(QUIBO_GENERATOR_PY_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_rosidl_generator_py(): the target <pkg>__rosidl_generator_py and the Python package <pkg>
# (with <pkg>.msg.Flip and its type support module) in the folder QUIBO_PYTHON_PACKAGE_DIR, which
# quibo_interface_package() installs through ament_cmake_python. The interface target
# quibo_embedded_python serves the tests, benchmarks and fuzzers: the embedded interpreter with
# the expanded Python package first on sys.path.
function(quibo_rosidl_generator_py)
  set(pkg ${PROJECT_NAME})
  # The class name that the conversion accepts, and the length over which it compares.
  set(QUIBO_PY_FULL_NAME "${pkg}.msg._flip.Flip")
  string(LENGTH "${QUIBO_PY_FULL_NAME}" QUIBO_PY_FULL_NAME_LENGTH)
  quibo_expand(package "${QUIBO_GENERATOR_PY_DIR}/package" "${QUIBO_PYTHON_PACKAGE_DIR}"
    __init__.py.in msg/__init__.py.in msg/_flip.py.in)

  if(BUILD_TESTING OR QUIBO_BUILD_BENCHMARKS OR QUIBO_BUILD_FUZZERS)
    add_library(quibo_embedded_python INTERFACE)
    target_include_directories(quibo_embedded_python INTERFACE "${QUIBO_GENERATOR_PY_DIR}/test")
    target_compile_definitions(quibo_embedded_python INTERFACE
      QUIBO_PYTHON_DIR="${QUIBO_EXPANDED_DIR}/rosidl_generator_py/python")
    target_link_libraries(quibo_embedded_python INTERFACE Python3::Python)
  endif()
  # <pkg>/msg/_flip_s.h declares the two functions, for C and C++ callers such as the demo. Only
  # the layout of the C structure is needed (from the headers), not the C message library. The
  # export set of its own keeps it out of ${<pkg>_TARGETS}: a C or C++ consumer of the other
  # libraries needs nothing of Python.
  quibo_subsystem_library(rosidl_generator_py rosidl_generator_py
    MSG package/msg/_flip_s.h.in
    SOURCES package/msg/_flip_s.c.in
    LINK ${pkg}__headers
    EXPORT ${pkg}PythonTargets)
  # Public: the header that declares the functions includes Python.h.
  quibo_python_symbols_from_process(${pkg}__rosidl_generator_py PUBLIC)
  install(EXPORT ${pkg}PythonTargets NAMESPACE ${pkg}::
    DESTINATION ${CMAKE_INSTALL_DATADIR}/${pkg}/cmake FILE ${pkg}PythonTargetsExport.cmake)
  quibo_python_type_support_module()
endfunction()

# quibo_python_symbols_from_process(<target> <scope>)
# The target compiles against Python's headers (Python3::Module, in the scope given) and leaves
# the symbols of Python's C interface undefined, for the process to give: the interpreter that
# imports the extension (Debian's python3 has its runtime linked in), or a program that embeds
# Python and links libpython itself. A library that needed libpython would map a second runtime
# into such an interpreter, which Debian's Python policy rules out for extensions. These
# undefined symbols are the only exemption from -z defs; the binary-interface tests check that
# nothing else is left undefined.
function(quibo_python_symbols_from_process target scope)
  target_link_libraries(${target} ${scope} Python3::Module)
  if(QUIBO_NO_UNDEFINED_SYMBOLS)
    get_target_property(options ${target} LINK_OPTIONS)
    list(REMOVE_ITEM options ${QUIBO_NO_UNDEFINED_SYMBOLS})
    set_property(TARGET ${target} PROPERTY LINK_OPTIONS ${options})
  endif()
endfunction()

# quibo_python_type_support_module(): the target <pkg>_s__rosidl_typesupport_c, the Python extension
# <pkg>.<pkg>_s__rosidl_typesupport_c whose capsules the metaclass of Flip takes: built into the
# package's folder under the target interpreter's extension suffix, with the conversion library,
# the C message library and the C type support dispatch, which it finds beside itself once
# quibo_install_python_type_support_module() has installed it.
function(quibo_python_type_support_module)
  set(pkg ${PROJECT_NAME})
  quibo_expand(sources "${QUIBO_GENERATOR_PY_DIR}/package"
    "${QUIBO_EXPANDED_DIR}/rosidl_generator_py/src" type_support_module.c.in)
  set(module ${pkg}_s__rosidl_typesupport_c)
  # Its source compiles in an object library that depends on no library of the package: it needs
  # only their headers, and the Makefile generator would otherwise compile it only once the three
  # libraries that the module links are built, last of all.
  add_library(${module}_objects OBJECT ${sources})
  quibo_compile_rules(${module}_objects)
  set_target_properties(${module}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(${module}_objects PRIVATE Python3::Python ${pkg}__headers)
  quibo_add_shared_library(${module} MODULE $<TARGET_OBJECTS:${module}_objects>)
  # The order of the links is the order of the needed libraries.
  target_link_libraries(${module} PRIVATE ${pkg}__rosidl_generator_py ${pkg}__rosidl_generator_c
    ${pkg}__rosidl_typesupport_c ${pkg}__headers)
  quibo_python_symbols_from_process(${module} PRIVATE)
  quibo_python_extension_suffix(suffix)
  ament_get_python_install_dir(python_dir)
  file(RELATIVE_PATH lib_from_module
    "/prefix/${python_dir}/${pkg}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
  set_target_properties(${module} PROPERTIES
    PREFIX "" SUFFIX "${suffix}"
    LIBRARY_OUTPUT_DIRECTORY "${QUIBO_PYTHON_PACKAGE_DIR}"
    INSTALL_RPATH "$ORIGIN/${lib_from_module}")
endfunction()

# quibo_install_python_type_support_module(): installs the type support module into the installed
# Python package. Called after ament_python_install_package(), whose copy of the package folder
# takes the build tree's file along: this one, with the installed search path, replaces it.
function(quibo_install_python_type_support_module)
  ament_get_python_install_dir(python_dir)
  install(TARGETS ${PROJECT_NAME}_s__rosidl_typesupport_c
    LIBRARY DESTINATION "${python_dir}/${PROJECT_NAME}")
endfunction()

# quibo_python_extension_suffix(<out-var>): the file name suffix under which the target's Python
# interpreter imports an extension (".cpython-311-x86_64-linux-gnu.so"): the build machine's own
# in a native build, the one of the target's configuration tool (<triplet>-python3.X-config) in a
# cross build, where the build machine's interpreter does not know it.
function(quibo_python_extension_suffix out)
  if(NOT CMAKE_CROSSCOMPILING AND Python3_SOABI)
    set(${out} ".${Python3_SOABI}${CMAKE_SHARED_MODULE_SUFFIX}" PARENT_SCOPE)
    return()
  endif()
  set(version ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR})
  find_program(QUIBO_PYTHON_CONFIG NAMES ${CMAKE_LIBRARY_ARCHITECTURE}-python${version}-config
    REQUIRED)
  execute_process(COMMAND "${QUIBO_PYTHON_CONFIG}" --extension-suffix
    OUTPUT_VARIABLE suffix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${suffix}" PARENT_SCOPE)
endfunction()
