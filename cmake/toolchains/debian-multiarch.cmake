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

# What a Debian multiarch cross build needs besides the compilers, for the target triplet in
# CMAKE_LIBRARY_ARCHITECTURE.

# Programs (the Python interpreter, readelf) are the build machine's; libraries, headers and
# packages the target's, from its multiarch folders.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config, which package configs consult (FindOpenSSL for Fast DDS), reads the target's .pc
# files only; the build machine's would point the search at its own libraries.
set(ENV{PKG_CONFIG_LIBDIR}
  "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:/usr/share/pkgconfig")

# The build machine's interpreter runs the build's scripts (ament, the binary-interface checks);
# FindPython3 takes the target's headers and libpython from the target's configuration tool,
# /usr/bin/<triplet>-python3.X-config (libpython3-dev:<arch>), as it does when cross-compiling.
set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The build machine's Python interpreter")
