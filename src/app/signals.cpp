/*
 * Lets Python's signal handlers run while Qt's event loop waits on the interpreter's main thread.
 * SignalWatch hands Python one end of a socket pair as its wakeup descriptor, so each signal
 * writes a byte there. A QSocketNotifier on the other end then drains the socket and runs the
 * pending handlers under the lock. When Python refuses the descriptor, or the program already set
 * one of its own, a 100 ms timer runs the handlers instead. The destructor clears the wakeup
 * descriptor only while it is still the one this watch set.
 */
#include "app/signals.h"

#include "runtime/errors.h"
#include "runtime/gil.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <pybind11/pybind11.h>

#include <sys/socket.h>
#include <unistd.h>

namespace oxa {

namespace py = pybind11;

// The first call imports threading, so it needs the lock. The function-local static then caches
// the ident, and later calls make no Python call.
unsigned long mainThreadIdent() {
    static const unsigned long ident =
        py::module_::import("threading").attr("main_thread")().attr("ident").cast<unsigned long>();
    return ident;
}

namespace {

// A KeyboardInterrupt or SystemExit from a handler ends the loop (callbackFailed); any other
// error is reported like that of any callback.
void runSignalHandlers() {
    GilGuard lock;
    if (!lock) return;
    runCallback([] {
        // PyErr_CheckSignals runs the handlers of signals that arrived. A negative result means
        // one raised, so it becomes a C++ exception for runCallback to handle.
        if (PyErr_CheckSignals() < 0) throw py::error_already_set();
    });
}

// Python's signal.set_wakeup_fd: the previous descriptor, -1 for none.
int setWakeupFd(int fd) {
    return py::module_::import("signal")
        .attr("set_wakeup_fd")(fd, py::arg("warn_on_full_buffer") = false)
        .cast<int>();
}

} // namespace

struct SignalWatch::Watch {
    int reader = -1;
    int writer = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> poll;

    ~Watch() {
        notifier.reset();
        if (reader >= 0) ::close(reader);
        if (writer >= 0) ::close(writer);
    }

    void drain() const {
        char buffer[64];
        while (::read(reader, buffer, sizeof buffer) > 0) {
        }
    }
};

SignalWatch::SignalWatch() {
    // Off the main thread watch_ stays null, which also makes the destructor return at once.
    if (PyThread_get_thread_ident() != mainThreadIdent()) return;
    watch_ = std::make_unique<Watch>();
    int ends[2];
    // Non-blocking, so that drain's read loop ends once the socket is empty instead of blocking.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) == 0) {
        watch_->reader = ends[0];
        watch_->writer = ends[1];
        // -2 means set_wakeup_fd raised. It differs from -1 (no earlier descriptor) and from any
        // real descriptor, so both later tests fail and the code falls through to polling.
        int previous = -2;
        try {
            previous = setWakeupFd(ends[1]);
        } catch (py::error_already_set &) { // refused: look instead
        }
        // Only when no descriptor was set before does this watch take over Python's wakeup.
        if (previous == -1) {
            watch_->notifier =
                std::make_unique<QSocketNotifier>(watch_->reader, QSocketNotifier::Read);
            Watch *watch = watch_.get();
            QObject::connect(watch_->notifier.get(), &QSocketNotifier::activated,
                             watch_->notifier.get(), [watch] {
                                 watch->drain();
                                 runSignalHandlers();
                             });
            return;
        }
        if (previous >= 0) setWakeupFd(previous); // the program's own: leave it, and look
        ::close(ends[0]);
        ::close(ends[1]);
        // A writer of -1 makes the destructor skip restoring, since this watch no longer owns
        // Python's wakeup.
        watch_->reader = watch_->writer = -1;
    }
    // Fallback: runs the pending handlers every 100 ms, whether or not a signal arrived.
    watch_->poll = std::make_unique<QTimer>();
    watch_->poll->setInterval(100);
    QObject::connect(watch_->poll.get(), &QTimer::timeout, watch_->poll.get(), &runSignalHandlers);
    watch_->poll->start();
}

SignalWatch::~SignalWatch() {
    if (!watch_ || watch_->writer < 0) return;
    // Keeps an error of the loop's own pending across the calls into Python.
    PyObject *type, *value, *trace;
    // set_wakeup_fd may raise, and a call into Python with an error already pending is not
    // allowed; the pending error is put back afterwards.
    PyErr_Fetch(&type, &value, &trace);
    try {
        const int current = setWakeupFd(-1);
        // Another descriptor was set after this watch's, so it is put back rather than cleared.
        if (current != watch_->writer) setWakeupFd(current); // the program set another
    } catch (py::error_already_set &error) {
        error.discard_as_unraisable("restoring the signal wakeup descriptor");
    }
    PyErr_Restore(type, value, trace);
}

} // namespace oxa
