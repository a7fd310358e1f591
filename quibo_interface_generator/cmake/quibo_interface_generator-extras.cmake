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

# Makes quibo_interface_package() available to the package that finds quibo_interface_generator.

include("${quibo_interface_generator_DIR}/QuiboSystemPython.cmake")
find_package(ament_cmake REQUIRED)
find_package(ament_cmake_python REQUIRED)

include("${quibo_interface_generator_DIR}/QuiboInterfacePackage.cmake")
