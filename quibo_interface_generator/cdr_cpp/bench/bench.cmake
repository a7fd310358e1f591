# Benchmarks of the CDR type supports of a package, both flavours.

set(QUIBO_CDR_CPP_BENCH_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_cdr_cpp_benchmarks(): writing and reading a Flip through each flavour's callbacks against
# writing and reading one octet with the stream's own operator.
function(quibo_cdr_cpp_benchmarks)
  set(pkg ${PROJECT_NAME})
  quibo_expand(sources "${QUIBO_CDR_CPP_BENCH_DIR}" "${QUIBO_EXPANDED_DIR}/cdr_cpp/bench"
    bench_flip__type_support.cpp.in)
  quibo_add_benchmark(SOURCES ${sources}
    LINK ${pkg}__rosidl_typesupport_fastrtps_c ${pkg}__rosidl_typesupport_fastrtps_cpp fastcdr)
endfunction()
