// The signatures help() shows of the module's functions, in Python's words.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// Rewrites the signature lines the binding library wrote into the docstrings of every function
// and method of the module and its submodule "types": no C++ names ("oxa::ConnectionHandle"
// becomes the Python class bound to it, a self of no named type its class, "handle" and
// "object" (a value of any type) "Any"). Run once every class is registered.
void tidySignatures(py::module_ &module);

} // namespace oxa
