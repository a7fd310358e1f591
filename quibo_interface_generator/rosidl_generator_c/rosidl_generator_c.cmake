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

# quibo_rosidl_generator_c(): the target <pkg>__rosidl_generator_c, plus the interface target
# <pkg>__headers that carries the include folder of every header of the message types, and the
# interface target <pkg>__rosidl_generator_cpp, the name under which downstream CMake links the
# C++ headers of a ROS 2 interface package, which carries the same.
function(quibo_rosidl_generator_c)
  set(pkg ${PROJECT_NAME})
  add_library(${pkg}__headers INTERFACE)
  quibo_include_interface(${pkg}__headers INTERFACE)
  target_link_libraries(${pkg}__headers INTERFACE rosidl_runtime_cpp::rosidl_runtime_cpp)
  add_library(${pkg}__rosidl_generator_cpp INTERFACE)
  target_link_libraries(${pkg}__rosidl_generator_cpp INTERFACE ${pkg}__headers)
  install(TARGETS ${pkg}__headers ${pkg}__rosidl_generator_cpp EXPORT ${pkg}Targets)

  quibo_subsystem_library(rosidl_generator_c rosidl_generator_c
    MSG msg/flip.h.in msg/flip.hpp.in msg/rosidl_generator_c__visibility_control.h.in
    DETAIL msg/detail/flip__struct.h.in msg/detail/flip__struct.hpp.in
      msg/detail/flip__functions.h.in msg/detail/flip__type_support.h.in
      msg/detail/flip__traits.hpp.in msg/detail/flip__builder.hpp.in
    SOURCES msg/detail/flip__functions.c.in
    LINK rcutils::rcutils)
  set(target ${pkg}__rosidl_generator_c)
  target_link_libraries(${target} PUBLIC ${pkg}__headers)
  # Assertion reports name the source as "<pkg>/msg/detail/flip__functions.c", not its build path.
  target_compile_options(${target} PRIVATE
    "-fmacro-prefix-map=${QUIBO_EXPANDED_DIR}/rosidl_generator_c/src/=${pkg}/")
endfunction()
