#include "runtime/qml_errors.h"

#include "convert/strings.h"
#include "runtime/errors.h"
#include "runtime/gil.h"

#include <QDebug>
#include <QHash>
#include <QTimer>

// The engine's JavaScript stack, to know whether JavaScript is running (Qt has no public way).
#include <private/qv4engine_p.h>

#include <vector>

namespace oxa {

namespace {

OXA_FAST_THREAD_LOCAL QmlErrorCapture *innermostCapture = nullptr;

PyObject *javaScriptError = nullptr;

struct PendingError {
    QString jsMessage;
    py::object type, value, trace;
};

} // namespace

// One per engine, made on first need as its child: hears the engine's errors.
class EngineWatch : public QObject {
    Q_OBJECT
public:
    explicit EngineWatch(QQmlEngine *engine)
        : QObject(engine), engine_(engine), printing_(engine->outputWarningsToStandardError()) {
        setObjectName(QStringLiteral("_oxa_engine_watch"));
        connect(engine, &QQmlEngine::warnings, this, &EngineWatch::reported);
        watches().insert(engine, this);
        // The watch prints what the engine would, but for errors a call raises in Python.
        engine->setOutputWarningsToStandardError(false);
    }
    ~EngineWatch() override {
        watches().remove(engine_);
        if (pending_.empty()) return;
        GilGuard lock;
        if (!lock) {
            for (PendingError &error : pending_) { // the interpreter is gone: nothing to drop
                error.type.release();
                error.value.release();
                error.trace.release();
            }
        }
        pending_.clear();
    }

    static EngineWatch *of(QQmlEngine *engine) {
        if (EngineWatch *watch = watches().value(engine)) return watch;
        return new EngineWatch(engine);
    }

    void remember(PendingError error) {
        if (pending_.empty()) QTimer::singleShot(0, this, [this] { forget(); });
        pending_.push_back(std::move(error));
    }

private:
    // Engines live on the application's thread, and so do their watches.
    static QHash<QQmlEngine *, EngineWatch *> &watches() {
        static QHash<QQmlEngine *, EngineWatch *> map;
        return map;
    }

    void forget() {
        GilGuard lock;
        if (lock) pending_.clear();
    }

    void reported(const QList<QQmlError> &errors) {
        QQmlEngine *engine = engine_;
        // The innermost capture of this engine takes them: the call that caused them raises
        // them, once. Should that error travel on through JavaScript, the engine reports it
        // again, as an error of the outer call.
        QmlErrorCapture *capture = innermostCapture;
        while (capture && capture->engine_ != engine)
            capture = capture->outer_;
        if (capture) capture->errors_.append(errors);
        if (printing_ && !(capture && capture->raises_)) {
            for (const QQmlError &error : errors)
                print(error);
        }
        if (pending_.empty()) return;
        GilGuard lock;
        if (!lock) return;
        for (const QQmlError &error : errors) {
            for (auto it = pending_.begin(); it != pending_.end(); ++it) {
                if (!error.description().contains(it->jsMessage)) continue;
                PendingError found = std::move(*it);
                pending_.erase(it);
                if (capture) {
                    if (!capture->cause_) capture->cause_ = found.value;
                } else {
                    PyErr_Restore(found.type.release().ptr(), found.value.release().ptr(),
                                  found.trace.release().ptr());
                    callbackFailed();
                }
                break;
            }
        }
    }

    // As the engine prints its warnings: through Qt's message handler, at the error's level,
    // with its document as the file.
    static void print(const QQmlError &error) {
        const QByteArray file = error.url().toString().toLatin1();
        const QMessageLogger logger(file.constData(), error.line(), nullptr);
        switch (error.messageType()) {
        case QtDebugMsg:
            logger.debug().noquote().nospace() << error.toString();
            break;
        case QtInfoMsg:
            logger.info().noquote().nospace() << error.toString();
            break;
        case QtCriticalMsg:
            logger.critical().noquote().nospace() << error.toString();
            break;
        default: // a fatal message would end the program
            logger.warning().noquote().nospace() << error.toString();
            break;
        }
    }

    QQmlEngine *engine_;
    bool printing_; // the engine printed its warnings before the watch took over
    std::vector<PendingError> pending_;
};

QmlErrorCapture::QmlErrorCapture(QQmlEngine *engine, bool raises)
    : engine_(engine), outer_(innermostCapture), raises_(raises) {
    if (engine_) EngineWatch::of(engine_);
    innermostCapture = this;
}

QmlErrorCapture::~QmlErrorCapture() {
    innermostCapture = outer_;
}

void QmlErrorCapture::raiseIfAny() {
    if (errors_.isEmpty()) return;
    QStringList lines;
    for (const QQmlError &error : qAsConst(errors_))
        lines.append(error.toString());
    py::object exception =
        py::reinterpret_borrow<py::object>(javaScriptError)(fromQString(lines.join('\n')));
    exception.attr("errors") = qmlErrorsToPython(errors_);
    if (cause_) PyException_SetCause(exception.ptr(), cause_.inc_ref().ptr());
    PyErr_SetObject(javaScriptError, exception.ptr());
    throw py::error_already_set();
}

void rememberPythonError(QQmlEngine *engine, const QString &jsMessage) {
    PyObject *type, *value, *trace;
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    if (trace && value) PyException_SetTraceback(value, trace);
    PendingError error{jsMessage, py::reinterpret_steal<py::object>(type),
                       py::reinterpret_steal<py::object>(value),
                       py::reinterpret_steal<py::object>(trace)};
    if (!engine || !error.type) return;
    EngineWatch::of(engine)->remember(std::move(error));
}

namespace {

// "TypeName: message" of the pending Python error, leaving it pending.
QString describePending() {
    PyObject *type, *value, *trace;
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    QString text = QString::fromUtf8(reinterpret_cast<PyTypeObject *>(type)->tp_name);
    if (PyObject *shown = value ? PyObject_Str(value) : nullptr) {
        const char *utf8 = PyUnicode_AsUTF8(shown);
        if (utf8 && *utf8) text += QStringLiteral(": ") + QString::fromUtf8(utf8);
        Py_DECREF(shown);
    }
    PyErr_Clear();
    PyErr_Restore(type, value, trace);
    return text;
}

} // namespace

bool javaScriptRunning(QQmlEngine *engine) {
    QV4::ExecutionEngine *v4 = engine ? engine->handle() : nullptr;
    return v4 && v4->currentStackFrame;
}

void failIntoQml(QQmlEngine *engine) noexcept {
    if (PyErr_ExceptionMatches(PyExc_KeyboardInterrupt) ||
        PyErr_ExceptionMatches(PyExc_SystemExit) || !javaScriptRunning(engine)) {
        callbackFailed();
        return;
    }
    const QString message = describePending();
    rememberPythonError(engine, message);
    engine->throwError(message);
}

py::list qmlErrorsToPython(const QList<QQmlError> &errors) {
    py::list list;
    for (const QQmlError &error : errors)
        list.append(py::cast(error));
    return list;
}

const char *messageLevelName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "warning";
}

void setJavaScriptError(py::handle type) {
    javaScriptError = type.ptr();
}

} // namespace oxa

#include "qml_errors.moc"
