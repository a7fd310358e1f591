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
