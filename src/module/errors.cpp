/*
 * Converts C++ exceptions into Python errors and decides where an error raised inside a callback
 * goes. Each thread keeps a stack of PythonCall objects, linked through outer_ from innermostCall.
 * callbackFailed hands the pending error to the innermost call when it is in Carry mode and holds
 * none yet; otherwise it shows the error through sys.excepthook. A carried error is raised by
 * raiseCarried, or reported when its PythonCall is destroyed without raising it.
 */
#include "module/errors.h"

#include <new>
#include <stdexcept>

namespace oxa {

namespace {
thread_local PythonCall *innermostCall = nullptr;
thread_local int callbackDepth = 0;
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

// Must run inside a catch block, because the bare rethrow picks up the exception being handled.
// Derived standard exceptions are caught before std::exception, so invalid_argument becomes
// ValueError rather than RuntimeError.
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

// Leaves no error set: a hook that fails is written as unraisable instead of propagating, and with
// no hook, or None, the error is printed by PyErr_Display.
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

PythonCall::PythonCall(Mode mode) : mode_(mode), outer_(innermostCall) {
    innermostCall = this;
}

PythonCall::~PythonCall() {
    innermostCall = outer_;
    if (type_) {
        // Left behind by a call that failed in another way first: do not lose it.
        PyObject *pending_type, *pending_value, *pending_trace;
        // The error already pending is set aside and put back afterwards, so reporting the carried
        // one neither clears nor replaces it.
        PyErr_Fetch(&pending_type, &pending_value, &pending_trace);
        PyErr_Restore(type_, value_, trace_);
        reportPendingError();
        PyErr_Restore(pending_type, pending_value, pending_trace);
    }
}

void PythonCall::raiseCarried() {
    if (!type_) return;
    PyErr_Restore(type_, value_, trace_);
    // PyErr_Restore took over the references; nulling them keeps the destructor from reporting the
    // error a second time.
    type_ = value_ = trace_ = nullptr;
    throw py::error_already_set();
}

void callbackFailed() noexcept {
    PythonCall *call = innermostCall;
    // Only the first failure is carried; a later one, or one raised when the innermost call on
    // this thread is not in Carry mode, is reported at once.
    if (call && call->mode_ == PythonCall::Carry && !call->type_) {
        PyErr_Fetch(&call->type_, &call->value_, &call->trace_);
        PyErr_NormalizeException(&call->type_, &call->value_, &call->trace_);
        if (call->trace_ && call->value_) PyException_SetTraceback(call->value_, call->trace_);
        return;
    }
    reportPendingError();
}

} // namespace oxa
