// Lists of strings from Python sequences, and JavaScript values from QML as plain Python data.
#pragma once

#include <pybind11/pybind11.h>

#include <QJSValue>
#include <QList>
#include <QString>

namespace oxa {

namespace py = pybind11;

// Every item must be a str; a non-sequence or another item raises the interpreter's TypeError.
QList<QString> readStringList(py::handle sequence);

// null -> None, numbers -> float, bools, strings, dates -> datetime, arrays -> list,
// variants by fromVariant, QObjects -> wrappers, meta-objects, objects -> dict; recursively.
// undefined anywhere raises ValueError "Unsupported QJSValue".
py::object jsValueToPython(const QJSValue &value);

} // namespace oxa
