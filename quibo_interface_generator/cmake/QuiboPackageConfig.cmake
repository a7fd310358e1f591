# Install rules that let other projects consume a package: its CMake package config, its
# package.xml and its entries in the ament resource index.

include(CMakePackageConfigHelpers)

set(QUIBO_PACKAGE_TEMPLATE_DIR "${CMAKE_CURRENT_LIST_DIR}/package")

# quibo_package_dependencies(<out-var> <target>...)
# Returns the CMake packages whose targets the given targets link, publicly or privately: an
# exported library names them, so its package config must find them first. Our own targets and
# generator expressions are skipped. Python3 counts only where it is linked publicly (its headers
# are then part of the interface); a private link is the loader's business alone.
function(quibo_package_dependencies out)
  set(packages)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
    if("Python3::Python" IN_LIST interface_links)
      list(APPEND packages Python3)
    endif()
    foreach(item IN LISTS links interface_links)
      if(item MATCHES "^\\$<" OR item MATCHES "-NOTFOUND$" OR item MATCHES "^Python3::")
        continue()
      elseif(item MATCHES "^([A-Za-z0-9_]+)::")
        list(APPEND packages ${CMAKE_MATCH_1})
      elseif(item STREQUAL "fastcdr")
        list(APPEND packages fastcdr)
      elseif(TARGET ${item} AND TARGET ${item}::${item})
        list(APPEND packages ${item})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  list(SORT packages)
  set(${out} "${packages}" PARENT_SCOPE)
endfunction()

# quibo_package_config(<pkg>)
# Installs, for the package's export set <pkg>Targets, share/<pkg>/cmake/<pkg>Config.cmake (with
# its version file), so that find_package(<pkg>) gives the imported targets <pkg>::<pkg>__<kind>
# and <pkg>::<pkg>__headers; share/<pkg>/package.xml; and the ament resource index entries
# "packages" and "rosidl_interfaces".
function(quibo_package_config pkg)
  quibo_package_variables(${pkg})
  get_property(libraries GLOBAL PROPERTY QUIBO_LIBRARIES_${pkg})
  set(targets ${libraries})
  if(TARGET ${pkg}__headers)
    list(PREPEND targets ${pkg}__headers)
  endif()
  quibo_package_dependencies(dependencies ${targets})

  # The libraries a C or C++ client links; the Python conversion library serves the Python binding.
  set(QUIBO_CONFIG_TARGETS)
  foreach(target IN LISTS targets)
    if(NOT target STREQUAL "${pkg}__rosidl_generator_py")
      list(APPEND QUIBO_CONFIG_TARGETS ${pkg}::${target})
    endif()
  endforeach()
  list(JOIN QUIBO_CONFIG_TARGETS " " QUIBO_CONFIG_TARGETS)
  set(QUIBO_CONFIG_FIND_DEPENDENCIES)
  set(QUIBO_PACKAGE_XML_DEPENDS)
  foreach(dependency IN LISTS dependencies)
    if(dependency STREQUAL "Python3")
      # The interpreter the libraries were built for, not whichever python3 comes first on PATH.
      string(APPEND QUIBO_CONFIG_FIND_DEPENDENCIES
        "if(NOT TARGET Python3::Python)\n"
        "  if(NOT DEFINED Python3_EXECUTABLE)\n"
        "    set(Python3_EXECUTABLE \"${Python3_EXECUTABLE}\")\n"
        "  endif()\n"
        "  find_dependency(Python3 COMPONENTS Interpreter Development)\n"
        "endif()\n")
      continue()
    endif()
    string(APPEND QUIBO_CONFIG_FIND_DEPENDENCIES "find_dependency(${dependency})\n")
    string(APPEND QUIBO_PACKAGE_XML_DEPENDS "  <depend>${dependency}</depend>\n")
  endforeach()
  if("${pkg}__rosidl_generator_py" IN_LIST libraries)
    string(APPEND QUIBO_PACKAGE_XML_DEPENDS "  <exec_depend>python3</exec_depend>\n")
  endif()

  set(out "${CMAKE_BINARY_DIR}/package/${pkg}")
  set(config_dir share/${pkg}/cmake)
  configure_file("${QUIBO_PACKAGE_TEMPLATE_DIR}/package-config.cmake.in"
    "${out}/${pkg}Config.cmake" @ONLY)
  write_basic_package_version_file("${out}/${pkg}ConfigVersion.cmake"
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  configure_file("${QUIBO_PACKAGE_TEMPLATE_DIR}/package.xml.in" "${out}/package.xml" @ONLY)
  file(WRITE "${out}/ament_index/packages/${pkg}" "")
  file(WRITE "${out}/ament_index/rosidl_interfaces/${pkg}" "msg/Flip.msg\n")

  install(EXPORT ${pkg}Targets NAMESPACE ${pkg}:: DESTINATION ${config_dir})
  install(FILES "${out}/${pkg}Config.cmake" "${out}/${pkg}ConfigVersion.cmake"
    DESTINATION ${config_dir})
  install(FILES "${out}/package.xml" DESTINATION share/${pkg})
  install(DIRECTORY "${out}/ament_index/" DESTINATION share/ament_index/resource_index)
endfunction()
