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
