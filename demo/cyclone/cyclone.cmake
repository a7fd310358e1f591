# The Cyclone DDS peer of the road: a publisher and a subscriber that know no package at build
# time. Each loads lib<pkg>__rosidl_typesupport_introspection_c.so by file name when it starts.

find_package(CycloneDDS 0.10 REQUIRED)

# The generic type code: introspection record -> Cyclone DDS topic descriptor.
add_library(quibo_demo_cyclone_type STATIC "${CMAKE_CURRENT_LIST_DIR}/introspected_type.cpp")
target_include_directories(quibo_demo_cyclone_type PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_compile_options(quibo_demo_cyclone_type PRIVATE ${QUIBO_WARNINGS})
target_link_libraries(quibo_demo_cyclone_type PUBLIC CycloneDDS::ddsc
  rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
  rosidl_runtime_c::rosidl_runtime_c ${CMAKE_DL_LIBS})

add_library(quibo_demo_cyclone STATIC
  "${CMAKE_CURRENT_LIST_DIR}/session.cpp" "${CMAKE_CURRENT_LIST_DIR}/program.cpp")
target_compile_options(quibo_demo_cyclone PRIVATE ${QUIBO_WARNINGS})
target_link_libraries(quibo_demo_cyclone PUBLIC quibo_demo_cyclone_type quibo_demo_base)

# The introspection libraries are loaded, never linked: in the build tree the programs find them
# through their build RPATH, under the prefix in $ORIGIN/../lib.
set(cyclone_loads)
set(cyclone_load_dirs)
foreach(pkg IN LISTS QUIBO_PACKAGES)
  list(APPEND cyclone_loads ${pkg}__rosidl_typesupport_introspection_c)
  list(APPEND cyclone_load_dirs "$<TARGET_FILE_DIR:${pkg}__rosidl_typesupport_introspection_c>")
endforeach()
list(REMOVE_DUPLICATES cyclone_load_dirs)
# The same folders for the tests' loader path: AddressSanitizer's dlopen interceptor becomes the
# caller that the loader takes the RUNPATH from, so a sanitized program would not find the
# libraries through its own.
list(JOIN cyclone_load_dirs ":" QUIBO_DEMO_LOAD_PATH)

foreach(role publisher subscriber)
  set(name quibo_flip_cyclone_${role})
  add_executable(${name} "${CMAKE_CURRENT_LIST_DIR}/${role}.cpp")
  target_compile_options(${name} PRIVATE ${QUIBO_WARNINGS})
  target_link_libraries(${name} PRIVATE quibo_demo_cyclone)
  add_dependencies(${name} ${cyclone_loads})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${bin_dir}"
    BUILD_RPATH "${cyclone_load_dirs}"
    INSTALL_RPATH "$ORIGIN/../lib")
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endforeach()

if(QUIBO_BUILD_TESTS)
  quibo_add_test(test_demo_cyclone_type
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/test/introspected_type_test.cpp"
    LINK quibo_demo_cyclone
    ENVIRONMENT "LD_LIBRARY_PATH=${QUIBO_DEMO_LOAD_PATH}"
      "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/test/tsan.supp")
  add_dependencies(test_demo_cyclone_type ${cyclone_loads})
  set_target_properties(test_demo_cyclone_type PROPERTIES BUILD_RPATH "${cyclone_load_dirs}")
endif()
