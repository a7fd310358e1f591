# Placeholder until the subsystem is built.
function(quibo_cdr_c pkg)
endfunction()
