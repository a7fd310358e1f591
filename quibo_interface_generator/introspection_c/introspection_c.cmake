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

# The C introspection type support library of a package and the headers that its clients include.

# quibo_introspection_c(): the target <pkg>__rosidl_typesupport_introspection_c. It calls the
# package's C message initialiser and finaliser, so it links the C message library.
function(quibo_introspection_c)
  set(pkg ${PROJECT_NAME})
  quibo_subsystem_library(introspection_c rosidl_typesupport_introspection_c
    MSG rosidl_typesupport_introspection_c__visibility_control.h.in
    DETAIL flip__rosidl_typesupport_introspection_c.h.in
    SOURCES flip__type_support.c.in
    LINK ${pkg}__rosidl_generator_c
      rosidl_typesupport_introspection_c::rosidl_typesupport_introspection_c
      rosidl_runtime_c::rosidl_runtime_c)
  target_link_libraries(${pkg}__rosidl_typesupport_introspection_c PUBLIC
    ${pkg}__headers rosidl_runtime_c::rosidl_runtime_c)
endfunction()
