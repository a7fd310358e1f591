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

# The C++ introspection type support library of a package and the header that its clients include.

set(QUIBO_INTROSPECTION_CPP_DIR "${CMAKE_CURRENT_LIST_DIR}")
include("${QUIBO_INTROSPECTION_CPP_DIR}/test/tests.cmake")
include("${QUIBO_INTROSPECTION_CPP_DIR}/bench/bench.cmake")

# quibo_introspection_cpp(): the target <pkg>__rosidl_typesupport_introspection_cpp. It carries
# the compiled constructor of the C++ class and links no library of the package.
function(quibo_introspection_cpp)
  set(pkg ${PROJECT_NAME})
  set(out "${QUIBO_EXPANDED_DIR}/introspection_cpp")
  quibo_public_headers("${QUIBO_INTROSPECTION_CPP_DIR}"
    MSG rosidl_typesupport_introspection_cpp__visibility_control.h.in
    DETAIL flip__rosidl_typesupport_introspection_cpp.hpp.in)
  quibo_expand(sources "${QUIBO_INTROSPECTION_CPP_DIR}" "${out}/src" flip__type_support.cpp.in)

  # The order of LINK is the order of the needed libraries.
  set(target ${pkg}__rosidl_typesupport_introspection_cpp)
  quibo_add_library(rosidl_typesupport_introspection_cpp
    SOURCES ${sources}
    LINK rosidl_typesupport_introspection_cpp::rosidl_typesupport_introspection_cpp
      rosidl_runtime_c::rosidl_runtime_c)
  quibo_include_interface(${target} PUBLIC)
  target_link_libraries(${target} PUBLIC ${pkg}__headers rosidl_runtime_c::rosidl_runtime_c
    rosidl_typesupport_introspection_cpp::rosidl_typesupport_introspection_cpp)

  if(BUILD_TESTING)
    quibo_introspection_cpp_tests()
  endif()
  if(QUIBO_BUILD_BENCHMARKS)
    quibo_introspection_cpp_benchmarks()
  endif()
endfunction()
