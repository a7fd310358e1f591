# Instantiates every selected subsystem for one package.

include(QuiboPackageConfig)

# quibo_package(<pkg>): calls quibo_<subsystem>(<pkg>) for each subsystem the package carries.
function(quibo_package pkg)
  foreach(subsystem IN LISTS QUIBO_SUBSYSTEMS)
    if(subsystem STREQUAL "dispatch_cpp" AND NOT pkg IN_LIST QUIBO_DISPATCH_PACKAGES)
      continue()
    endif()
    cmake_language(CALL quibo_${subsystem} ${pkg})
  endforeach()
  install(FILES "${PROJECT_SOURCE_DIR}/${pkg}/msg/Flip.msg" DESTINATION share/${pkg}/msg)
  quibo_package_config(${pkg})
endfunction()
