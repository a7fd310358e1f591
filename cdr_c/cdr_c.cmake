# The CDR type support of a package for the C structure: library, installed headers and tests.

set(QUIBO_CDR_C_DIR "${CMAKE_CURRENT_LIST_DIR}")
include("${QUIBO_CDR_C_DIR}/test/tests.cmake")

# quibo_cdr_c(<pkg>): the target <pkg>__rosidl_typesupport_fastrtps_c, whose include folder carries
# <pkg>/msg/detail/flip__rosidl_typesupport_fastrtps_c.h.
function(quibo_cdr_c pkg)
  set(out "${CMAKE_BINARY_DIR}/cdr_c")
  quibo_public_headers(${pkg} "${QUIBO_CDR_C_DIR}" "${out}/include"
    MSG rosidl_typesupport_fastrtps_c__visibility_control.h.in
    DETAIL flip__rosidl_typesupport_fastrtps_c.h.in)
  quibo_expand(sources ${pkg} "${QUIBO_CDR_C_DIR}" "${out}/${pkg}" flip__type_support_c.cpp.in)

  set(target ${pkg}__rosidl_typesupport_fastrtps_c)
  quibo_add_library(${pkg} rosidl_typesupport_fastrtps_c SOURCES ${sources}
    LINK rosidl_typesupport_fastrtps_c::rosidl_typesupport_fastrtps_c
      rosidl_runtime_c::rosidl_runtime_c fastcdr)
  # The message headers by their include folder alone: linking their target would put
  # rosidl_runtime_c behind Fast-CDR among the needed libraries.
  target_include_directories(${target}
    PUBLIC $<BUILD_INTERFACE:${out}/include> $<INSTALL_INTERFACE:include>
    PRIVATE $<TARGET_PROPERTY:${pkg}__headers,INTERFACE_INCLUDE_DIRECTORIES>
      # The sizing steps, written once for both flavours.
      "${QUIBO_CDR_C_DIR}")
  target_link_libraries(${target} INTERFACE ${pkg}__headers rosidl_runtime_c::rosidl_runtime_c)
  # Each callback makes one call into Fast-CDR: through the global offset table directly, without
  # the extra jump of the procedure linkage table.
  target_compile_options(${target} PRIVATE -fno-plt)

  if(QUIBO_BUILD_TESTS)
    quibo_cdr_c_tests(${pkg})
  endif()
endfunction()
