/*
 * Keeps, per thread, a stack of PythonCall records linked through outer_ and a count of open
 * callbacks, plus one process-wide reason to end the event loop. A failing callback goes to
 * callbackFailed, which parks the error with the innermost carrying call, ends the loop for
 * KeyboardInterrupt or SystemExit, or reports it through sys.excepthook. raiseCarried, run after
 * the Qt code returns, raises a pending loop end first and then the parked error; a PythonCall
 * destroyed with an error still parked ends the loop or reports it instead.
 */
#include "runtime/errors.h"
#include "runtime/thread_state.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace oxa {

namespace {
// Top of this thread's PythonCall stack; each call keeps the one below in outer_, so calls must be
// destroyed in the reverse order of their making.
OXA_FAST_THREAD_LOCAL PythonCall *innermostCall = nullptr;
OXA_FAST_THREAD_LOCAL int callbackDepth = 0;
} // namespace

CallbackScope::CallbackScope() noexcept {
    ++callbackDepth;
}
CallbackScope::~CallbackScope() {
    --callbackDepth;
}
bool insideCallback() noexcept {
    return callbackDepth > 0;
}

// The bare throw rethrows the exception being handled, and each catch maps it to a Python error:
// pybind11's own types keep theirs, standard errors take the nearest builtin (out_of_range becomes
// IndexError). The std types must stay above std::exception, which would otherwise take them all.
void setErrorFromException() noexcept {
    try {
        throw;
    } catch (py::error_already_set &e) {
        e.restore();
    } catch (py::builtin_exception &e) {
        e.set_error();
    } catch (const std::bad_alloc &) {
        PyErr_NoMemory();
    } catch (const std::invalid_argument &e) {
        PyErr_SetString(PyExc_ValueError, e.what());
    } catch (const std::domain_error &e) {
        PyErr_SetString(PyExc_ValueError, e.what());
    } catch (const std::length_error &e) {
        PyErr_SetString(PyExc_ValueError, e.what());
    } catch (const std::out_of_range &e) {
        PyErr_SetString(PyExc_IndexError, e.what());
    } catch (const std::overflow_error &e) {
        PyErr_SetString(PyExc_OverflowError, e.what());
    } catch (const std::exception &e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "Unknown internal error occurred");
    }
}

// The stored __init__ ignores its arguments and always throws, so any call of the class raises
// TypeError.
void refuseConstruction(py::handle cls, const char *name) {
    const std::string message = std::string(name) + ": No constructor defined!";
    cls.attr("__init__") =
        py::cpp_function([message](py::handle, const py::args &,
                                   const py::kwargs &) -> void { throw py::type_error(message); },
                         py::name("__init__"), py::is_method(cls));
}

// Normalizes so the hook receives an exception instance with its traceback attached; a hook that
// itself fails is reported as unraisable. Both branches drop the three fetched references, leaving
// no error set.
void reportPendingError() noexcept {
    PyObject *type, *value, *trace;
    PyErr_Fetch(&type, &value, &trace);
    if (!type) return;
    PyErr_NormalizeException(&type, &value, &trace);
    if (trace && value) PyException_SetTraceback(value, trace);
    PyObject *hook = PySys_GetObject("excepthook"); // borrowed
    if (hook && hook != Py_None) {
        PyObject *result = PyObject_CallFunctionObjArgs(hook, type, value ? value : Py_None,
                                                        trace ? trace : Py_None, nullptr);
        if (result) {
            Py_DECREF(result);
        } else {
            PyErr_WriteUnraisable(hook);
        }
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(trace);
    } else {
        PyErr_Display(type, value, trace);
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(trace);
    }
}

namespace {

// Why the event loop was ended; guarded by the interpreter lock. `pending` is also read by
// the request to end the loop, which runs on the application's thread without the lock.
struct LoopEnd {
    PyObject *type = nullptr;
    PyObject *value = nullptr;
    PyObject *trace = nullptr;
    std::atomic<bool> pending{false};
} loopEnd;

bool endsLoop(PyObject *type) {
    return PyErr_GivenExceptionMatches(type, PyExc_KeyboardInterrupt) ||
           PyErr_GivenExceptionMatches(type, PyExc_SystemExit);
}

bool onApplicationThread() {
    QCoreApplication *application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

void fetchNormalized(PyObject *&type, PyObject *&value, PyObject *&trace) {
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    if (trace && value) PyException_SetTraceback(value, trace);
}

} // namespace

// Serials only rise on this thread, so a serial names one call even when a later call reuses the
// same stack address.
PythonCall::PythonCall(Mode mode) : mode_(mode), outer_(innermostCall) {
    thread_local quint64 serials = 0; // carryingCall's numbers are compared on one thread only
    serial_ = ++serials;
    innermostCall = this;
}

quint64 carryingCall() noexcept {
    const PythonCall *call = innermostCall;
    return call && call->mode_ == PythonCall::Carry ? call->serial_ : 0;
}

// The error already pending on this path is set aside, so that reporting the parked one neither
// replaces nor clears it, and is restored afterwards.
PythonCall::~PythonCall() {
    innermostCall = outer_;
    if (type_) {
        // Left behind by a call that failed in another way first: do not lose it.
        PyObject *pending_type, *pending_value, *pending_trace;
        PyErr_Fetch(&pending_type, &pending_value, &pending_trace);
        const bool ends = endsLoop(type_);
        PyErr_Restore(type_, value_, trace_);
        if (ends) {
            endLoop();
        } else {
            reportPendingError();
        }
        PyErr_Restore(pending_type, pending_value, pending_trace);
    }
}

void PythonCall::raiseCarried() {
    raiseLoopEnd();
    if (!type_) return;
    PyErr_Restore(type_, value_, trace_);
    type_ = value_ = trace_ = nullptr;
    throw py::error_already_set();
}

void callbackFailed() noexcept {
    PythonCall *call = innermostCall;
    // Only the first failure is parked; a second one under the same call falls through to ending
    // the loop or being reported.
    if (call && call->mode_ == PythonCall::Carry && !call->type_) {
        fetchNormalized(call->type_, call->value_, call->trace_);
        return;
    }
    PyObject *type = PyErr_Occurred();
    if (type && endsLoop(type)) {
        endLoop();
        return;
    }
    reportPendingError();
}

void endLoop() noexcept {
    // A second reason is dropped, but the exit is still requested below.
    if (loopEnd.type) {
        PyErr_Clear(); // already ending: a second interrupt adds nothing
    } else {
        fetchNormalized(loopEnd.type, loopEnd.value, loopEnd.trace);
        loopEnd.pending.store(true);
    }
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) return;
    if (onApplicationThread()) {
        QCoreApplication::exit(0); // every loop of this thread, nested ones too
    } else {
        // Raised meanwhile by a call outside the loop, the request must not end the next loop.
        QMetaObject::invokeMethod(
            application,
            [] {
                if (loopEnd.pending.load()) QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
}

void raiseLoopEnd() {
    // Off the application's thread the reason stays, for that thread's next call into Qt or its
    // exec to raise.
    if (!loopEnd.type || !onApplicationThread()) return;
    loopEnd.pending.store(false);
    PyErr_Restore(std::exchange(loopEnd.type, nullptr), std::exchange(loopEnd.value, nullptr),
                  std::exchange(loopEnd.trace, nullptr));
    throw py::error_already_set();
}

} // namespace oxa
