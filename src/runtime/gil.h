// Crossings between Qt and Python. Every entry from Qt into Python code holds a GilGuard;
// every call from Python into Qt that can run the event loop or wait for another thread
// that may call back into Python holds a GilRelease.
#pragma once

#include "runtime/thread_state.h"

#include <Python.h>

namespace oxa {

// True when the calling thread may take the interpreter lock: the interpreter is up and,
// while it is shutting down, only the thread that already holds the lock may enter.
inline bool canEnterPython() {
    return Py_IsInitialized() && (!_Py_IsFinalizing() || PyGILState_Check());
}

// The thread state that the innermost GilRelease of this thread let go of, or nullptr.
inline PyThreadState *&releasedState() {
    OXA_FAST_THREAD_LOCAL PyThreadState *state = nullptr;
    return state;
}

// Takes the interpreter lock for its lifetime, from any thread (also from threads that
// Qt started, such as the scene graph's render thread or the image loader thread).
// When the interpreter is gone or going, it takes nothing and converts to false. A thread
// that let the lock go in a GilRelease (Qt calling back into a call from Python) takes it
// back straight into the thread state it left.
class GilGuard {
public:
    GilGuard() : resumed_(releasedState()), active_(resumed_ || canEnterPython()) {
        if (resumed_) {
            releasedState() = nullptr;
            PyEval_RestoreThread(resumed_);
        } else if (active_) {
            state_ = PyGILState_Ensure();
        }
    }
    ~GilGuard() {
        if (resumed_) {
            PyEval_SaveThread();
            releasedState() = resumed_;
        } else if (active_) {
            PyGILState_Release(state_);
        }
    }
    GilGuard(const GilGuard &) = delete;
    GilGuard &operator=(const GilGuard &) = delete;
    explicit operator bool() const { return active_; }

private:
    PyThreadState *resumed_;
    bool active_;
    PyGILState_STATE state_{};
};

// Releases the interpreter lock that the calling thread holds, for its lifetime.
class GilRelease {
public:
    GilRelease() : state_(PyEval_SaveThread()), outer_(releasedState()) {
        releasedState() = state_;
    }
    ~GilRelease() {
        releasedState() = outer_;
        PyEval_RestoreThread(state_);
    }
    GilRelease(const GilRelease &) = delete;
    GilRelease &operator=(const GilRelease &) = delete;

private:
    PyThreadState *state_;
    PyThreadState *outer_;
};

} // namespace oxa
