/*
 * Reads single cells of numpy columns straight from memory into QVariant values, so numeric cells
 * need no interpreter. numericColumn checks a dtype once, under the interpreter lock, and records
 * the base address, the row stride, the kind and the element size. numericColumnOf does the same
 * for a whole 1-D array. NumericColumn::read then needs only those fields: the cell of row r sits
 * at base + r * stride. A column of type None tells the caller to read through Python instead.
 */
#include "table/columns.h"

#include "convert/numpy.h"

#include <cstdint>
#include <cstring>

namespace oxa {

namespace {

// Copies the bytes rather than dereferencing a cast pointer, so a cell whose address is not
// aligned for T, such as a field inside a packed record, is still read correctly.
template <typename T> T load(const char *address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

} // namespace

// Unsigned 8- and 16-bit values fit an int, so they become int; unsigned 32-bit becomes uint, and
// 64-bit becomes qlonglong or qulonglong. With stride 16, row 3 is read at base + 48.
QVariant NumericColumn::read(std::ptrdiff_t row) const {
    const char *at = base + row * stride;
    switch (type) {
    case Bool:
        return QVariant(*at != 0);
    case Int:
        switch (size) {
        case 1: return QVariant(int(load<std::int8_t>(at)));
        case 2: return QVariant(int(load<std::int16_t>(at)));
        case 4: return QVariant(int(load<std::int32_t>(at)));
        default: return QVariant(qlonglong(load<std::int64_t>(at)));
        }
    case UInt:
        switch (size) {
        case 1: return QVariant(int(load<std::uint8_t>(at)));
        case 2: return QVariant(int(load<std::uint16_t>(at)));
        case 4: return QVariant(uint(load<std::uint32_t>(at)));
        default: return QVariant(qulonglong(load<std::uint64_t>(at)));
        }
    case Float:
        return size == 4 ? QVariant(double(load<float>(at))) : QVariant(load<double>(at));
    case None:
        break;
    }
    return {};
}

NumericColumn numericColumn(py::handle dtype, const char *base, std::ptrdiff_t stride) {
    if (!PyArray_DescrCheck(dtype.ptr())) return {};
    auto *descr = reinterpret_cast<PyArray_Descr *>(dtype.ptr());
    if (!PyArray_ISNBO(descr->byteorder)) return {};
    NumericColumn column;
    column.base = base;
    column.stride = stride;
    column.size = int(descr->elsize);
    // The dtype's kind letter picks the type: 'b' bool, 'i' signed, 'u' unsigned, 'f' float; any
    // other kind is read through Python.
    switch (descr->kind) {
    case 'b':
        column.type = NumericColumn::Bool;
        break;
    case 'i':
        column.type = NumericColumn::Int;
        break;
    case 'u':
        column.type = NumericColumn::UInt;
        break;
    case 'f':
        if (column.size != 4 && column.size != 8) return {};
        column.type = NumericColumn::Float;
        break;
    default:
        return {};
    }
    // Integers of an element size read cannot handle are left to Python as well.
    if (column.type != NumericColumn::Float && column.type != NumericColumn::Bool &&
        column.size != 1 && column.size != 2 && column.size != 4 && column.size != 8) {
        return {};
    }
    return column;
}

NumericColumn numericColumnOf(py::handle array) {
    if (!PyArray_Check(array.ptr())) return {};
    auto *a = reinterpret_cast<PyArrayObject *>(array.ptr());
    if (PyArray_NDIM(a) != 1) return {};
    return numericColumn(reinterpret_cast<PyObject *>(PyArray_DESCR(a)), PyArray_BYTES(a),
                         PyArray_STRIDE(a, 0));
}

} // namespace oxa
