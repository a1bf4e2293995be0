// What the QML application subsystem adds to the module besides its classes (src/bind/):
// oxa_.js, set_message_handler, the stand-ins of Python objects, and the Qt enumerations of the
// module's classes.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

void registerJs(py::module_ &module);             // js(value)
void registerMessageHandler(py::module_ &module); // set_message_handler
void registerObjectMaps();                         // stand-ins of Python objects for QML
void registerEnums(py::module_ &module);           // enumerations of the registered classes

} // namespace oxa
