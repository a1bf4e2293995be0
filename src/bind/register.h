// The Python classes of the module, one file each in this folder, each defined by one
// function. module.cpp calls them in the module's fixed order.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// Values.
void registerVariant(py::module_ &module);

// The submodule "types".
void registerSignal(py::module_ &types);
void registerSignalConnection(py::module_ &types);

// Qt objects.
void registerQMetaObject(py::module_ &module);
void registerQObject(py::module_ &module);
void registerQCoreApplication(py::module_ &module);
void registerQGuiApplication(py::module_ &module);
void registerQApplication(py::module_ &module);
void registerQTimer(py::module_ &module);
void registerQSocketNotifier(py::module_ &module);
void registerQFileSystemWatcher(py::module_ &module);
void registerQLibraryInfo(py::module_ &module);

// QML hosting.
void registerQQuickStyle(py::module_ &module);
void registerQIcon(py::module_ &module);
void registerQQuickView(py::module_ &module);
void registerQQmlEngine(py::module_ &module);
void registerQQuickItem(py::module_ &module);
void registerQQuickPaintedItem(py::module_ &module);

// Painting.
void registerPenStyle(py::module_ &module);
void registerBrushStyle(py::module_ &module);
void registerQBrush(py::module_ &module);
void registerQPen(py::module_ &module);
void registerQPainter(py::module_ &module);
void registerQPainterPath(py::module_ &module);

// Whole QML applications.
void registerQQmlError(py::module_ &module);
void registerJavaScriptError(py::module_ &module);
void registerQQmlContext(py::module_ &module);
void registerQQuickWindow(py::module_ &module);
void registerQQmlApplicationEngine(py::module_ &module);
void registerListModel(py::module_ &module);
void registerTableModel(py::module_ &module);
void registerQQmlComponent(py::module_ &module);

// Classes for QML written in Python.
void registerObject(py::module_ &module);
void registerItem(py::module_ &module);
void registerPaintedItem(py::module_ &module);
void registerProperty(py::module_ &module);
void registerSignalDeclaration(py::module_ &module);
void registerSlot(py::module_ &module);
void registerQQmlProperty(py::module_ &module);
void registerQmlTypeFunctions(py::module_ &module);

} // namespace oxa
