// "QMetaObject": what a Qt meta-object declares, read when it is handed to Python.
#pragma once

#include <pybind11/pybind11.h>

#include <QByteArray>
#include <QMetaObject>

#include <vector>

namespace oxa {

namespace py = pybind11;

// The meta-object of a QML object lives and dies with it, so the Python object keeps what
// it declares (and its super class's, as a "QMetaObject" of its own) instead of a pointer.
struct MetaObjectInfo {
    QByteArray className;
    std::vector<QByteArray> methods; // signatures of methods and slots, base classes first
    std::vector<QByteArray> signals;
    std::vector<QByteArray> properties;
    py::object superClass; // "QMetaObject" or None
};

// None for null.
py::object wrapMetaObject(const QMetaObject *meta);

} // namespace oxa
