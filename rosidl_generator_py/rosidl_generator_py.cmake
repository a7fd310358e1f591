# Placeholder until the subsystem is built.
function(quibo_rosidl_generator_py pkg)
endfunction()
