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

# The CDR type support of a package for the C structure.

set(QUIBO_CDR_C_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_cdr_c(): the target <pkg>__rosidl_typesupport_fastrtps_c, whose include folder carries
# <pkg>/msg/detail/flip__rosidl_typesupport_fastrtps_c.h, and the interface target
# quibo_cdr_sizes, the sizing steps that both CDR flavours share (flip__cdr_sizes.hpp).
function(quibo_cdr_c)
  set(pkg ${PROJECT_NAME})
  add_library(quibo_cdr_sizes INTERFACE)
  target_include_directories(quibo_cdr_sizes INTERFACE "${QUIBO_CDR_C_DIR}")

  quibo_subsystem_library(cdr_c rosidl_typesupport_fastrtps_c
    MSG rosidl_typesupport_fastrtps_c__visibility_control.h.in
    DETAIL flip__rosidl_typesupport_fastrtps_c.h.in
    SOURCES flip__type_support_c.cpp.in
    LINK rosidl_typesupport_fastrtps_c::rosidl_typesupport_fastrtps_c
      rosidl_runtime_c::rosidl_runtime_c fastcdr)
  set(target ${pkg}__rosidl_typesupport_fastrtps_c)
  # The message headers by their include folder alone: linking their target would put
  # rosidl_runtime_c behind Fast-CDR among the needed libraries.
  target_include_directories(${target} PRIVATE
    $<TARGET_PROPERTY:${pkg}__headers,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:quibo_cdr_sizes,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(${target} INTERFACE ${pkg}__headers rosidl_runtime_c::rosidl_runtime_c)
  # Each callback makes one call into Fast-CDR: through the global offset table directly, without
  # the extra jump of the procedure linkage table.
  target_compile_options(${target} PRIVATE -fno-plt)
endfunction()
