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

# The type-support dependencies that Debian does not package. AUTO takes each from an installed
# package where find_package() finds one and builds ours (deps/) for the rest; BUNDLED always builds
# ours; SYSTEM never does, and a missing one is an error. Listed so that each comes after the ones
# it builds on. QUIBO_BUNDLED_TYPESUPPORT_DEPS names those that deps/ is to build.
set(QUIBO_TYPESUPPORT_DEPS AUTO CACHE STRING "Where the type-support dependencies come from: AUTO, BUNDLED or SYSTEM")
set_property(CACHE QUIBO_TYPESUPPORT_DEPS PROPERTY STRINGS AUTO BUNDLED SYSTEM)
set(QUIBO_TYPESUPPORT_DEP_NAMES
  rosidl_typesupport_fastrtps_cpp rosidl_typesupport_fastrtps_c
  rosidl_typesupport_introspection_c rosidl_typesupport_introspection_cpp rosidl_typesupport_cpp)
set(QUIBO_BUNDLED_TYPESUPPORT_DEPS)
foreach(_quibo_dep IN LISTS QUIBO_TYPESUPPORT_DEP_NAMES)
  if(QUIBO_TYPESUPPORT_DEPS STREQUAL "BUNDLED")
    list(APPEND QUIBO_BUNDLED_TYPESUPPORT_DEPS ${_quibo_dep})
  elseif(QUIBO_TYPESUPPORT_DEPS STREQUAL "SYSTEM")
    find_package(${_quibo_dep} REQUIRED)
    if(NOT TARGET ${_quibo_dep}::${_quibo_dep})
      message(FATAL_ERROR "${_quibo_dep} was found but defines no target ${_quibo_dep}::${_quibo_dep}")
    endif()
  elseif(QUIBO_TYPESUPPORT_DEPS STREQUAL "AUTO")
    find_package(${_quibo_dep} QUIET)
    if(NOT ${_quibo_dep}_FOUND OR NOT TARGET ${_quibo_dep}::${_quibo_dep})
      list(APPEND QUIBO_BUNDLED_TYPESUPPORT_DEPS ${_quibo_dep})
    endif()
  else()
    message(FATAL_ERROR "QUIBO_TYPESUPPORT_DEPS is '${QUIBO_TYPESUPPORT_DEPS}', not AUTO, BUNDLED or SYSTEM")
  endif()
endforeach()
message(STATUS "Type-support dependencies built here: ${QUIBO_BUNDLED_TYPESUPPORT_DEPS}")
