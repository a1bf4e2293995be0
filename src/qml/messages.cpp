// Qt's messages (QML warnings and errors, console.log, Qt's own warnings) routed to a Python
// callable or a logging.Logger, on request. Without a handler Qt prints them as usual.
#include "convert/strings.h"
#include "runtime/errors.h"
#include "runtime/gil.h"
#include "runtime/qml_errors.h"
#include "qml/register.h"

#include <QtGlobal>

#include <atomic>
#include <cstdio>

namespace oxa {

namespace {

// Messages come from any thread (the render thread, Qt's loader threads), without the
// interpreter lock: both are read there without it, and the handler is read again, and
// taken, with the lock.
std::atomic<QtMessageHandler> qtHandler{nullptr}; // what was installed before ours
std::atomic<PyObject *> pythonHandler{nullptr};   // strong reference, or nullptr
thread_local bool handling = false;               // a message about handling a message goes to Qt

int loggingLevel(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return 10;
    case QtInfoMsg:
        return 20;
    case QtWarningMsg:
        return 30;
    case QtCriticalMsg:
        return 40;
    case QtFatalMsg:
        return 50;
    }
    return 30;
}

void forward(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    // Qt hands back its default handler when none was installed before ours.
    if (const QtMessageHandler previous = qtHandler.load()) {
        previous(type, context, message);
    } else {
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (handling || !pythonHandler) {
        forward(type, context, message);
        return;
    }
    GilGuard lock;
    PyObject *current = lock ? pythonHandler.load() : nullptr; // set and cleared under the lock
    if (!current) {
        forward(type, context, message);
        return;
    }
    handling = true;
    const py::object handler = py::reinterpret_borrow<py::object>(current);
    try {
        const py::str text = fromQString(message);
        const py::str file = context.file ? py::str(context.file) : py::str("");
        if (PyCallable_Check(handler.ptr())) {
            handler(messageLevelName(type), text, file, context.line);
        } else {
            handler.attr("log")(loggingLevel(type), "%s", text);
        }
    } catch (...) {
        // A failing handler is reported and the program goes on, as logging does.
        setErrorFromException();
        reportPendingError();
    }
    handling = false;
}

void setHandler(py::object handler) {
    if (!handler.is_none() && !PyCallable_Check(handler.ptr()) && !py::hasattr(handler, "log")) {
        throw py::type_error("set_message_handler() takes a callable, a logging.Logger or None");
    }
    PyObject *old = pythonHandler.load();
    if (handler.is_none()) {
        pythonHandler.store(nullptr);
        qInstallMessageHandler(qtHandler.exchange(nullptr));
    } else {
        pythonHandler.store(handler.inc_ref().ptr());
        if (!old) qtHandler.store(qInstallMessageHandler(&handleMessage));
    }
    Py_XDECREF(old);
}

} // namespace

void registerMessageHandler(py::module_ &module) {
    module.def("set_message_handler", &setHandler, py::arg("handler"),
               "set_message_handler(handler): routes Qt's and QML's messages (warnings, errors, "
               "console.log) to handler(level, message, file, line), or to a logging.Logger; "
               "None gives them back to Qt's own output.");
    // Messages that come while the interpreter goes away go to Qt's own output.
    py::module_::import("atexit").attr("register")(
        py::cpp_function([] { setHandler(py::none()); }));
}

} // namespace oxa
