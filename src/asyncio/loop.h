// asyncio on Qt's event loop (QtEventLoop, run), and the coroutines that Qt starts: handlers
// that are coroutine functions, signals awaited, and QML's calls answered later.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// Defines QtEventLoop, run and their helpers in the module; after QSocketNotifier, QTimer,
// the application classes and types.Signal.
void registerAsyncio(py::module_ &module);

// One of the helpers written in Python (defined by registerAsyncio).
py::object asyncioHelper(const char *name);

// Takes the result of a handler Qt called (a new reference): a coroutine runs as a task on
// the Qt loop, reporting its error when it fails; anything else is dropped. Throws
// py::error_already_set when the task cannot start. Needs the interpreter lock.
inline void finishHandler(PyObject *result) {
    if (!PyCoro_CheckExact(result)) {
        Py_DECREF(result);
        return;
    }
    const py::object coroutine = py::reinterpret_steal<py::object>(result);
    asyncioHelper("_start_handler")(coroutine);
}

// Whether a result is something to wait for: a coroutine, a future or any other awaitable,
// or a concurrent.futures.Future.
bool isAwaitable(PyObject *value);

} // namespace oxa
