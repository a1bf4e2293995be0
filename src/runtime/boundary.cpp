#include "runtime/boundary.h"

#include <QtQml>

namespace oxa {

QtCall::QtCall(Checked checked, QmlErrors errors, QQmlEngine *engine)
    : object_(checked.object), errorMode_(errors) {
    if (errors == QmlErrors::Ignore) return;
    if (!engine && object_) engine = qmlEngine(object_);
    capture_.emplace(engine, errors == QmlErrors::Raise);
}

QList<QQmlError> QtCall::errors() const {
    return capture_ ? capture_->errors() : QList<QQmlError>();
}

void QtCall::raise() {
    call_.raiseCarried();
    if (!capture_) return;
    if (errorMode_ == QmlErrors::Raise) {
        capture_->raiseIfAny();
    } else if (const py::object cause = capture_->cause()) {
        // The QML errors are data; the Python exception behind one of them is raised, with
        // its own type and traceback.
        PyErr_SetObject(reinterpret_cast<PyObject *>(Py_TYPE(cause.ptr())), cause.ptr());
        throw py::error_already_set();
    }
}

} // namespace oxa
