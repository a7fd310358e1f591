# Benchmarks of the CDR type supports of a package, both flavours.

set(QUIBO_CDR_CPP_BENCH_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_cdr_cpp_benchmarks(<pkg>): writing and reading a Flip through each flavour's callbacks
# against writing and reading one octet with the stream's own operator; needs the C flavour too.
function(quibo_cdr_cpp_benchmarks pkg)
  if(NOT TARGET ${pkg}__rosidl_typesupport_fastrtps_c)
    return()
  endif()
  quibo_expand(sources ${pkg} "${QUIBO_CDR_CPP_BENCH_DIR}" "${CMAKE_BINARY_DIR}/cdr_cpp/bench/${pkg}"
    bench_flip__type_support.cpp.in)
  quibo_add_benchmark(SOURCES ${sources}
    LINK ${pkg}__rosidl_typesupport_fastrtps_c ${pkg}__rosidl_typesupport_fastrtps_cpp fastcdr)
endfunction()
