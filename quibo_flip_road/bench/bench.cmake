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

# The road benchmark: Flip over Fast DDS through the type supports of a package against a
# hand-written one-octet topic type, and Flip's round trip in each fast mode against a futex
# ping-pong between two processes. Each measurement lasts milliseconds to seconds, so it is a
# program of its own rather than a Google Benchmark, with the same ratio lines at the end.
set(road_forms)
set(road_links)
foreach(pkg IN LISTS QUIBO_DEMO_PACKAGES)
  set(QUIBO_EXPAND_PACKAGE ${pkg})
  quibo_expand(forms "${PROJECT_SOURCE_DIR}/bench" "${QUIBO_EXPANDED_DIR}/${pkg}/bench"
    road_forms.cpp.in)
  list(APPEND road_forms ${forms})
  list(APPEND road_links ${pkg}::${pkg}__rosidl_typesupport_fastrtps_cpp
    ${pkg}::${pkg}__rosidl_typesupport_fastrtps_c ${pkg}::${pkg}__rosidl_generator_c)
endforeach()
unset(QUIBO_EXPAND_PACKAGE)
add_executable(quibo_road_benchmark bench/road_benchmark.cpp bench/raw_octet_type.cpp
  "${QUIBO_SHARED_SOURCES_DIR}/bench/ratio_report.cpp" ${road_forms})
target_compile_options(quibo_road_benchmark PRIVATE ${QUIBO_WARNINGS})
target_include_directories(quibo_road_benchmark PRIVATE
  "${PROJECT_SOURCE_DIR}/bench" "${PROJECT_SOURCE_DIR}/test" "${QUIBO_SHARED_SOURCES_DIR}/bench")
target_link_libraries(quibo_road_benchmark PRIVATE quibo_demo_common ${road_links}
  rosidl_typesupport_fastrtps_c::rosidl_typesupport_fastrtps_c)

# The road benchmark works: a short run ends well and prints its 18 ratio lines (six of the type
# supports against the hand-written type, twelve of the fast modes against the floor). Its
# figures are not checked. Skipped under qemu: it times UDP as well, which qemu cannot carry.
if(BUILD_TESTING)
  add_test(NAME road.benchmark_runs
    COMMAND bash -c [=[set -o pipefail
      if [[ -n $QUIBO_FASTDDS_UDP_UNSUPPORTED ]]; then
        echo "SKIPPED: $QUIBO_FASTDDS_UDP_UNSUPPORTED (the benchmark times UDP as well)"
        exit 77
      fi
      $QUIBO_EXEC_PREFIX "$0" --rounds 2 --messages 400 --pings 40 |
      tee /dev/stderr | grep -c "^ratio quibo_turtlesim_controller/road/" | grep -qx 18]=]
      $<TARGET_FILE:quibo_road_benchmark>)
  set_tests_properties(road.benchmark_runs PROPERTIES LABELS no_tsan TIMEOUT 120
    SKIP_RETURN_CODE 77
    ENVIRONMENT "${QUIBO_ROAD_TEST_ENVIRONMENT}"
    ENVIRONMENT_MODIFICATION "${library_dirs};${python_dirs}")
endif()
