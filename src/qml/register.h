// What the QML application subsystem adds to the module: Python data and objects for QML,
// list models, contexts, application engines and windows, QML errors and messages as
// Python data, and the Qt enumerations of the module's classes.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// Everything below, after the hosting classes exist.
void registerQml(py::module_ &module);

void registerApplicationEngine(
    py::module_ &module); // QQmlContext, QQuickWindow, QQmlApplicationEngine
void registerMessageHandler(py::module_ &module); // set_message_handler
void registerEnums(py::module_ &module);          // enumerations of the registered classes

} // namespace oxa
