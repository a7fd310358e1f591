# Makes quibo_interface_package() available to the package that finds quibo_interface_generator.

# The ROS 2 CMake code and the Python conversion library need the system interpreter with its
# shared runtime library and Debian's Python modules; another python3 first on PATH (a pyenv shim,
# say) lacks them. Set before ament_cmake looks for an interpreter.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "Python interpreter with a shared runtime")
endif()
find_package(ament_cmake REQUIRED)
find_package(ament_cmake_python REQUIRED)

include("${quibo_interface_generator_DIR}/QuiboInterfacePackage.cmake")
