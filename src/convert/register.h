// What the value-conversion subsystem adds to the module, in its fixed order.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// Every value type of the list: its meta-type, its converter, its typed constructor.
void registerValueTypes(py::module_ &module);
// "load_image" and "save_image": image files as arrays, through Qt's image I/O.
void registerImageFiles(py::module_ &module);

} // namespace oxa
