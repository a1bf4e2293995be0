// numpy's array interface. One process-wide table, set by importNumpy() when the module
// loads and used by every file that creates or reads arrays.
#pragma once

#include <Python.h>

#define PY_ARRAY_UNIQUE_SYMBOL oxa_ARRAY_API
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#ifndef OXA_NUMPY_IMPORT
#define NO_IMPORT_ARRAY
#endif
#include <numpy/arrayobject.h>

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// Imports numpy's array interface with its version and byte-order checks. On failure the
// specific error is printed, ImportError "numpy.core.multiarray failed to import" is set and
// false is returned.
bool importNumpy();

// numpy type numbers 0 (bool) to 13 (long double) are the numeric element types.
inline bool isNumericType(int typeNumber) {
    return typeNumber >= NPY_BOOL && typeNumber <= NPY_LONGDOUBLE;
}

// A new, C-contiguous array that owns its (uninitialised) data.
inline py::object newArray(int typeNumber, std::initializer_list<npy_intp> shape) {
    PyObject *array =
        PyArray_New(&PyArray_Type, int(shape.size()), const_cast<npy_intp *>(shape.begin()),
                    typeNumber, nullptr, nullptr, 0, 0, nullptr);
    if (!array) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(array);
}

inline char *arrayData(const py::handle &array) {
    return static_cast<char *>(PyArray_DATA(reinterpret_cast<PyArrayObject *>(array.ptr())));
}

// numpy's conversion of any array-like to a C-contiguous, aligned array of the given element
// type with minDepth..maxDepth dimensions, cast as needed (also with loss: integers wrap).
// Raises numpy's error when it cannot. Other objects than arrays (nested lists) are made
// into an array of numpy's own choosing first, so out-of-range Python ints are cast like
// array elements instead of being refused.
inline py::object requireArray(const py::handle &object, int typeNumber, int minDepth,
                               int maxDepth) {
    py::object source = py::reinterpret_borrow<py::object>(object);
    if (!PyArray_Check(object.ptr())) {
        PyObject *array = PyArray_FromAny(object.ptr(), nullptr, minDepth, maxDepth, 0, nullptr);
        if (!array) throw py::error_already_set();
        source = py::reinterpret_steal<py::object>(array);
    }
    PyObject *array = PyArray_FromAny(
        source.ptr(), PyArray_DescrFromType(typeNumber), minDepth, maxDepth,
        NPY_ARRAY_C_CONTIGUOUS | NPY_ARRAY_ALIGNED | NPY_ARRAY_FORCECAST | NPY_ARRAY_ENSUREARRAY,
        nullptr);
    if (!array) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(array);
}

} // namespace oxa
