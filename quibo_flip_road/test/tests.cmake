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

# Tests of the demo: the road end to end for each package, transport and pair of vendors, and how
# it fails.

# Not under the thread sanitizer: Debian's libfastrtps is not built for it, and its timed mutexes
# and shared-memory transport raise reports inside the library on every run. Not under memcheck:
# the test only drives the demo programs, whose memory memcheck checks in runs of their own, and
# its bounds on how soon a stopped program ends do not hold for a harness slowed down that much.
# The pieces that every program shares, without a middleware.
quibo_add_test(road.shared_pieces SOURCES "${CMAKE_CURRENT_LIST_DIR}/shared_test.cpp"
  LINK quibo_demo_base)

set(test road.end_to_end)
list(JOIN cyclone_package_dirs "|" cyclone_package_dirs_text)
quibo_add_test(${test} SOURCES "${CMAKE_CURRENT_LIST_DIR}/road_test.cpp"
  LABELS no_tsan no_memcheck ENVIRONMENT ${QUIBO_ROAD_TEST_ENVIRONMENT})
target_compile_definitions(${test} PRIVATE QUIBO_DEMO_BIN="${bin_dir}"
  QUIBO_DEMO_BUILD_DIR="${PROJECT_BINARY_DIR}" CMAKE_COMMAND="${CMAKE_COMMAND}"
  QUIBO_DEMO_VERSION="${${PROJECT_NAME}_VERSION}"
  QUIBO_FOREIGN_LAYOUT_PUBLISHER="$<TARGET_FILE:quibo_foreign_layout_publisher>"
  QUIBO_DEMO_SYMLINK_INSTALL_PREFIX="$<$<BOOL:${AMENT_CMAKE_SYMLINK_INSTALL}>:${CMAKE_INSTALL_PREFIX}>"
  QUIBO_DEMO_INSTALL_PREFIX="${CMAKE_INSTALL_PREFIX}"
  QUIBO_DEMO_INTROSPECTION_DIRS="${cyclone_package_dirs_text}")
add_dependencies(${test} quibo_flip_publisher quibo_flip_subscriber
  quibo_flip_cyclone_publisher quibo_flip_cyclone_subscriber quibo_foreign_layout_publisher)
# The programs run with the libraries and Python packages of the interface packages and the
# type-support packages, wherever each is installed, with or without a workspace's environment:
# their folders come first on the loader's search path and on PYTHONPATH. The Cyclone DDS
# programs load the introspection libraries from there.
set(library_dirs ${cyclone_load_dirs})
foreach(target IN LISTS publisher_links subscriber_links)
  get_target_property(location ${target} LOCATION)
  get_filename_component(library_dir "${location}" DIRECTORY)
  list(APPEND library_dirs "${library_dir}")
endforeach()
# The type-support packages, as the interface packages' configs found them.
foreach(dependency IN ITEMS rosidl_typesupport_c rosidl_typesupport_cpp
    rosidl_typesupport_fastrtps_c rosidl_typesupport_fastrtps_cpp
    rosidl_typesupport_introspection_c rosidl_typesupport_introspection_cpp)
  if(NOT TARGET ${dependency}::${dependency})
    continue()
  endif()
  get_target_property(location ${dependency}::${dependency} LOCATION)
  get_filename_component(library_dir "${location}" DIRECTORY)
  list(APPEND library_dirs "${library_dir}")
endforeach()
list(REMOVE_DUPLICATES library_dirs)
list(TRANSFORM library_dirs PREPEND "LD_LIBRARY_PATH=path_list_prepend:")
list(TRANSFORM python_dirs PREPEND "PYTHONPATH=path_list_prepend:")
# About 2 minutes natively and 4 to 5 under qemu, where every program starts through the
# emulator; the bound leaves room for a loaded machine.
set_tests_properties(${test} PROPERTIES TIMEOUT 600
  ENVIRONMENT_MODIFICATION "${library_dirs};${python_dirs}")

# The road across hosts over network namespaces of its own: 8 subscribers, 100000 messages each,
# both packages. Skipped (status 77) where namespaces cannot be made, and where Fast DDS cannot
# send over UDP; bounded by its own timeouts.
add_test(NAME road.multi_host
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/multi_host.sh" "${bin_dir}" 8 100000)
set_tests_properties(road.multi_host PROPERTIES
  SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS "no_tsan"
  ENVIRONMENT "${QUIBO_ROAD_TEST_ENVIRONMENT}"
  ENVIRONMENT_MODIFICATION "${library_dirs};${python_dirs}")

# The road across hosts through a bad network: loss, delay and jitter, partitions and a killed
# subscriber, 1 publisher and 7 subscribers in namespaces of their own. Skipped (status 77) where
# namespaces, nftables or the vde tools are missing, and where Fast DDS cannot send over UDP.
add_test(NAME road.faults COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/faults.sh" "${bin_dir}")
set_tests_properties(road.faults PROPERTIES
  SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS "no_tsan"
  ENVIRONMENT "${QUIBO_ROAD_TEST_ENVIRONMENT}"
  ENVIRONMENT_MODIFICATION "${library_dirs};${python_dirs}")
