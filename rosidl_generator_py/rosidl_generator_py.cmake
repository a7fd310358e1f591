# The Python conversion library of a package and its Python message package.

set(QUIBO_GENERATOR_PY_DIR "${CMAKE_CURRENT_LIST_DIR}")
# Folder of the Python packages in the build tree; tests and benchmarks put it on sys.path.
set(QUIBO_GENERATOR_PY_OUT "${CMAKE_BINARY_DIR}/rosidl_generator_py")

# The embedded interpreter of the tests, benchmarks and fuzzers, with the folder above for sys.path.
if(QUIBO_BUILD_TESTS OR QUIBO_BUILD_BENCHMARKS OR QUIBO_BUILD_FUZZERS)
  add_library(quibo_embedded_python INTERFACE)
  target_include_directories(quibo_embedded_python INTERFACE "${QUIBO_GENERATOR_PY_DIR}/test")
  target_compile_definitions(quibo_embedded_python INTERFACE
    QUIBO_PYTHON_DIR="${QUIBO_GENERATOR_PY_OUT}")
  target_link_libraries(quibo_embedded_python INTERFACE Python3::Python)
endif()
include("${QUIBO_GENERATOR_PY_DIR}/test/tests.cmake")
include("${QUIBO_GENERATOR_PY_DIR}/bench/bench.cmake")

# quibo_rosidl_generator_py(<pkg>): the target <pkg>__rosidl_generator_py and the Python package
# <pkg> (with <pkg>.msg.Flip), installed under QUIBO_PYTHON_INSTALL_DIR.
function(quibo_rosidl_generator_py pkg)
  # The class name that the conversion accepts, and the length over which it compares.
  set(QUIBO_PY_FULL_NAME "${pkg}.msg._flip.Flip")
  string(LENGTH "${QUIBO_PY_FULL_NAME}" QUIBO_PY_FULL_NAME_LENGTH)

  set(out "${QUIBO_GENERATOR_PY_OUT}/${pkg}")
  quibo_expand(package ${pkg} "${QUIBO_GENERATOR_PY_DIR}/package" "${out}" __init__.py.in)
  quibo_expand(modules ${pkg} "${QUIBO_GENERATOR_PY_DIR}/package" "${out}"
    msg/__init__.py.in msg/_flip.py.in)
  quibo_expand(sources ${pkg} "${QUIBO_GENERATOR_PY_DIR}/package" "${out}"
    msg/_flip_s.h.in msg/_flip_s.c.in)

  set(target ${pkg}__rosidl_generator_py)
  # Only the layout of the C structure is needed (from the headers), not the C message library.
  quibo_add_library(${pkg} rosidl_generator_py SOURCES ${sources}
    LINK ${pkg}__headers)
  # Public: the header that declares the functions includes Python.h.
  target_link_libraries(${target} PUBLIC Python3::Python)
  # <pkg>/msg/_flip_s.h declares the two functions, for the tests and benchmarks.
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${QUIBO_GENERATOR_PY_OUT}>)
  install(FILES ${package} DESTINATION ${QUIBO_PYTHON_INSTALL_DIR}/${pkg})
  install(FILES ${modules} DESTINATION ${QUIBO_PYTHON_INSTALL_DIR}/${pkg}/msg)

  if(QUIBO_BUILD_TESTS)
    quibo_rosidl_generator_py_tests(${pkg})
  endif()
  if(QUIBO_BUILD_BENCHMARKS)
    quibo_rosidl_generator_py_benchmarks(${pkg})
  endif()
endfunction()
