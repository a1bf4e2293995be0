// How Python errors cross the boundary between Qt and Python.
//
// An exception never unwinds through Qt's frames. Where Qt calls us (a slot, a timer, an
// image request, a paint pass, a converter) the callback catches everything. Its error is
// then either carried back to the Python call that started the Qt code it ran in (a method
// call, an emission, a property write), which raises it, or, when no such call is under
// way on this thread (the event loop started the callback), reported through
// sys.excepthook, and Qt goes on.
#pragma once

#include <pybind11/pybind11.h>

#include <QtGlobal>

namespace oxa {

namespace py = pybind11;

// Sets the Python error indicator from the exception being handled. Call in a catch block.
void setErrorFromException() noexcept;

// Reports the pending Python error through sys.excepthook (or the unraisable hook when the
// hook itself fails) and clears it.
void reportPendingError() noexcept;

// Marks a call from Python into Qt. Callbacks that fail while it is the innermost call on
// this thread leave their error with it (Carry), or report it (Report, used by the event
// loop). Lives on the stack of the bound function, with the interpreter lock held.
class PythonCall {
public:
    enum Mode { Carry, Report };
    explicit PythonCall(Mode mode = Carry);
    ~PythonCall();
    PythonCall(const PythonCall &) = delete;
    PythonCall &operator=(const PythonCall &) = delete;

    // Raises the first error a callback left with this call, if there is one.
    void raiseCarried();
    bool hasCarried() const { return type_ != nullptr; }

private:
    friend void callbackFailed() noexcept;
    friend quint64 carryingCall() noexcept;
    Mode mode_;
    PythonCall *outer_;
    quint64 serial_;
    PyObject *type_ = nullptr;
    PyObject *value_ = nullptr;
    PyObject *trace_ = nullptr;
};

// Hands the pending Python error of a failed callback to the innermost PythonCall of this
// thread, or reports it. KeyboardInterrupt and SystemExit that no call carries end the event
// loop instead (endLoop). Needs the interpreter lock.
void callbackFailed() noexcept;

// A number naming the innermost PythonCall of this thread that carries errors back, unique
// on this thread for its life; 0 when there is none.
quint64 carryingCall() noexcept;

// Takes the pending Python error (a KeyboardInterrupt or SystemExit) as the reason to end the
// event loop, and asks the application's loop to end, from any thread. The first reason
// wins; it is raised by the application's exec, or by the next call from Python into Qt on
// the application's thread when no loop is running. Needs the interpreter lock.
void endLoop() noexcept;
// Raises the reason the loop was ended for, if there is one and this is the application's
// thread.
void raiseLoopEnd();

// Makes calling the class raise TypeError "<name>: No constructor defined!" (the class name
// alone, as older versions of the binding library said it; kept on purpose).
void refuseConstruction(py::handle cls, const char *name);

// Marks the extent of a callback that Qt started, on this thread. Qt objects that Python
// lets go of meanwhile are deleted later, not under the Qt code that is calling us.
class CallbackScope {
public:
    CallbackScope() noexcept;
    ~CallbackScope();
    CallbackScope(const CallbackScope &) = delete;
    CallbackScope &operator=(const CallbackScope &) = delete;
};
bool insideCallback() noexcept;

// Runs f as a callback that Qt started: nothing it throws leaves. Needs the interpreter
// lock. Returns whether f completed.
template <class F> bool runCallback(F &&f) noexcept {
    const CallbackScope scope;
    try {
        f();
        return true;
    } catch (...) {
        setErrorFromException();
        callbackFailed();
        return false;
    }
}

} // namespace oxa
