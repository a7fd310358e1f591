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

# Template expansion and the shared-library rules that every deliverable follows, for the interface
# packages and for the dependency layer alike.

include(GNUInstallDirs)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
# The Makefile generators print each rule's progress line through a cmake process of its own, some
# 40 processes for the libraries of a package and a tenth of its build's processor time: off,
# unless the build tree's cache asks for them (-DCMAKE_RULE_MESSAGES=ON).
if(NOT DEFINED CACHE{CMAKE_RULE_MESSAGES})
  set_property(GLOBAL PROPERTY RULE_MESSAGES OFF)
endif()

set(CMAKE_C_STANDARD 11)
set(CMAKE_C_STANDARD_REQUIRED ON)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

option(QUIBO_WERROR "Treat compiler warnings as errors" ON)
set(QUIBO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
if(QUIBO_WERROR)
  list(APPEND QUIBO_WARNINGS -Werror)
endif()

# Sanitizers apply to the whole build: libraries, tests and tools alike.
set(QUIBO_SANITIZE "" CACHE STRING
  "Sanitizers to build with: empty, address;undefined or thread")
if(QUIBO_SANITIZE)
  list(JOIN QUIBO_SANITIZE "," _quibo_sanitizers)
  add_compile_options(
    -fsanitize=${_quibo_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_quibo_sanitizers})
endif()

# The libFuzzer targets (clang only), built and run as tests under the label fuzz.
option(QUIBO_BUILD_FUZZERS "Build the libFuzzer targets and their bounded runs as tests (clang only)"
  OFF)

# A library may leave no symbol undefined. Under clang the sanitizer and coverage runtimes live in
# the executable alone, so an instrumented library leaves theirs for the executable to provide.
set(QUIBO_NO_UNDEFINED_SYMBOLS -Wl,-z,defs)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (QUIBO_SANITIZE OR QUIBO_BUILD_FUZZERS))
  set(QUIBO_NO_UNDEFINED_SYMBOLS)
endif()

# Installed libraries find their installed neighbours (the C message library, the type-support
# dependencies) in their own folder, so that a merged prefix works without LD_LIBRARY_PATH; every
# program and library also finds those of the prefixes beside its own (see
# quibo_relative_install_rpaths), set once the project's top folder has been read.
set(CMAKE_INSTALL_RPATH "$ORIGIN")
get_property(_quibo_rpaths_deferred GLOBAL PROPERTY QUIBO_RELATIVE_INSTALL_RPATHS)
if(NOT _quibo_rpaths_deferred)
  set_property(GLOBAL PROPERTY QUIBO_RELATIVE_INSTALL_RPATHS TRUE)
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}"
    CALL quibo_relative_install_rpaths "${CMAKE_SOURCE_DIR}")
endif()

# quibo_relative_install_rpaths(<folder>)
# Installed programs and libraries find ours through RUNPATH entries relative to $ORIGIN alone, so
# that an install works wherever it is moved or copied and never searches a folder of the machine
# that built it: each $ORIGIN entry of a target's INSTALL_RPATH, which leads to the library folder
# of its own prefix, and beside it the same way to the library folder of each prefix beside this
# one (colcon's prefix per package) that a library it links comes from. Sets this for every
# program and library of the folder and the folders below it.
function(quibo_relative_install_rpaths folder)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      _quibo_relative_install_rpath(${target})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    quibo_relative_install_rpaths("${subfolder}")
  endforeach()
endfunction()

# _quibo_relative_install_rpath(<target>)
# Adds to each $ORIGIN entry of the target's INSTALL_RPATH the entries of the prefixes beside this
# one that it links libraries from.
function(_quibo_relative_install_rpath target)
  get_target_property(entries ${target} INSTALL_RPATH)
  if(NOT entries)
    return()
  endif()
  _quibo_linked_sibling_prefixes(siblings ${target})
  # From the library folder of a prefix to the folder that holds the prefixes.
  file(RELATIVE_PATH up "/prefix/${CMAKE_INSTALL_LIBDIR}" "/")
  set(rpath)
  foreach(entry IN LISTS entries)
    list(APPEND rpath "${entry}")
    if(entry MATCHES "^\\$ORIGIN")
      foreach(sibling IN LISTS siblings)
        _quibo_normal_origin_path(path "${entry}/${up}/${sibling}/${CMAKE_INSTALL_LIBDIR}")
        list(APPEND rpath "${path}")
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES rpath)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${rpath}")
endfunction()

