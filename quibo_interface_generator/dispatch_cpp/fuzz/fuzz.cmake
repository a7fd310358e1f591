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

# The fuzzer of the C++ type support dispatch of a package.

set(QUIBO_DISPATCH_CPP_FUZZ_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_dispatch_cpp_fuzzer(): the fuzzer dispatch_cpp.fuzz over the lookups of the C++ and the C
# dispatch, with a bounded run of 100000 executions as a test. The type supports that the maps
# name are built, not linked: the dispatch loads them.
function(quibo_dispatch_cpp_fuzzer)
  set(pkg ${PROJECT_NAME})
  quibo_add_fuzzer(dispatch_cpp "${QUIBO_DISPATCH_CPP_FUZZ_DIR}" RUNS 100000
    LINK ${pkg}__rosidl_typesupport_cpp ${pkg}__rosidl_typesupport_c
      rosidl_typesupport_cpp::rosidl_typesupport_cpp rosidl_typesupport_c::rosidl_typesupport_c
      rosidl_typesupport_fastrtps_cpp::rosidl_typesupport_fastrtps_cpp
      rosidl_typesupport_introspection_cpp::rosidl_typesupport_introspection_cpp
      rosidl_typesupport_fastrtps_c::rosidl_typesupport_fastrtps_c
      rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
      rcutils::rcutils ${CMAKE_DL_LIBS})
  add_dependencies(dispatch_cpp.fuzz
    ${pkg}__rosidl_typesupport_fastrtps_cpp ${pkg}__rosidl_typesupport_introspection_cpp
    ${pkg}__rosidl_typesupport_fastrtps_c ${pkg}__rosidl_typesupport_introspection_c)
endfunction()
