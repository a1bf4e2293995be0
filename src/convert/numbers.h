// Reading one Python number as a C++ integer or floating-point value. The same chains serve
// typed conversion, the items of point/size/rect/vector sequences and the held-object
// converters.
#pragma once

#include "convert/value_type.h"

#include <pybind11/pybind11.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace oxa {

namespace py = pybind11;

inline constexpr const char *notNumeric = "Not a numeric type.";

// Truncates toward zero into I. NaN gives 0; values beyond I's range saturate.
template <typename I> I truncateTo(double value) {
    if (std::isnan(value)) return 0;
    if (value <= double(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (value >= double(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

// The interpreter's conversion of an int used for target T, and the integer a float is
// truncated into before it is narrowed to T.
template <typename T> struct IntegerRule {
    static constexpr bool isSigned = std::is_signed_v<T>;
    // 32-bit and narrower targets go through C long (signed or unsigned), the 64-bit ones
    // through long long.
    using Read = std::conditional_t<(sizeof(T) < 8 || std::is_same_v<T, long> ||
                                     std::is_same_v<T, unsigned long>),
                                    std::conditional_t<isSigned, long, unsigned long>,
                                    std::conditional_t<isSigned, long long, unsigned long long>>;
    // Floats: narrow signed targets through int32 (long for Long), unsigned ones through
    // int64 (uint64 for the unsigned 64-bit target).
    using Truncate = std::conditional_t<
        std::is_same_v<T, long>, long,
        std::conditional_t<
            std::is_same_v<T, unsigned long long>, unsigned long long,
            std::conditional_t<(isSigned && sizeof(T) <= 4) || sizeof(T) < 4, int32_t, int64_t>>>;
};

template <typename Read> Read readPyLong(PyObject *value) {
    Read result;
    if constexpr (std::is_same_v<Read, long>) {
        result = PyLong_AsLong(value);
    } else if constexpr (std::is_same_v<Read, unsigned long>) {
        result = PyLong_AsUnsignedLong(value);
    } else if constexpr (std::is_same_v<Read, long long>) {
        result = PyLong_AsLongLong(value);
    } else {
        result = PyLong_AsUnsignedLongLong(value);
    }
    if (result == Read(-1) && PyErr_Occurred()) throw py::error_already_set();
    return result;
}

// The integer chain: int (bool included), float truncated toward zero, int(), float();
// anything else raises ValueError "Not a numeric type.". Errors of an accepted int (out of
// range) are the interpreter's.
template <typename T> T readInteger(PyObject *object) {
    using Rule = IntegerRule<T>;
    if (PyLong_Check(object)) return static_cast<T>(readPyLong<typename Rule::Read>(object));
    if (PyFloat_Check(object))
        return static_cast<T>(truncateTo<typename Rule::Truncate>(PyFloat_AS_DOUBLE(object)));
    if (PyObject *asLong = PyNumber_Long(object)) {
        auto owned = py::reinterpret_steal<py::object>(asLong);
        return static_cast<T>(readPyLong<typename Rule::Read>(asLong));
    }
    PyErr_Clear();
    if (PyObject *asFloat = PyNumber_Float(object)) {
        double value = PyFloat_AS_DOUBLE(asFloat);
        Py_DECREF(asFloat);
        return static_cast<T>(truncateTo<typename Rule::Truncate>(value));
    }
    PyErr_Clear();
    throw std::invalid_argument(notNumeric);
}

// The floating-point chain: float, int, float(), int(); else ValueError "Not a numeric type.".
inline double readDouble(PyObject *object) {
    if (PyFloat_Check(object)) return PyFloat_AS_DOUBLE(object);
    if (PyLong_Check(object)) {
        double value = PyLong_AsDouble(object);
        if (value == -1.0 && PyErr_Occurred()) throw py::error_already_set();
        return value;
    }
    if (PyObject *asFloat = PyNumber_Float(object)) {
        double value = PyFloat_AS_DOUBLE(asFloat);
        Py_DECREF(asFloat);
        return value;
    }
    PyErr_Clear();
    if (PyObject *asLong = PyNumber_Long(object)) {
        double value = PyLong_AsDouble(asLong);
        Py_DECREF(asLong);
        if (value == -1.0 && PyErr_Occurred()) throw py::error_already_set();
        return value;
    }
    PyErr_Clear();
    throw std::invalid_argument(notNumeric);
}

// bool: the truth value of anything typed; a carried object converts only when it is a bool.
struct BoolType : ValueType<BoolType, bool> {
    static bool read(py::handle object) {
        const int truth = PyObject_IsTrue(object.ptr());
        if (truth < 0) throw py::error_already_set();
        return truth == 1;
    }
    static bool load(PyObject *object, bool &out) {
        if (Py_TYPE(object) != &PyBool_Type) return false;
        out = object == Py_True;
        return true;
    }
    static py::object write(bool value) { return py::bool_(value); }
    static TypeWords words() {
        return {"bool", "any object, by its truth value", "bool", "a bool only", "", ""};
    }
};

// The integer types, by the integer chain; a carried object converts when it is a number.
template <typename T> struct IntegerType : ValueType<IntegerType<T>, T> {
    static T read(py::handle object) { return readInteger<T>(object.ptr()); }
    static bool load(PyObject *object, T &out) {
        if (!PyNumber_Check(object)) return false;
        out = readInteger<T>(object);
        return true;
    }
    static py::object write(T value) {
        PyObject *made = std::is_signed_v<T> ? PyLong_FromLongLong(static_cast<long long>(value))
                                             : PyLong_FromUnsignedLongLong(
                                                   static_cast<unsigned long long>(value));
        if (!made) throw py::error_already_set();
        return py::reinterpret_steal<py::object>(made);
    }
    static TypeWords words() {
        return {std::is_same_v<T, int> ? "int" : "",
                "int (low bits kept), float (truncated), bool, numpy scalars, numeric str", "int",
                "a number", "ValueError: Not a numeric type.", ""};
    }
};

// float and double, by the floating-point chain.
template <typename T> struct FloatingType : ValueType<FloatingType<T>, T> {
    static T read(py::handle object) { return static_cast<T>(readDouble(object.ptr())); }
    static bool load(PyObject *object, T &out) {
        if (!PyNumber_Check(object)) return false;
        out = static_cast<T>(readDouble(object));
        return true;
    }
    static py::object write(T value) {
        PyObject *made = PyFloat_FromDouble(double(value));
        if (!made) throw py::error_already_set();
        return py::reinterpret_steal<py::object>(made);
    }
    static TypeWords words() {
        return {std::is_same_v<T, double> ? "real" : "", "numbers, numeric str", "float",
                "a number", "ValueError: Not a numeric type.", ""};
    }
};

} // namespace oxa
