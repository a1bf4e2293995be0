/*
 * Converts between Python values and QColor. readColor tests the object in a fixed order: a str as
 * a colour name first, then a sequence of 3 or 4 numbers as fractions, then an int as a packed
 * 0xAARRGGBB value. isColorLike applies the same tests by type and length alone, so converters can
 * decide before reading anything. colorToArray writes the colour back as four float64 fractions.
 */
#include "convert/color.h"

#include "convert/arrays.h"
#include "convert/numpy.h"
#include "convert/strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace oxa {

namespace {

// Gives -1 both for objects that are not sequences and for sequences whose length lookup raised;
// that error is cleared, so this never raises.
Py_ssize_t sequenceLength(PyObject *object) {
    if (!PySequence_Check(object)) return -1;
    const Py_ssize_t size = PySequence_Size(object);
    if (size < 0) PyErr_Clear();
    return size;
}

// Components are fractions; anything else would silently give an invalid colour.
void checkFractions(const double *values, int count) {
    for (int i = 0; i < count; ++i) {
        // The negated test also rejects NaN, because every comparison with NaN is false. Example:
        // 1.5 and -0.1 both raise ValueError.
        if (!(values[i] >= 0.0 && values[i] <= 1.0)) {
            throw std::invalid_argument("Color components must be fractions from 0.0 to 1.0, got " +
                                        std::to_string(values[i]));
        }
    }
}

} // namespace

QColor readColor(py::handle object) {
    PyObject *o = object.ptr();
    if (PyUnicode_Check(o)) {
        const QString name = toQString(o);
        // The name is checked in full, and %U puts the original Python str into the message.
        if (!QColor::isValidColor(name)) { // the name as given, NUL characters included
            PyErr_Format(PyExc_ValueError, "Invalid color name: %U", o);
            throw py::error_already_set();
        }
        return QColor(name);
    }
    const Py_ssize_t length = sequenceLength(o);
    if (length == 3 || length == 4) {
        // Alpha defaults to 1.0, so three components such as (1, 0, 0) give opaque red.
        double values[4] = {0, 0, 0, 1.0};
        if (length == 3) {
            const auto read = readFixed<double, 3>(o);
            std::copy(read.begin(), read.end(), values);
        } else {
            const auto read = readFixed<double, 4>(o);
            std::copy(read.begin(), read.end(), values);
        }
        // Only the given components are checked; the default alpha of 1.0 is never checked.
        checkFractions(values, int(length));
        return QColor::fromRgbF(values[0], values[1], values[2], values[3]);
    }
    if (PyLong_Check(o)) {
        const unsigned long packed = PyLong_AsUnsignedLong(o);
        // PyLong_AsUnsignedLong raises for negative or too-large ints. Its -1 return counts as an
        // error only when a Python error is actually set.
        if (packed == static_cast<unsigned long>(-1) && PyErr_Occurred())
            throw py::error_already_set();
        // Only the low 32 bits are kept. Example: 0x80FF0000 is alpha 0x80 over pure red.
        return QColor(QRgb(packed & 0xffffffffUL));
    }
    throw std::invalid_argument("Cannot convert PyObject to QColor.");
}

bool isColorLike(py::handle object) {
    PyObject *o = object.ptr();
    if (PyUnicode_Check(o) || PyLong_Check(o)) return true;
    const Py_ssize_t length = sequenceLength(o);
    return length == 3 || length == 4;
}

py::object colorToArray(const QColor &color) {
    py::object array = newArray(NPY_DOUBLE, {4});
    // Qt's F accessors give each component as a fraction from 0 to 1.
    const double values[4] = {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
    std::memcpy(arrayData(array), values, sizeof values);
    return array;
}

} // namespace oxa
