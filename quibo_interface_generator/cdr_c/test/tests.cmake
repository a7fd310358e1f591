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

# Tests of the C CDR type support of a package; its behaviour is tested beside the C++ flavour's.

# quibo_cdr_c_tests(): the binary-interface check of the library.
function(quibo_cdr_c_tests)
  set(pkg ${PROJECT_NAME})
  quibo_abi_test(cdr_c.abi ${pkg}__rosidl_typesupport_fastrtps_c
    EXPORTS rosidl_typesupport_fastrtps_c__get_message_type_support_handle__${pkg}__msg__Flip
      get_serialized_size_${pkg}__msg__Flip max_serialized_size_${pkg}__msg__Flip
    NEEDED librosidl_typesupport_fastrtps_c.so librosidl_runtime_c.so libfastcdr.so)
endfunction()
