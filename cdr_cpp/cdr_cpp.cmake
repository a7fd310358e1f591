# Placeholder until the subsystem is built.
function(quibo_cdr_cpp pkg)
endfunction()
