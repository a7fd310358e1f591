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

# Tests of the C++ type support dispatch library of a package.

set(QUIBO_DISPATCH_CPP_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_dispatch_cpp_tests(): the binary-interface check, the lookups, the road from the C++ class
# to the C structure, a C++ client of flip.hpp, and the cache of a repeated lookup.
function(quibo_dispatch_cpp_tests)
  set(pkg ${PROJECT_NAME})
  set(target ${pkg}__rosidl_typesupport_cpp)
  # The template specialisation as readelf demangles it, return type included.
  set(template_getter "rosidl_message_type_support_t const* rosidl_typesupport_cpp::")
  string(APPEND template_getter
    "get_message_type_support_handle<${pkg}::msg::Flip_<std::allocator<void> > >()")
  quibo_abi_test(dispatch_cpp.abi ${target}
    EXPORTS "${template_getter}"
      rosidl_typesupport_cpp__get_message_type_support_handle__${pkg}__msg__Flip
    NEEDED librosidl_typesupport_cpp.so)

  set(cdr_cpp ${pkg}__rosidl_typesupport_fastrtps_cpp)
  set(introspection_cpp ${pkg}__rosidl_typesupport_introspection_cpp)
  set(test_dir "${QUIBO_EXPANDED_DIR}/dispatch_cpp/test")
  quibo_expand(sources "${QUIBO_DISPATCH_CPP_TEST_DIR}" "${test_dir}"
    test_flip__type_support.cpp.in)
  set(test dispatch_cpp.type_support)
  # The test does not link the libraries that the map names: the dispatch must find them itself.
  # It compares the handles that the dispatch returns with those of the build tree's files, so
  # those files must be the ones that the loader finds.
  quibo_add_test(${test}
    SOURCES ${sources}
    LINK ${target} ${pkg}__rosidl_typesupport_fastrtps_c
      rosidl_typesupport_cpp::rosidl_typesupport_cpp
      rosidl_typesupport_fastrtps_cpp::rosidl_typesupport_fastrtps_cpp
      rcutils::rcutils fastcdr ${CMAKE_DL_LIBS}
    BUILD_TREE_LIBRARIES)
  add_dependencies(${test} ${cdr_cpp} ${introspection_cpp})
  target_include_directories(${test} PRIVATE "${QUIBO_SHARED_SOURCES_DIR}/test")
  target_compile_definitions(${test} PRIVATE
    "CDR_CPP_LIBRARY=\"$<TARGET_FILE:${cdr_cpp}>\""
    "INTROSPECTION_CPP_LIBRARY=\"$<TARGET_FILE:${introspection_cpp}>\"")

  quibo_expand(sources "${QUIBO_DISPATCH_CPP_TEST_DIR}" "${test_dir}"
    test_flip__cpp_client.cpp.in)
  # Of the package's libraries only the dispatch, as a ROS 2 node links it; the layer's packages
  # give the record types that it reads.
  set(test dispatch_cpp.cpp_client)
  quibo_add_test(${test}
    SOURCES ${sources}
    LINK ${target} rosidl_typesupport_fastrtps_cpp::rosidl_typesupport_fastrtps_cpp
      rosidl_typesupport_introspection_cpp::rosidl_typesupport_introspection_cpp ${CMAKE_DL_LIBS})
  add_dependencies(${test} ${cdr_cpp} ${introspection_cpp})

  quibo_expand(sources "${QUIBO_DISPATCH_CPP_TEST_DIR}" "${test_dir}"
    test_flip__lookup_cache.cpp.in)
  set(test dispatch_cpp.lookup_cache)
  quibo_add_test(${test}
    SOURCES ${sources}
    LINK ${target} rosidl_typesupport_cpp::rosidl_typesupport_cpp rcutils::rcutils ${CMAKE_DL_LIBS})
  add_dependencies(${test} ${cdr_cpp} ${introspection_cpp})
  # Exports the test's counting dlopen, so that the dispatch's calls reach it.
  set_target_properties(${test} PROPERTIES ENABLE_EXPORTS ON)
endfunction()
