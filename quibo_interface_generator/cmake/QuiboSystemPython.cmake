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

# The interpreter of every package: the ROS 2 CMake code and the Python pieces need the system
# interpreter with its headers, its shared runtime library (for the programs that embed it) and
# Debian's Python modules; another python3 first on PATH (a pyenv shim or a venv, say) lacks
# them. Included before ament_cmake looks for an interpreter; an interpreter given on the command
# line wins.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "Python interpreter with a shared runtime")
endif()
