# Tests of the demo: the road end to end for each package and transport, and how it fails.

# Not under the thread sanitizer: Debian's libfastrtps is not built for it, and its timed mutexes
# and shared-memory transport raise reports inside the library on every run.
quibo_add_test(test_demo_road SOURCES "${CMAKE_CURRENT_LIST_DIR}/road_test.cpp"
  LABELS no_tsan
  # The build tree's Python packages. For the address sanitizer: the interpreter keeps memory
  # until exit, which is no leak, and Debian's libfastrtps deletes its statistics readers
  # through a base of another size, a fault of that library which would end every run.
  ENVIRONMENT "PYTHONPATH=${QUIBO_GENERATOR_PY_OUT}" "LD_LIBRARY_PATH=${QUIBO_DEMO_LOAD_PATH}"
    "ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0")
target_compile_definitions(test_demo_road PRIVATE QUIBO_DEMO_BIN="${bin_dir}")
add_dependencies(test_demo_road quibo_flip_publisher quibo_flip_subscriber
  quibo_flip_cyclone_publisher quibo_flip_cyclone_subscriber)
set_tests_properties(test_demo_road PROPERTIES TIMEOUT 300)
