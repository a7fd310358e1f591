# Template expansion and the shared-library rules that every deliverable follows.

option(QUIBO_WERROR "Treat compiler warnings as errors" ON)
set(QUIBO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
if(QUIBO_WERROR)
  list(APPEND QUIBO_WARNINGS -Werror)
endif()

# Sanitizers apply to the whole build: libraries, tests and tools alike.
if(QUIBO_SANITIZE)
  list(JOIN QUIBO_SANITIZE "," _quibo_sanitizers)
  add_compile_options(-fsanitize=${_quibo_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_quibo_sanitizers})
endif()

# A library may leave no symbol undefined. Under clang the sanitizer and coverage runtimes live in
# the executable alone, so an instrumented library leaves theirs for the executable to provide.
set(QUIBO_NO_UNDEFINED_SYMBOLS -Wl,-z,defs)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (QUIBO_SANITIZE OR QUIBO_BUILD_FUZZERS))
  set(QUIBO_NO_UNDEFINED_SYMBOLS)
endif()

# Installed libraries find their installed neighbours (the C message library, the type-support
# dependencies) in their own folder, so that a prefix works without LD_LIBRARY_PATH.
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# Sets the template variables of a package in the caller's scope:
# PKG (the package name) and PKG_UPPER (the same in upper case, for macros and guards).
macro(quibo_package_variables pkg)
  set(PKG ${pkg})
  string(TOUPPER ${pkg} PKG_UPPER)
endmacro()

# quibo_expand(<out-var> <pkg> <template-dir> <output-dir> <template>...)
# Expands each template (@PKG@, @PKG_UPPER@ and any variable of the caller) for the package into
# the output folder, dropping a trailing ".in", and returns the paths of the results.
function(quibo_expand out pkg template_dir output_dir)
  quibo_package_variables(${pkg})
  set(files)
  foreach(template IN LISTS ARGN)
    string(REGEX REPLACE "\\.in$" "" name "${template}")
    configure_file("${template_dir}/${template}" "${output_dir}/${name}" @ONLY)
    list(APPEND files "${output_dir}/${name}")
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# quibo_public_headers(<pkg> <template-dir> <include-dir> [MSG <template>...] [DETAIL <template>...])
# Expands header templates into <include-dir>/<pkg>/msg and <include-dir>/<pkg>/msg/detail, and
# installs them into the same folders under include/.
function(quibo_public_headers pkg template_dir include_dir)
  cmake_parse_arguments(ARG "" "" "MSG;DETAIL" ${ARGN})
  foreach(kind MSG DETAIL)
    if(NOT ARG_${kind})
      continue()
    endif()
    set(folder ${pkg}/msg)
    if(kind STREQUAL "DETAIL")
      set(folder ${pkg}/msg/detail)
    endif()
    quibo_expand(headers ${pkg} "${template_dir}" "${include_dir}/${folder}" ${ARG_${kind}})
    install(FILES ${headers} DESTINATION include/${folder})
  endforeach()
endfunction()

# quibo_add_shared_library(<target> <source>...)
# Adds lib<target>.so under the rules every library here follows: its SONAME equals its file name,
# every symbol is hidden unless its declaration exports it, only libraries actually used are
# needed, no symbol is left undefined (but a sanitizer's under clang), and warnings are on.
function(quibo_add_shared_library target)
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE ${QUIBO_WARNINGS})
  target_link_options(${target} PRIVATE -Wl,--as-needed ${QUIBO_NO_UNDEFINED_SYMBOLS})
endfunction()

# quibo_add_library(<pkg> <kind> SOURCES <file>... [LINK <target>...])
# Adds the deliverable lib<pkg>__<kind>.so with the rules of quibo_add_shared_library. It installs
# into lib/ under the package's export set <pkg>Targets.
function(quibo_add_library pkg kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  set(target ${pkg}__${kind})
  quibo_add_shared_library(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LINK})
  install(TARGETS ${target} EXPORT ${pkg}Targets LIBRARY DESTINATION lib)
  set_property(GLOBAL APPEND PROPERTY QUIBO_LIBRARIES_${pkg} ${target})
endfunction()
