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

# The CDR type support of a package for the C++ class.

# quibo_cdr_cpp(): the target <pkg>__rosidl_typesupport_fastrtps_cpp, whose include folder
# carries <pkg>/msg/detail/flip__rosidl_typesupport_fastrtps_cpp.hpp.
function(quibo_cdr_cpp)
  set(pkg ${PROJECT_NAME})
  set(dependencies rosidl_typesupport_fastrtps_cpp::rosidl_typesupport_fastrtps_cpp
    rosidl_runtime_c::rosidl_runtime_c fastcdr)
  quibo_subsystem_library(cdr_cpp rosidl_typesupport_fastrtps_cpp
    MSG rosidl_typesupport_fastrtps_cpp__visibility_control.h.in
    DETAIL flip__rosidl_typesupport_fastrtps_cpp.hpp.in
    SOURCES flip__type_support.cpp.in
    LINK ${dependencies})
  set(target ${pkg}__rosidl_typesupport_fastrtps_cpp)
  # The message headers by their include folders alone: linking their target would put
  # rosidl_runtime_c behind Fast-CDR among the needed libraries.
  target_include_directories(${target} PRIVATE
    $<TARGET_PROPERTY:${pkg}__headers,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:rosidl_runtime_cpp::rosidl_runtime_cpp,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:quibo_cdr_sizes,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(${target} INTERFACE ${pkg}__headers ${dependencies})
  # The callbacks call the typed functions of this same library: bind those calls here, without
  # the detour through the procedure linkage table that would let another library replace them;
  # and their one call into Fast-CDR goes through the global offset table directly.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition -fno-plt)
endfunction()
