// "JavaScriptError": raised when a QML function called from Python throws, or the QML code it
// ran reported an error.
#include "bind/register.h"
#include "runtime/qml_errors.h"

namespace oxa {

void registerJavaScriptError(py::module_ &module) {
    PyObject *javaScriptError = PyErr_NewExceptionWithDoc(
        "oxa_.JavaScriptError",
        "A QML function called from Python threw, or the QML code it ran reported an error. "
        "Its errors attribute lists them as QQmlError objects.",
        PyExc_RuntimeError, nullptr);
    if (!javaScriptError) throw py::error_already_set();
    module.attr("JavaScriptError") = py::reinterpret_steal<py::object>(javaScriptError);
    setJavaScriptError(module.attr("JavaScriptError"));
}

} // namespace oxa
