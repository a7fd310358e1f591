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

# The Cyclone DDS peer of the road: a publisher and a subscriber that know no package at build
# time. Each loads lib<pkg>__rosidl_typesupport_introspection_c.so by file name when it starts.

find_package(CycloneDDS 0.10 REQUIRED)
find_package(rosidl_runtime_c REQUIRED)
find_package(rosidl_typesupport_introspection_c REQUIRED)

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

# The introspection libraries are loaded, never linked, and only from the folder of each package's
# that the build found: the programs know the packages and these folders, and take no other. Run
# from the build tree, a program takes the folder as found; installed, it takes the folder at the
# same place relative to its own, so that an install copied or moved as a whole loads its own
# libraries. A folder outside the install's base (the folder above the prefix, which holds every
# package's prefix of a colcon workspace) does not move with the install, and stays absolute.
set(cyclone_load_dirs)
set(cyclone_package_dirs)
set(installed_folders)
get_filename_component(install_base "${CMAKE_INSTALL_PREFIX}" DIRECTORY)
foreach(pkg IN LISTS QUIBO_DEMO_PACKAGES)
  get_target_property(location ${pkg}::${pkg}__rosidl_typesupport_introspection_c LOCATION)
  get_filename_component(library_dir "${location}" DIRECTORY)
  list(APPEND cyclone_load_dirs "${library_dir}")
  list(APPEND cyclone_package_dirs "${pkg}=${library_dir}")
  set(installed_dir "${library_dir}")
  cmake_path(IS_PREFIX install_base "${library_dir}" NORMALIZE inside_base)
  if(inside_base)
    file(RELATIVE_PATH installed_dir "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}"
      "${library_dir}")
  endif()
  list(APPEND installed_folders "{\"${pkg}\", \"${library_dir}\", \"${installed_dir}\"}")
endforeach()
list(REMOVE_DUPLICATES cyclone_load_dirs)
list(JOIN installed_folders ", " installed_folders)
file(REAL_PATH "${PROJECT_BINARY_DIR}" build_tree)
target_compile_definitions(quibo_demo_cyclone PRIVATE
  "QUIBO_DEMO_INTROSPECTION_FOLDERS=${installed_folders}"
  QUIBO_DEMO_BUILD_TREE="${build_tree}")

foreach(role publisher subscriber)
  set(name quibo_flip_cyclone_${role})
  add_executable(${name} "${CMAKE_CURRENT_LIST_DIR}/${role}.cpp")
  target_compile_options(${name} PRIVATE ${QUIBO_WARNINGS})
  target_link_libraries(${name} PRIVATE quibo_demo_cyclone)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${bin_dir}"
    INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  quibo_demo_install_program(${name})
endforeach()

if(BUILD_TESTING)
  set(test road.cyclone_type)
  quibo_add_test(${test}
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/test/introspected_type_test.cpp"
    LINK quibo_demo_cyclone
    ENVIRONMENT "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/test/tsan.supp")
  # The road's test domains.
  target_include_directories(${test} PRIVATE "${PROJECT_SOURCE_DIR}/test")
  # For the road test: messages of another layout under Flip's type name, which the Cyclone
  # subscriber drops. Not installed.
  add_executable(quibo_foreign_layout_publisher
    "${CMAKE_CURRENT_LIST_DIR}/test/foreign_layout_publisher.cpp")
  target_compile_options(quibo_foreign_layout_publisher PRIVATE ${QUIBO_WARNINGS})
  target_link_libraries(quibo_foreign_layout_publisher PRIVATE quibo_demo_cyclone)
endif()
