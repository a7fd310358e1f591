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

# The fuzzer of the Python conversion functions of a package.

set(QUIBO_GENERATOR_PY_FUZZ_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_rosidl_generator_py_fuzzer(): the fuzzer rosidl_generator_py.fuzz over both conversions
# in an embedded interpreter, with a bounded run of 50000 executions as a test.
function(quibo_rosidl_generator_py_fuzzer)
  set(pkg ${PROJECT_NAME})
  quibo_add_fuzzer(rosidl_generator_py "${QUIBO_GENERATOR_PY_FUZZ_DIR}" RUNS 50000
    LINK ${pkg}__rosidl_generator_py ${pkg}__headers quibo_embedded_python)
endfunction()
