// Errors that a QML engine reports (an uncaught JavaScript exception, a binding that failed,
// a document that did not load) as Python data, and raised in Python when a call that Python
// started caused them.
#pragma once

#include <pybind11/pybind11.h>

#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlError>

namespace oxa {

namespace py = pybind11;

// Collects, while it lives, the errors that the given engine reports on this thread (nothing
// for a null engine). Captures nest; an error goes to the innermost capture of its engine.
class QmlErrorCapture {
public:
    // A capture that raises the errors (raises) keeps Qt from printing them too.
    explicit QmlErrorCapture(QQmlEngine *engine, bool raises = false);
    ~QmlErrorCapture();
    QmlErrorCapture(const QmlErrorCapture &) = delete;
    QmlErrorCapture &operator=(const QmlErrorCapture &) = delete;

    const QList<QQmlError> &errors() const { return errors_; }
    // Raises JavaScriptError listing the errors, if there were any (needs the interpreter
    // lock). A Python exception that a call from JavaScript into Python raised and JavaScript
    // did not catch becomes its cause.
    void raiseIfAny();
    // The Python exception that a call from JavaScript raised and JavaScript did not catch
    // (the first), or an empty object.
    py::object cause() const { return cause_; }

private:
    friend class EngineWatch;
    QQmlEngine *engine_;
    QmlErrorCapture *outer_;
    bool raises_;
    QList<QQmlError> errors_;
    py::object cause_;
};

// A Python exception that a call from JavaScript raised, thrown into JavaScript with the
// text jsMessage: if the engine then reports it as uncaught, the Python exception is raised
// by the Python call under way (a capture's cause, or carried) or reported through
// sys.excepthook. Forgotten once the event loop moves on. Takes the pending Python error;
// needs the interpreter lock.
void rememberPythonError(QQmlEngine *engine, const QString &jsMessage);

// The pending Python error of a callback that QML started (a call from JavaScript into
// Python, a property read or write): thrown into JavaScript as a JavaScript exception when
// JavaScript is running in the engine (rememberPythonError), else handed on as any callback's
// error (callbackFailed). KeyboardInterrupt and SystemExit end the event loop. Needs the
// interpreter lock.
void failIntoQml(QQmlEngine *engine) noexcept;

// Whether JavaScript code of the engine is running on this thread (a JavaScript exception
// thrown now has someone to catch it; an object deleted now may be running a handler).
bool javaScriptRunning(QQmlEngine *engine);

// "debug", "info", "warning", "critical" or "fatal".
const char *messageLevelName(QtMsgType type);

// The Python forms: a list of QQmlError objects.
py::list qmlErrorsToPython(const QList<QQmlError> &errors);

// The exception class "JavaScriptError" that raiseIfAny raises (set when it is registered; the
// module keeps it).
void setJavaScriptError(py::handle type);

} // namespace oxa
