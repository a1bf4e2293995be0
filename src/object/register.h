// What the object-model subsystem adds to the module, in its fixed order.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// The submodule "types" with "Method", "Signal" and "SignalConnection"; then "QMetaObject"
// and "QObject".
void registerObject(py::module_ &module);

void registerMethodAndSignalClasses(py::module_ &types);
void registerQObject(py::module_ &module);

} // namespace oxa
