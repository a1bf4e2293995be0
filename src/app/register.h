// What the application and QML hosting subsystem adds to the module.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// "QCoreApplication", "QGuiApplication", "QApplication", "QTimer" (after "QObject").
void registerApplication(py::module_ &module);
// "QQuickStyle", "QQuickView", "QQmlEngine", "QQuickItem", "QQuickPaintedItem".
void registerHosting(py::module_ &module);
// find_all_children on "QObject"; child_items, mapping and the like on "QQuickItem".
void registerItemTree(py::module_ &module);

} // namespace oxa
