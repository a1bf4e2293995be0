// The two directions of value conversion, dispatched on Qt meta-type ids:
//   toVariant        any Python object -> QVariant (scalars natively, the rest carried)
//   fromVariant      QVariant -> Python object, by the value's meta-type
//   toVariantOfType  Python object -> QVariant of a required meta-type
//   canConvertToType whether toVariantOfType handles a meta-type (same table)
#pragma once

#include <pybind11/pybind11.h>

#include <QVariant>

namespace oxa {

namespace py = pybind11;

// The QVariant behind one Python "Variant".
struct VariantHolder {
    QVariant value;
    // The wrappers of the Python-owned Qt objects the value holds (oxa_.js(model)), kept alive
    // for as long as the Variant is: a Qt object inside a QVariant is a plain pointer.
    py::object owners;
};

// What kind of Python value an object is, to the conversions that go by the object rather
// than by a declared type (the untyped one, and JavaScript data's): one classification, in
// one order. Untyped, the kinds after Variant do not count (Other).
enum class PythonKind {
    None, Bool, Int, Float, Str, DateTime, Date, Variant, // the untyped conversion's kinds
    List, Tuple, Dict, Array, NumpyScalar, QtObject,     // and JavaScript data's
    Other
};
PythonKind kindOf(py::handle object, bool javaScript);

QVariant toVariant(py::handle object);
py::object fromVariant(const QVariant &value);
// The same for a value of the given meta-type at the given address (as Qt hands signal
// arguments over), without making a QVariant of it.
py::object fromValue(int typeId, const void *value);
QVariant toVariantOfType(int typeId, py::handle object);
bool canConvertToType(int typeId);

// The Python class "Variant", once registered; toVariant passes its instances through.
void setVariantClass(py::handle type);

} // namespace oxa
