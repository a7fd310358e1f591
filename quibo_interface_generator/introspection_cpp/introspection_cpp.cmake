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

# quibo_introspection_cpp(): the target <pkg>__rosidl_typesupport_introspection_cpp. It carries
# the compiled constructor of the C++ class and links no library of the package.
function(quibo_introspection_cpp)
  set(pkg ${PROJECT_NAME})
  quibo_subsystem_library(introspection_cpp rosidl_typesupport_introspection_cpp
    MSG rosidl_typesupport_introspection_cpp__visibility_control.h.in
    DETAIL flip__rosidl_typesupport_introspection_cpp.hpp.in
    SOURCES flip__type_support.cpp.in
    LINK rosidl_typesupport_introspection_cpp::rosidl_typesupport_introspection_cpp
      rosidl_runtime_c::rosidl_runtime_c)
  target_link_libraries(${pkg}__rosidl_typesupport_introspection_cpp PUBLIC
    ${pkg}__headers rosidl_runtime_c::rosidl_runtime_c
    rosidl_typesupport_introspection_cpp::rosidl_typesupport_introspection_cpp)
endfunction()
