// JavaScript Promises for Python's awaitables: what QML gets from a Python method that answers
// later (a coroutine, a future, a concurrent.futures.Future).
#pragma once

#include <pybind11/pybind11.h>

#include <QJSValue>

class QObject;
class QQmlEngine;

namespace oxa {

namespace py = pybind11;

// A Promise of the engine, resolved with the awaitable's result (converted as a method's
// result is; a Python-owned Qt object in it is kept by holder) or rejected with an Error that
// tells its exception, on the application's thread, when the awaitable is done. A coroutine
// runs as a task on the Qt loop meanwhile. Needs the interpreter lock.
QJSValue promiseFor(QQmlEngine *engine, QObject *holder, const py::object &awaitable);

// The engine that shows a Qt object to JavaScript: the one that made it, else the one that
// wrapped it for JavaScript (a context property's); null when none did.
QQmlEngine *engineShowing(QObject *object);

} // namespace oxa
