// Crossings between Qt and Python. Every entry from Qt into Python code holds a GilGuard;
// every call from Python into Qt that can run the event loop or wait for another thread
// that may call back into Python holds a GilRelease.
#pragma once

#include <Python.h>

namespace oxa {

// True when the calling thread may take the interpreter lock: the interpreter is up and,
// while it is shutting down, only the thread that already holds the lock may enter.
inline bool canEnterPython() {
    return Py_IsInitialized() && (!_Py_IsFinalizing() || PyGILState_Check());
}

// Takes the interpreter lock for its lifetime, from any thread (also from threads that
// Qt started, such as the scene graph's render thread or the image loader thread).
// When the interpreter is gone or going, it takes nothing and converts to false.
class GilGuard {
public:
    GilGuard() : active_(canEnterPython()) {
        if (active_) state_ = PyGILState_Ensure();
    }
    ~GilGuard() {
        if (active_) PyGILState_Release(state_);
    }
    GilGuard(const GilGuard &) = delete;
    GilGuard &operator=(const GilGuard &) = delete;
    explicit operator bool() const { return active_; }

private:
    bool active_;
    PyGILState_STATE state_{};
};

// Releases the interpreter lock that the calling thread holds, for its lifetime.
class GilRelease {
public:
    GilRelease() : state_(PyEval_SaveThread()) {}
    ~GilRelease() { PyEval_RestoreThread(state_); }
    GilRelease(const GilRelease &) = delete;
    GilRelease &operator=(const GilRelease &) = delete;

private:
    PyThreadState *state_;
};

} // namespace oxa
