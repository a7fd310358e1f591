# Benchmarks of the Python conversion functions of a package.

set(QUIBO_GENERATOR_PY_BENCH_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_rosidl_generator_py_benchmarks(<pkg>): each conversion against the bare Python operation it
# wraps, constructing Flip for convert_to_py and an isinstance check for convert_from_py.
function(quibo_rosidl_generator_py_benchmarks pkg)
  quibo_expand(sources ${pkg} "${QUIBO_GENERATOR_PY_BENCH_DIR}"
    "${CMAKE_BINARY_DIR}/rosidl_generator_py_bench/${pkg}" bench_flip_s.cpp.in)
  quibo_add_benchmark(SOURCES ${sources} LINK ${pkg}__rosidl_generator_py ${pkg}__headers
    quibo_embedded_python)
endfunction()
