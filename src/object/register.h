// What the object model gives the rest of the module at registration.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// Value conversion reaches Qt objects through the object model's functions (the wrapping
// rule, meta-object wrappers), which this hands it.
void registerObjectCrossing();

// The submodule "types" (entered in the interpreter's table of modules as <module>.types).
py::module_ typesSubmodule(py::module_ &module);

} // namespace oxa
