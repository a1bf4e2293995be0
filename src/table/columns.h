// Numeric columns of numpy arrays, read straight from memory: a column is a base address, the
// distance between rows and the element type, so a cell is read without the interpreter.
#pragma once

#include <pybind11/pybind11.h>

#include <QVariant>

#include <cstddef>

namespace oxa {

namespace py = pybind11;

struct NumericColumn {
    enum Type : char { None, Bool, Int, UInt, Float };
    const char *base = nullptr;
    std::ptrdiff_t stride = 0;
    Type type = None;
    int size = 0; // bytes of an element

    explicit operator bool() const { return type != None; }
    QVariant read(std::ptrdiff_t row) const;
};

// The column of a numpy dtype at base (native byte order, bool, integer or 16..64-bit float),
// or a column of type None when it must be read through Python. Needs the interpreter lock.
NumericColumn numericColumn(py::handle dtype, const char *base, std::ptrdiff_t stride);

// The column of a 1-D array, or of type None when it is none or not numeric.
NumericColumn numericColumnOf(py::handle array);

} // namespace oxa
