# Benchmarks of the C message library of a package.

set(QUIBO_GENERATOR_C_BENCH_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_rosidl_generator_c_benchmarks(): the sequence functions against the C library on the same
# bytes.
function(quibo_rosidl_generator_c_benchmarks)
  quibo_expand(sources "${QUIBO_GENERATOR_C_BENCH_DIR}"
    "${QUIBO_EXPANDED_DIR}/rosidl_generator_c/bench" bench_flip__functions.cpp.in)
  quibo_add_benchmark(SOURCES ${sources} LINK ${PROJECT_NAME}__rosidl_generator_c)
endfunction()
