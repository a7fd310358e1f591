# Finds the platform dependencies that every package needs.

# The ROS 2 CMake configs and the Python conversion library need the system interpreter with its
# shared runtime library; another python3 first on PATH (a pyenv shim, say) lacks both.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "Python interpreter with a shared runtime")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter Development)

find_package(rcutils REQUIRED)
find_package(rosidl_runtime_c REQUIRED)
find_package(rosidl_runtime_cpp REQUIRED)
find_package(rosidl_typesupport_interface REQUIRED)
find_package(fastcdr 1 REQUIRED)

# Where Python packages go under the install prefix: the folder that the system interpreter reads
# for a prefix such as /usr/local.
set(QUIBO_PYTHON_INSTALL_DIR "lib/python${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}/dist-packages"
  CACHE STRING "Install folder of the Python packages, relative to the prefix")
