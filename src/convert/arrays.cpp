/*
 * Reads fixed-size groups of numbers from numpy arrays or Python sequences, checks the 2-D arrays
 * used for matrices and row lists, and tests objects against numeric array shapes. readFixed first
 * tries a fast path over a native-order 1-D numeric array, decoding each element by its numpy type
 * number. Otherwise it falls back to reading sequence items one by one as Python numbers.
 * readMatrixArray and readRows take the array requireArray returns and add size checks on top.
 * newRows wraps a freshly allocated array the same way, for output. matchesAnyArrayShape converts
 * the object at most once and compares its dimensions against each pattern in turn.
 */
#include "convert/arrays.h"

#include "convert/numbers.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace oxa {

namespace {

// This is raised by readFixed when neither the array path nor the sequence path fits the object.
constexpr const char *cannotExtract = "Cannot extract values from object.";

// One element of a numeric array, read with its own machine type and converted to T. An
// integer T takes floats truncated toward zero and the low 32 bits of wider integers.
template <typename T, typename E> T convertElement(E value) {
    if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_floating_point_v<E>) {
            // Example: 3.9 truncates to 3, and -2.7 to -2. The int64 result is then cut to its low
            // 32 bits, so -2 becomes 4294967294 as uint32_t and is cast back to int -2.
            return static_cast<T>(static_cast<uint32_t>(truncateTo<int64_t>(double(value))));
        } else {
            // Example: an int64 element of 0x100000005 keeps its low 32 bits and gives 5. A bool
            // element gives 0 or 1.
            return static_cast<T>(static_cast<uint32_t>(value));
        }
    } else {
        return static_cast<T>(value);
    }
}

template <typename T, typename E> T loadElement(const char *at) {
    // memcpy reads the element byte-wise, because strides can leave an element at an address not
    // aligned for E.
    E value;
    // sizeof value is the size of the numpy C type picked by readElement, not of T.
    std::memcpy(&value, at, sizeof value);
    return convertElement<T>(value);
}

template <typename T> T readElement(const char *at, int typeNumber) {
    switch (typeNumber) {
    case NPY_BOOL:
        return loadElement<T, npy_bool>(at);
    case NPY_BYTE:
        return loadElement<T, npy_byte>(at);
    case NPY_UBYTE:
        return loadElement<T, npy_ubyte>(at);
    case NPY_SHORT:
        return loadElement<T, npy_short>(at);
    case NPY_USHORT:
        return loadElement<T, npy_ushort>(at);
    case NPY_INT:
        return loadElement<T, npy_int>(at);
    case NPY_UINT:
        return loadElement<T, npy_uint>(at);
    case NPY_LONG:
        return loadElement<T, npy_long>(at);
    case NPY_ULONG:
        return loadElement<T, npy_ulong>(at);
    case NPY_LONGLONG:
        return loadElement<T, npy_longlong>(at);
    case NPY_ULONGLONG:
        return loadElement<T, npy_ulonglong>(at);
    case NPY_FLOAT:
        return loadElement<T, npy_float>(at);
    case NPY_DOUBLE:
        return loadElement<T, npy_double>(at);
    // Any type number not listed above is read as npy_longdouble. readFixed reaches this only
    // after isNumericType has accepted the type.
    default:
        return loadElement<T, npy_longdouble>(at);
    }
}

template <typename T> T readItem(PyObject *item) {
    if constexpr (std::is_integral_v<T>) {
        // Items of a plain sequence are read as Python numbers, not by machine type, so a Python
        // int like 2**40 goes through readInteger's own rules rather than the 32-bit cut above.
        return readInteger<T>(item);
    } else {
        return static_cast<T>(readDouble(item));
    }
}

} // namespace

template <typename E, size_t N> std::array<E, N> readFixed(PyObject *object) {
    std::array<E, N> out;
    if (PyArray_Check(object)) {
        auto *array = reinterpret_cast<PyArrayObject *>(object);
        // The fast path needs a numeric, 1-D, exactly N long, native-byte-order array. A
        // byte-swapped array of the right length is still read, through the sequence path below,
        // one numpy scalar at a time.
        if (isNumericType(PyArray_TYPE(array)) && PyArray_NDIM(array) == 1 &&
            PyArray_DIM(array, 0) == npy_intp(N) && PyArray_ISNOTSWAPPED(array)) {
            const char *data = PyArray_BYTES(array);
            // The stride is in bytes and may be negative or wider than one element (views like
            // a[::-2]), so each element is found at data + i * stride.
            const npy_intp stride = PyArray_STRIDE(array, 0);
            for (size_t i = 0; i < N; ++i)
                out[i] = readElement<E>(data + npy_intp(i) * stride, PyArray_TYPE(array));
            return out;
        }
    }
    if (PySequence_Check(object)) {
        const Py_ssize_t size = PySequence_Size(object);
        // A negative size means PySequence_Size raised. The error is cleared so the ValueError
        // below is what the caller sees.
        if (size < 0) {
            PyErr_Clear();
        } else if (size_t(size) == N) {
            for (size_t i = 0; i < N; ++i) {
                // The new reference from PySequence_GetItem is stolen, so each item is released at
                // the end of its iteration. A null result means the item lookup raised, and that
                // Python error is rethrown unchanged.
                auto item =
                    py::reinterpret_steal<py::object>(PySequence_GetItem(object, Py_ssize_t(i)));
                if (!item) throw py::error_already_set();
                out[i] = readItem<E>(item.ptr());
            }
            return out;
        }
    }
    throw std::invalid_argument(cannotExtract);
}

