// The one rule by which Qt object pointers become Python objects.
#pragma once

#include <pybind11/pybind11.h>

#include <QObject>

namespace oxa {

namespace py = pybind11;

// None for null; otherwise a wrapper of the registered class of the object's exact class,
// else of QObject. The wrapper never owns the object.
py::object wrapObject(QObject *object);

} // namespace oxa

namespace oxa {

// The Qt object of a wrapper, nullptr for None. Anything else raises RuntimeError "Unable to
// cast Python instance to C++ type (compile in debug mode for details)"; a wrapper whose
// object was destroyed raises RuntimeError naming its class.
QObject *unwrapObject(py::handle object);

} // namespace oxa