# _quibo_linked_sibling_prefixes(<out-var> <target>)
# The names of the prefixes beside CMAKE_INSTALL_PREFIX whose library folder holds a library that
# the target links, directly or through the link interfaces of what it links.
function(_quibo_linked_sibling_prefixes out target)
  get_filename_component(parent "${CMAKE_INSTALL_PREFIX}" DIRECTORY)
  get_filename_component(own "${CMAKE_INSTALL_PREFIX}" NAME)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen)
  set(siblings)
  while(pending)
    list(POP_FRONT pending item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" item "${item}")
    if(NOT TARGET "${item}" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${item}")
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      get_target_property(configurations ${item} IMPORTED_CONFIGURATIONS)
      foreach(property IN ITEMS IMPORTED_LOCATION LISTS configurations)
        if(NOT property STREQUAL "IMPORTED_LOCATION")
          set(property IMPORTED_LOCATION_${property})
        endif()
        get_target_property(location ${item} ${property})
        get_filename_component(folder "${location}" DIRECTORY)
        if(location AND folder MATCHES "^(.+)/([^/]+)/${CMAKE_INSTALL_LIBDIR}$" AND
          CMAKE_MATCH_1 STREQUAL parent AND NOT CMAKE_MATCH_2 STREQUAL own)
          list(APPEND siblings "${CMAKE_MATCH_2}")
        endif()
      endforeach()
    endif()
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES siblings)
  set(${out} "${siblings}" PARENT_SCOPE)
endfunction()

# _quibo_normal_origin_path(<out-var> <path>)
# The path below $ORIGIN with its "." and ".." steps folded in: "$ORIGIN/../lib/../../a/lib" gives
# "$ORIGIN/../../a/lib".
function(_quibo_normal_origin_path out path)
  set(origin "/o/o/o/o/o/o/o/o/o/o/o/o/o/o/o/o")
  string(REGEX REPLACE "^\\$ORIGIN" "${origin}" path "${path}")
  cmake_path(NORMAL_PATH path)
  file(RELATIVE_PATH relative "${origin}" "${path}")
  if(relative STREQUAL "")
    set(${out} "$ORIGIN" PARENT_SCOPE)
  else()
    set(${out} "$ORIGIN/${relative}" PARENT_SCOPE)
  endif()
endfunction()

# Where expanded sources go in the build tree: include/ holds every header, as <pkg>/msg/... (the
# include folder of the build tree, as include/<pkg> is of an install), and a folder per subsystem
# holds src/ (its library's sources), test/, bench/ and python/.
set(QUIBO_EXPANDED_DIR "${PROJECT_BINARY_DIR}/expanded")
set(QUIBO_EXPANDED_INCLUDE_DIR "${QUIBO_EXPANDED_DIR}/include")

# Sets the template variables of a package in the caller's scope:
# PKG (the package name) and PKG_UPPER (the same in upper case, for macros and guards).
macro(quibo_package_variables pkg)
  set(PKG ${pkg})
  string(TOUPPER ${pkg} PKG_UPPER)
endmacro()

# quibo_expand(<out-var> <template-dir> <output-dir> <template>...)
# Expands each template (@PKG@, @PKG_UPPER@ and any variable of the caller) for the project's
# package, or for QUIBO_EXPAND_PACKAGE where the caller sets it, into the output folder, keeping
# its path below the template folder and dropping a trailing ".in", and returns the paths of the
# results. A template's first line, "Template (edit this file) of ...", becomes two lines that
# name the template to edit, by its path below QUIBO_TEMPLATE_ROOT, the source folder of the
# package QUIBO_TEMPLATE_OWNER.
function(quibo_expand out template_dir output_dir)
  if(QUIBO_EXPAND_PACKAGE)
    quibo_package_variables(${QUIBO_EXPAND_PACKAGE})
  else()
    quibo_package_variables(${PROJECT_NAME})
  endif()
  set(files)
  foreach(template IN LISTS ARGN)
    string(REGEX REPLACE "\\.in$" "" name "${template}")
    set(path "${template_dir}/${template}")
    file(RELATIVE_PATH from "${QUIBO_TEMPLATE_ROOT}" "${path}")
    file(READ "${path}" text)
    string(REGEX REPLACE "^(//|#) Template \\(edit this file\\) of [^\n]*"
      "\\1 Expanded from a template of ${QUIBO_TEMPLATE_OWNER} (edit that, not this file):\n\\1 ${from}"
      text "${text}")
    file(CONFIGURE OUTPUT "${output_dir}/${name}" CONTENT "${text}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
    list(APPEND files "${output_dir}/${name}")
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# quibo_public_headers(<template-dir> [MSG <template>...] [DETAIL <template>...])
# Expands header templates (paths below the template folder) into <pkg>/msg and <pkg>/msg/detail
# of the expanded include folder, whatever folder below the template folder each lies in, and
# installs them into include/<pkg>/<pkg>/msg and .../msg/detail, the folder include/<pkg> being
# the one that clients put on their include path.
function(quibo_public_headers template_dir)
  cmake_parse_arguments(ARG "" "" "MSG;DETAIL" ${ARGN})
  set(pkg ${PROJECT_NAME})
  foreach(kind MSG DETAIL)
    set(folder ${pkg}/msg)
    if(kind STREQUAL "DETAIL")
      set(folder ${pkg}/msg/detail)
    endif()
    foreach(template IN LISTS ARG_${kind})
      get_filename_component(below "${template}" DIRECTORY)
      get_filename_component(name "${template}" NAME)
      quibo_expand(header "${template_dir}/${below}" "${QUIBO_EXPANDED_INCLUDE_DIR}/${folder}"
        ${name})
      install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${pkg}/${folder})
    endforeach()
  endforeach()
endfunction()

# quibo_include_interface(<target> <scope>)
# Gives the target the expanded include folder in the build tree and include/<pkg> once installed.
function(quibo_include_interface target scope)
  target_include_directories(${target} ${scope}
    $<BUILD_INTERFACE:${QUIBO_EXPANDED_INCLUDE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${PROJECT_NAME}>)
endfunction()

# quibo_add_shared_library(<target> [MODULE] <source>...)
# Adds lib<target>.so under the rules every library here follows: its SONAME equals its file name,
# every symbol is hidden unless its declaration exports it, only libraries actually used are
# needed, no symbol is left undefined (but a sanitizer's under clang), and warnings are on.
# MODULE: a module that is loaded by path and never linked (a Python extension), without SONAME.
function(quibo_add_shared_library target)
  set(kind SHARED)
  if(ARGV1 STREQUAL "MODULE")
    set(kind MODULE)
    list(POP_FRONT ARGN)
  endif()
  add_library(${target} ${kind} ${ARGN})
  quibo_compile_rules(${target})
  target_link_options(${target} PRIVATE -Wl,--as-needed ${QUIBO_NO_UNDEFINED_SYMBOLS})
endfunction()

# quibo_compile_rules(<target>)
# The compile rules of quibo_add_shared_library, for a target that compiles a library's sources:
# every symbol hidden unless its declaration exports it, and warnings on.
function(quibo_compile_rules target)
  set_target_properties(${target} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE ${QUIBO_WARNINGS})
endfunction()

# quibo_add_library(<kind> SOURCES <file>... [LINK <target>...] [EXPORT <export-set>])
# Adds the deliverable lib<pkg>__<kind>.so of the project's package with the rules of
# quibo_add_shared_library. It installs into lib/ under the export set EXPORT, by default the
# package's <pkg>Targets, whose targets ${<pkg>_TARGETS} lists downstream.
function(quibo_add_library kind)
  cmake_parse_arguments(ARG "" "EXPORT" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_EXPORT)
    set(ARG_EXPORT ${PROJECT_NAME}Targets)
  endif()
  set(target ${PROJECT_NAME}__${kind})
  quibo_add_shared_library(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LINK})
  install(TARGETS ${target} EXPORT ${ARG_EXPORT}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set_property(GLOBAL APPEND PROPERTY QUIBO_LIBRARIES ${target})
endfunction()
