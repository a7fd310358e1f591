# Tests of the demo: the road end to end for each package and transport, and how it fails.

quibo_add_test(test_demo_road SOURCES "${CMAKE_CURRENT_LIST_DIR}/road_test.cpp"
  # The build tree's Python packages; the interpreter keeps memory until exit, which is no leak.
  ENVIRONMENT "PYTHONPATH=${QUIBO_GENERATOR_PY_OUT}" "ASAN_OPTIONS=detect_leaks=0")
target_compile_definitions(test_demo_road PRIVATE QUIBO_DEMO_BIN="${bin_dir}")
add_dependencies(test_demo_road quibo_flip_publisher quibo_flip_subscriber)
set_tests_properties(test_demo_road PROPERTIES TIMEOUT 300)
