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

# The C message library of a package, its headers, and the C++ class template header.

set(QUIBO_GENERATOR_C_DIR "${CMAKE_CURRENT_LIST_DIR}")
include("${QUIBO_GENERATOR_C_DIR}/test/tests.cmake")
include("${QUIBO_GENERATOR_C_DIR}/bench/bench.cmake")

# quibo_rosidl_generator_c(): the target <pkg>__rosidl_generator_c, plus the interface target
# <pkg>__headers that carries the include folder of every header of the message types.
function(quibo_rosidl_generator_c)
  set(pkg ${PROJECT_NAME})
  set(out "${QUIBO_EXPANDED_DIR}/rosidl_generator_c")
  quibo_public_headers("${QUIBO_GENERATOR_C_DIR}/msg"
    MSG flip.h.in flip.hpp.in rosidl_generator_c__visibility_control.h.in)
  quibo_public_headers("${QUIBO_GENERATOR_C_DIR}/msg/detail"
    DETAIL flip__struct.h.in flip__struct.hpp.in flip__functions.h.in)
  quibo_expand(sources "${QUIBO_GENERATOR_C_DIR}/msg/detail" "${out}/src/${pkg}/msg/detail"
    flip__functions.c.in)

  add_library(${pkg}__headers INTERFACE)
  quibo_include_interface(${pkg}__headers INTERFACE)
  target_link_libraries(${pkg}__headers INTERFACE rosidl_runtime_cpp::rosidl_runtime_cpp)
  install(TARGETS ${pkg}__headers EXPORT ${pkg}Targets)

  set(target ${pkg}__rosidl_generator_c)
  quibo_add_library(rosidl_generator_c SOURCES ${sources} LINK rcutils::rcutils)
  target_link_libraries(${target} PUBLIC ${pkg}__headers)
  # Assertion reports name the source as "<pkg>/msg/detail/flip__functions.c", not its build path.
  target_compile_options(${target} PRIVATE "-fmacro-prefix-map=${out}/src/=")

  if(BUILD_TESTING)
    quibo_rosidl_generator_c_tests()
  endif()
  if(QUIBO_BUILD_BENCHMARKS)
    quibo_rosidl_generator_c_benchmarks()
  endif()
endfunction()
