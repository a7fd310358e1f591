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

# The C++ type support dispatch library of a package: the map of its C++ type supports.

# quibo_dispatch_cpp(): the target <pkg>__rosidl_typesupport_cpp and its getter header. It links
# only the dispatch dependency; the libraries its map names are loaded by the dispatch.
function(quibo_dispatch_cpp)
  quibo_subsystem_library(dispatch_cpp rosidl_typesupport_cpp
    DETAIL flip__rosidl_typesupport_cpp.hpp.in
    SOURCES flip__type_support.cpp.in
    LINK rosidl_typesupport_cpp::rosidl_typesupport_cpp)
  target_link_libraries(${PROJECT_NAME}__rosidl_typesupport_cpp PUBLIC ${PROJECT_NAME}__headers)
endfunction()
