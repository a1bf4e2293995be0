// What the value-conversion subsystem adds to the module, in its fixed order.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// The class "Variant"; the meta-types "ObjectHolder" and "py::object" and the converter
// between them; the converters to the Qt value types; the typed constructor functions.
void registerConvert(py::module_ &module);

void registerVariantClass(py::module_ &module);
// Every value type of the list: its meta-type, its converter, its typed constructor.
void registerValueTypes(py::module_ &module);
// "load_image" and "save_image": image files as arrays, through Qt's image I/O.
void registerImageFiles(py::module_ &module);

} // namespace oxa
