# Placeholder until the subsystem is built.
function(quibo_dispatch_cpp pkg)
endfunction()
