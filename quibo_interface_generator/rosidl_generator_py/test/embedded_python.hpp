// Copyright 2026 quibo maintainers
//
// Licensed under the Apache License, Version 2.0 (the "License");
// you may not use this file except in compliance with the License.
// You may obtain a copy of the License at
//
//     http://www.apache.org/licenses/LICENSE-2.0
//
// Unless required by applicable law or agreed to in writing, software
// distributed under the License is distributed on an "AS IS" BASIS,
// WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
// See the License for the specific language governing permissions and
// limitations under the License.

// Starts the embedded interpreter that the tests and benchmarks of the Python conversion use.
#ifndef EMBEDDED_PYTHON_HPP_
#define EMBEDDED_PYTHON_HPP_

#ifndef PY_SSIZE_T_CLEAN
#define PY_SSIZE_T_CLEAN
#endif
#include <Python.h>

#include <string>

namespace quibo_python
{

// Starts the interpreter once per process, isolated from the environment's Python variables, with
// package_dir first on sys.path. The calling thread then holds the global lock.
// Returns whether the interpreter runs.
inline bool start(const char * package_dir)
{
  if (Py_IsInitialized()) {
    return true;
  }
  PyConfig config;
  PyConfig_InitIsolatedConfig(&config);
  const PyStatus status = Py_InitializeFromConfig(&config);
  PyConfig_Clear(&config);
  if (PyStatus_Exception(status)) {
    return false;
  }
  PyObject * path = PySys_GetObject("path");  // borrowed
  PyObject * dir = PyUnicode_FromString(package_dir);
  const bool ok = path != nullptr && dir != nullptr && PyList_Insert(path, 0, dir) == 0;
  Py_XDECREF(dir);
  return ok;
}

// Runs code (start: Py_eval_input or Py_file_input) with globals as its namespace; the result as
// a new reference, or null after printing the error.
inline PyObject * run(PyObject * globals, const std::string & code, int start)
{
  PyObject * result = PyRun_String(code.c_str(), start, globals, globals);
  if (result == nullptr) {
    PyErr_Print();
  }
  return result;
}

// A new namespace for code run by run(), with the builtins and the module name given.
inline PyObject * new_namespace(const char * name)
{
  PyObject * globals = PyDict_New();
  PyObject * text = PyUnicode_FromString(name);
  if (globals == nullptr || text == nullptr ||
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins()) != 0 ||
    PyDict_SetItemString(globals, "__name__", text) != 0)
  {
    Py_CLEAR(globals);
  }
  Py_XDECREF(text);
  return globals;
}

}  // namespace quibo_python

#endif  // EMBEDDED_PYTHON_HPP_
