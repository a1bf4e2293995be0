// What help(), dir() and error messages say of a Qt object and its members: the Python face
// of a meta-method's parameters ("greeting(who: str) -> str"), the owner's name
// ("QQuickText 'root'"), the names attribute lookup resolves, and the context added to an
// error that names none of these.
#pragma once

#include <pybind11/pybind11.h>

#include <QMetaMethod>
#include <QObject>

#include <string>

namespace oxa {

namespace py = pybind11;

// The Python type a value of the meta-type crosses as, by name: "int", "str", "QObject",
// "Any" (a QVariant, whatever it holds), "None" (void); Qt's name for the rest ("QColor").
std::string pythonTypeName(int type);
// "QQuickText 'root'" (the class without the suffix QML adds to it; the objectName if any).
std::string describeObject(const QObject *object);
// "greeting(who: str) -> str", the Python form of a method's parameters; a signal's without
// its result.
std::string methodText(const QMetaMethod &method);
// The same as an inspect.Signature, made on call.
py::object methodSignature(const QMetaMethod &method);
// dir() of a wrapper: object's own listing plus every name attribute lookup resolves on the
// object now (its properties, methods, signals and named descendants).
py::list objectDir(py::handle self);

// Adds a note (BaseException.add_note) to the pending Python error.
void addNoteToPendingError(const std::string &note);
// In a catch block around converting `value` for `target` ("property 's' of QQuickText
// 'root'") of meta-type `type`: raises the caught error with that context. The interpreter's
// bare TypeError of a value of the wrong type becomes "<target> must be str, not list", with
// the original as its cause; any other error keeps its text (some are promised exactly) and
// gets a note.
[[noreturn]] void raiseConversionFailure(const std::string &target, int type, py::handle value);

// Makes a class of callable members (types.Method, types.Signal) describe each instance:
// __doc__, __signature__, __name__ and __qualname__ by the given getters, each a descriptor
// that leaves the class's own (its doc) as it was.
void describeInstances(PyTypeObject *type, py::object (*doc)(py::handle),
                       py::object (*signature)(py::handle), py::object (*name)(py::handle));

} // namespace oxa
