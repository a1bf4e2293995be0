#include "convert/datetime.h"
#include "convert/holder.h"
#include "convert/strings.h"
#include "convert/variant.h"

#include <climits>
#include <stdexcept>

namespace oxa {

namespace {
PyTypeObject *variantClass = nullptr;
}

void setVariantClass(py::handle type) {
    variantClass = reinterpret_cast<PyTypeObject *>(type.ptr());
}

QVariant toVariant(py::handle object) {
    PyObject *o = object.ptr();
    if (Py_TYPE(o) == &PyBool_Type) return QVariant(o == Py_True);
    if (PyLong_Check(o)) {
        int overflow = 0;
        const long long value = PyLong_AsLongLongAndOverflow(o, &overflow);
        if (overflow) throw std::runtime_error("Overflow in extracting long.");
        if (value == -1 && PyErr_Occurred()) throw py::error_already_set();
        if (value >= INT_MIN && value <= INT_MAX) return QVariant(int(value));
        return QVariant(qlonglong(value));
    }
    if (PyFloat_Check(o)) return QVariant(PyFloat_AS_DOUBLE(o));
    if (PyUnicode_Check(o)) return QVariant(toQString(o));
    if (isDateTime(object)) return QVariant(readDateTime(object));
    if (variantClass && PyObject_TypeCheck(o, variantClass))
        return py::cast<const VariantHolder &>(object).value;
    return holdObject(object);
}

} // namespace oxa