// The template body lives in this file, so only these int, double and float combinations of 2 to 4
// numbers can be linked from other files.
template std::array<int, 2> readFixed<int, 2>(PyObject *);
template std::array<int, 4> readFixed<int, 4>(PyObject *);
template std::array<double, 2> readFixed<double, 2>(PyObject *);
template std::array<double, 3> readFixed<double, 3>(PyObject *);
template std::array<double, 4> readFixed<double, 4>(PyObject *);
template std::array<float, 2> readFixed<float, 2>(PyObject *);
template std::array<float, 3> readFixed<float, 3>(PyObject *);
template std::array<float, 4> readFixed<float, 4>(PyObject *);

py::object readMatrixArray(py::handle object, int typeNumber, npy_intp needed, const char *what) {
    py::object array = requireArray(object, typeNumber, 2, 2);
    // The size counts all elements over both axes. Example: a 2x3 array has 6, which passes for
    // needed 6 and fails for needed 9 with "Expected at least 9 values for <what>, got 6".
    const npy_intp size = PyArray_SIZE(reinterpret_cast<PyArrayObject *>(array.ptr()));
    if (size < needed) {
        throw std::invalid_argument("Expected at least " + std::to_string(needed) + " values for " +
                                    what + ", got " + std::to_string(size));
    }
    return array;
}

Rows readRows(py::handle object, int typeNumber, int columns, const char *what) {
    py::object array = requireArray(object, typeNumber, 2, 2);
    auto *a = reinterpret_cast<PyArrayObject *>(array.ptr());
    // Only too-narrow rows are rejected. With columns 2, a (5, 3) array passes, and row<E> just
    // ignores the third column.
    if (PyArray_DIM(a, 1) < columns) {
        throw std::invalid_argument("Expected rows of at least " + std::to_string(columns) +
                                    " values for " + what + ", got " +
                                    std::to_string(PyArray_DIM(a, 1)));
    }
    // A row count beyond the int range raises length_error ("Too many points") instead of being
    // returned.
    if (PyArray_DIM(a, 0) > std::numeric_limits<int>::max())
        throw std::length_error("Too many points");
    // Rows keeps the converted array alive, so data stays valid as long as the Rows does. Axis 0's
    // stride is used, so rows need not be contiguous.
    return Rows{array, PyArray_BYTES(a), PyArray_DIM(a, 0), PyArray_STRIDE(a, 0)};
}

Rows newRows(int typeNumber, npy_intp count, int columns) {
    py::object array = newArray(typeNumber, {count, npy_intp(columns)});
    auto *a = reinterpret_cast<PyArrayObject *>(array.ptr());
    // The row stride is read back from the new array rather than computed from columns.
    return Rows{array, PyArray_BYTES(a), count, PyArray_STRIDE(a, 0)};
}

bool matchesArrayShape(py::handle object, const int *pattern, int length) {
    // A single pattern is just the one-element case of matchesAnyArrayShape.
    return matchesAnyArrayShape(object, {ShapePattern{pattern, length}});
}

bool matchesAnyArrayShape(py::handle object, std::initializer_list<ShapePattern> patterns) {
    // converted owns any temporary array made below, releasing it on every return; array only
    // borrows from it.
    py::object converted;
    PyArrayObject *array;
    if (PyArray_Check(object.ptr())) {
        array = reinterpret_cast<PyArrayObject *>(object.ptr());
    } else {
        // With no dtype and 0 for both depth limits, numpy may build an array of any shape. A null
        // result means the object is not array-like; the error is cleared so this function never
        // raises.
        PyObject *made = PyArray_FromAny(object.ptr(), nullptr, 0, 0, 0, nullptr);
        if (!made) {
            PyErr_Clear();
            return false;
        }
        converted = py::reinterpret_steal<py::object>(made);
        array = reinterpret_cast<PyArrayObject *>(made);
    }
    // A non-numeric result, such as an array numpy makes from a list of strings, matches no
    // pattern.
    if (!isNumericType(PyArray_TYPE(array))) return false;
    for (const ShapePattern &shape : patterns) {
        if (PyArray_NDIM(array) != shape.length) continue;
        bool matches = true;
        for (int axis = 0; axis < shape.length && matches; ++axis) {
            // A -1 entry matches any length on that axis. Example: pattern {-1, 2} matches shapes
            // (5, 2) and (0, 2) but not (5, 3), and not (2,) because the dimension count differs.
            matches = shape.lengths[axis] == -1 || PyArray_DIM(array, axis) == shape.lengths[axis];
        }
        if (matches) return true;
    }
    return false;
}

} // namespace oxa
