/*
 * Keeps the registered Variant class in a file-level pointer, sorts a Python object into one
 * PythonKind by testing kinds in a fixed order, and converts it to a QVariant by that kind without
 * a declared target type. setVariantClass must run before kindOf can report Variant. Until then,
 * Variant instances fall through to Other and are carried like any other object.
 */
#include "convert/datetime.h"
#include "convert/holder.h"
#include "convert/numpy.h"
#include "convert/objects.h"
#include "convert/strings.h"
#include "convert/variant.h"

#include <climits>
#include <stdexcept>

namespace oxa {

namespace {
// Null until setVariantClass runs, so kindOf tests it before the type check.
PyTypeObject *variantClass = nullptr;
}

void setVariantClass(py::handle type) {
    variantClass = reinterpret_cast<PyTypeObject *>(type.ptr());
}

PythonKind kindOf(py::handle object, bool javaScript) {
    PyObject *o = object.ptr();
    if (o == Py_None) return PythonKind::None;
    // Compares the exact type because bool is a subclass of int: PyLong_Check would accept True
    // and False, so this test must come before the Int one.
    if (Py_TYPE(o) == &PyBool_Type) return PythonKind::Bool;
    if (PyLong_Check(o)) return PythonKind::Int;
    if (PyFloat_Check(o)) return PythonKind::Float; // numpy's float64 is a float
    if (PyUnicode_Check(o)) return PythonKind::Str;
    if (isDateTime(object)) return PythonKind::DateTime;
    if (isDate(object)) return PythonKind::Date;
    if (variantClass && PyObject_TypeCheck(o, variantClass)) return PythonKind::Variant;
    // Untyped callers stop here, so lists, tuples, dicts, numpy arrays and scalars, and wrapped Qt
    // objects all count as Other.
    if (!javaScript) return PythonKind::Other;
    if (PyList_Check(o)) return PythonKind::List;
    if (PyTuple_Check(o)) return PythonKind::Tuple;
    if (PyDict_Check(o)) return PythonKind::Dict;
    if (PyArray_Check(o)) return PythonKind::Array;
    if (PyArray_IsScalar(o, Generic)) return PythonKind::NumpyScalar;
    if (qtObjectCrossing().wrapped(object)) return PythonKind::QtObject;
    return PythonKind::Other;
}

// bool, int, float, str and datetime.datetime as native values, a Variant's value as it is;
// everything else carried.
QVariant toVariant(py::handle object) {
    PyObject *o = object.ptr();
    switch (kindOf(object, false)) {
    case PythonKind::Bool:
        return QVariant(o == Py_True);
    case PythonKind::Int: {
        int overflow = 0;
        // Overflow is set for integers beyond the long long range, and those are raised as errors.
        // A value of -1 counts as a failure only if a Python error is also pending.
        const long long value = PyLong_AsLongLongAndOverflow(o, &overflow);
        if (overflow) throw std::runtime_error("Overflow in extracting long.");
        if (value == -1 && PyErr_Occurred()) throw py::error_already_set();
        // Picks the narrowest fitting type: 5 gives an int variant, while 3000000000 exceeds
        // INT_MAX (2147483647) and gives a qlonglong one.
        if (value >= INT_MIN && value <= INT_MAX) return QVariant(int(value));
        return QVariant(qlonglong(value));
    }
    case PythonKind::Float:
        return QVariant(PyFloat_AS_DOUBLE(o));
    case PythonKind::Str:
        return QVariant(toQString(o));
    case PythonKind::DateTime:
        return QVariant(readDateTime(object));
    case PythonKind::Variant:
        return py::cast<const VariantHolder &>(object).value;
    // None, Date and Other all land here and are carried by holdObject rather than converted.
    default:
        return holdObject(object);
    }
}

} // namespace oxa
