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

# Cross build for 64-bit ARM Linux (Debian arm64) with Debian's cross compilers and the :arm64
# builds of the libraries; the tests run under qemu's user mode.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The multiarch folders of the target: /usr/lib/aarch64-linux-gnu and its CMake package configs.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# No -L: the programs then load the target's own loader and C library (libc6:arm64) from the
# multiarch folders; the cross toolchain's copies under /usr/aarch64-linux-gnu hang threaded ones.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

include("${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake")
