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

// One level of a nested conversion: cyclic or very deep structures (in JavaScript or in
// Python) end in RecursionError instead of exhausting the stack.
class RecursionGuard {
public:
    RecursionGuard() {
        if (Py_EnterRecursiveCall(" while converting a JavaScript value"))
            throw py::error_already_set();
    }
    ~RecursionGuard() { Py_LeaveRecursiveCall(); }
    RecursionGuard(const RecursionGuard &) = delete;
    RecursionGuard &operator=(const RecursionGuard &) = delete;
};

} // namespace oxa
