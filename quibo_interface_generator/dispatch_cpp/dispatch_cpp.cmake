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

set(QUIBO_DISPATCH_CPP_DIR "${CMAKE_CURRENT_LIST_DIR}")
include("${QUIBO_DISPATCH_CPP_DIR}/test/tests.cmake")
include("${QUIBO_DISPATCH_CPP_DIR}/fuzz/fuzz.cmake")

# quibo_dispatch_cpp(): the target <pkg>__rosidl_typesupport_cpp and its getter header. It links
# only the dispatch dependency; the libraries its map names are loaded by the dispatch.
function(quibo_dispatch_cpp)
  set(pkg ${PROJECT_NAME})
  set(out "${QUIBO_EXPANDED_DIR}/dispatch_cpp")
  quibo_public_headers("${QUIBO_DISPATCH_CPP_DIR}"
    DETAIL flip__rosidl_typesupport_cpp.hpp.in)
  quibo_expand(sources "${QUIBO_DISPATCH_CPP_DIR}" "${out}/src" flip__type_support.cpp.in)

  set(target ${pkg}__rosidl_typesupport_cpp)
  quibo_add_library(rosidl_typesupport_cpp
    SOURCES ${sources}
    LINK rosidl_typesupport_cpp::rosidl_typesupport_cpp)
  quibo_include_interface(${target} PUBLIC)
  target_link_libraries(${target} PUBLIC ${pkg}__headers)

  if(BUILD_TESTING)
    quibo_dispatch_cpp_tests()
  endif()
  if(QUIBO_BUILD_FUZZERS)
    quibo_dispatch_cpp_fuzzer()
  elseif(BUILD_TESTING)
    quibo_fuzzer_sources(fuzzer dispatch_cpp "${QUIBO_DISPATCH_CPP_FUZZ_DIR}")
  endif()
endfunction()
