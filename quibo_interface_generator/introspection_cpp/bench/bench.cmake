# Benchmarks of the introspection type supports of a package.

set(QUIBO_INTROSPECTION_CPP_BENCH_DIR "${CMAKE_CURRENT_LIST_DIR}")

# quibo_introspection_cpp_benchmarks(): the getter of the C flavour, against the C++ one as the
# baseline.
function(quibo_introspection_cpp_benchmarks)
  set(pkg ${PROJECT_NAME})
  quibo_expand(sources "${QUIBO_INTROSPECTION_CPP_BENCH_DIR}"
    "${QUIBO_EXPANDED_DIR}/introspection_cpp/bench" bench_flip__type_support.cpp.in)
  quibo_add_benchmark(SOURCES ${sources}
    LINK ${pkg}__rosidl_typesupport_introspection_cpp ${pkg}__rosidl_typesupport_introspection_c)
endfunction()
