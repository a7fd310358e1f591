# The C introspection type support library of a package and the headers that its clients include.

set(QUIBO_INTROSPECTION_C_DIR "${CMAKE_CURRENT_LIST_DIR}")
include("${QUIBO_INTROSPECTION_C_DIR}/test/tests.cmake")

# quibo_introspection_c(<pkg>): the target <pkg>__rosidl_typesupport_introspection_c. It calls the
# package's C message initialiser and finaliser, so it links the C message library.
function(quibo_introspection_c pkg)
  set(include_dir "${CMAKE_BINARY_DIR}/introspection_c/include")
  quibo_public_headers(${pkg} "${QUIBO_INTROSPECTION_C_DIR}" "${include_dir}"
    MSG rosidl_typesupport_introspection_c__visibility_control.h.in
    DETAIL flip__rosidl_typesupport_introspection_c.h.in)
  quibo_expand(source ${pkg} "${QUIBO_INTROSPECTION_C_DIR}"
    "${CMAKE_BINARY_DIR}/introspection_c/src/${pkg}" flip__type_support.c.in)

  # The order of LINK is the order of the needed libraries.
  set(target ${pkg}__rosidl_typesupport_introspection_c)
  quibo_add_library(${pkg} rosidl_typesupport_introspection_c
    SOURCES ${source}
    LINK ${pkg}__rosidl_generator_c
      rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
      rosidl_runtime_c::rosidl_runtime_c)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${include_dir}> $<INSTALL_INTERFACE:include>)
  target_link_libraries(${target} PUBLIC ${pkg}__headers rosidl_runtime_c::rosidl_runtime_c)

  if(QUIBO_BUILD_TESTS)
    quibo_introspection_c_tests(${pkg})
  endif()
endfunction()
