// Numbers in, numpy arrays out: the generic pieces from which the value types of fixed size,
// of matrix shape and of lists of rows are made (their traits only say how their numbers
// are laid out).
#pragma once

#include "convert/numpy.h"

#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <initializer_list>

namespace oxa {

namespace py = pybind11;

// The numpy element type of a C++ number.
template <typename E> constexpr int numpyType() {
    if constexpr (std::is_same_v<E, int>) return NPY_INT;
    else if constexpr (std::is_same_v<E, float>) return NPY_FLOAT;
    else return NPY_DOUBLE;
}

// N numbers from a numeric 1-D numpy array of length N (native byte order), or from a
// sequence of exactly N items: ValueError "Cannot extract values from object." otherwise,
// ValueError "Not a numeric type." for an item that is no number. An int element takes floats
// truncated toward zero and the low 32 bits of wider integers. Made for int, float and
// double, and 2, 3 and 4 numbers.
template <typename E, size_t N> std::array<E, N> readFixed(PyObject *object);

// A new 1-D array of the numbers.
template <typename E, size_t N> py::object fixedToArray(const std::array<E, N> &values) {
    py::object array = newArray(numpyType<E>(), {npy_intp(N)});
    std::copy(values.begin(), values.end(), reinterpret_cast<E *>(arrayData(array)));
    return array;
}

// numpy's conversion of the object to a 2-D array of E holding at least `needed` elements;
// ValueError "Expected at least <needed> values for <what>, got <n>" otherwise.
py::object readMatrixArray(py::handle object, int typeNumber, npy_intp needed, const char *what);

// The rows of an (n, >= columns) array of E that numpy makes of the object; ValueError
// "Expected rows of at least <columns> values for <what>, got <n>" for narrower rows.
struct Rows {
    py::object array; // keeps the data
    const char *data;
    npy_intp count;
    npy_intp stride;
    template <typename E> const E *row(npy_intp i) const {
        return reinterpret_cast<const E *>(data + i * stride);
    }
};
Rows readRows(py::handle object, int typeNumber, int columns, const char *what);
// A new (count, columns) array whose rows are filled in by the caller.
Rows newRows(int typeNumber, npy_intp count, int columns);

// Whether numpy sees the object as a numeric array of that shape (-1: any length). Never raises.
bool matchesArrayShape(py::handle object, const int *pattern, int length);
inline bool matchesArrayShape(py::handle object, std::initializer_list<int> pattern) {
    return matchesArrayShape(object, pattern.begin(), int(pattern.size()));
}
// The same for several patterns at once, looking at (or converting) the object once.
struct ShapePattern {
    const int *lengths;
    int length;
};
bool matchesAnyArrayShape(py::handle object, std::initializer_list<ShapePattern> patterns);

// Whether the object is a sequence of exactly that many items. Never raises.
inline bool hasLength(PyObject *object, Py_ssize_t length) {
    if (!PySequence_Check(object)) return false;
    const Py_ssize_t size = PySequence_Size(object);
    if (size < 0) PyErr_Clear();
    return size == length;
}

} // namespace oxa
