# Placeholder until the subsystem is built.
function(quibo_introspection_cpp pkg)
endfunction()
