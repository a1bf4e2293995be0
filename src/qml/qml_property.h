// "QQmlProperty": one property of one object, as QML hands it to a property value source.
#pragma once

#include <pybind11/pybind11.h>

#include <QQmlProperty>

namespace oxa {

namespace py = pybind11;

// The Python form of the property (oxa_.QQmlProperty). Needs the interpreter lock.
py::object wrapQmlProperty(const QQmlProperty &property);

} // namespace oxa
