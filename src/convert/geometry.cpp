/*
 * Reads Qt geometry values from Python objects and writes them back as new numpy arrays.
 * Fixed-size values go through readFixed, which first tries a 1-D numeric array of the right
 * length in native byte order, reading each element by its own numpy type. It then tries any
 * sequence of exactly that length, item by item, and raises std::invalid_argument with the shared
 * message for anything else. Matrices and lists take a 2-D array of a set element type from
 * requireArray and read it using its strides. Writers allocate with newArray and copy the numbers
 * in, and matchesAnyArrayShape lets callers test a shape without raising.
 */
#include "convert/geometry.h"

#include "convert/numbers.h"
#include "convert/numpy.h"

#include <array>
#include <cstring>
#include <string>

namespace oxa {

namespace {

constexpr const char *cannotExtract = "Cannot extract values from object.";

// One element of a numeric array, read with its own machine type and converted to T. An
// integer T takes floats truncated toward zero and the low 32 bits of wider integers.
template <typename T, typename E> T convertElement(E value) {
    // Integers go through 32 bits: 4294967297.5 truncates to 4294967297, whose low 32 bits give 1,
    // while -1.9 gives -1.
    if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_floating_point_v<E>) {
            return static_cast<T>(static_cast<uint32_t>(truncateTo<int64_t>(double(value))));
        } else {
            // An integer element keeps only its low 32 bits, so int64 4294967298 gives 2, and a
            // bool gives 0 or 1.
            return static_cast<T>(static_cast<uint32_t>(value));
        }
    } else {
        return static_cast<T>(value);
    }
}

template <typename T, typename E> T loadElement(const char *at) {
    E value;
    // memcpy is used instead of a pointer cast because a strided element address need not be
    // aligned for E.
    std::memcpy(&value, at, sizeof value);
    return convertElement<T>(value);
}

// typeNumber should be one that isNumericType accepted; any type not listed here is read as long
// double.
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
    default:
        return loadElement<T, npy_longdouble>(at);
    }
}

// Sequence items go to readInteger or readDouble according to T, and a float T narrows the double.
template <typename T> T readItem(PyObject *item) {
    if constexpr (std::is_integral_v<T>) {
        return readInteger<T>(item);
    } else {
        return static_cast<T>(readDouble(item));
    }
}

// N numbers from a numeric 1-D numpy array of length N (native byte order), or from a
// sequence of exactly N items.
template <typename T, size_t N> std::array<T, N> readFixed(PyObject *object) {
    std::array<T, N> out;
    if (PyArray_Check(object)) {
        auto *array = reinterpret_cast<PyArrayObject *>(object);
        // Only a numeric 1-D array of exactly N elements in native byte order takes this path; a
        // 2-D or byte-swapped array falls through to the sequence path below, since an array is a
        // sequence too.
        if (isNumericType(PyArray_TYPE(array)) && PyArray_NDIM(array) == 1 &&
            PyArray_DIM(array, 0) == npy_intp(N) && PyArray_ISNOTSWAPPED(array)) {
            const char *data = PyArray_BYTES(array);
            // The stride, not the element size, steps between elements, so a sliced view such as
            // a[::2] is read correctly.
            const npy_intp stride = PyArray_STRIDE(array, 0);
            for (size_t i = 0; i < N; ++i)
                out[i] = readElement<T>(data + npy_intp(i) * stride, PyArray_TYPE(array));
            return out;
        }
    }
    if (PySequence_Check(object)) {
        const Py_ssize_t size = PySequence_Size(object);
        // When len() fails, the error is cleared and the object is refused like a non-sequence.
        if (size < 0) {
            PyErr_Clear();
        } else if (size_t(size) == N) {
            for (size_t i = 0; i < N; ++i) {
                // GetItem returns a new reference, which the steal takes over; a null item means
                // Python raised, and that error is thrown.
                auto item =
                    py::reinterpret_steal<py::object>(PySequence_GetItem(object, Py_ssize_t(i)));
                if (!item) throw py::error_already_set();
                out[i] = readItem<T>(item.ptr());
            }
            return out;
        }
    }
    // Reached for a non-sequence, a sequence of the wrong length, or an array rejected above whose
    // length also differs.
    throw std::invalid_argument(cannotExtract);
}

template <typename E, size_t N>
py::object fixedToArray(int typeNumber, const std::array<E, N> &values) {
    // The new 1-D array is filled with one memcpy, so E must have the element size of typeNumber,
    // e.g. npy_int with NPY_INT.
    py::object array = newArray(typeNumber, {npy_intp(N)});
    std::memcpy(arrayData(array), values.data(), sizeof(E) * N);
    return array;
}

// The 2-D array of a matrix, holding at least `needed` elements.
py::object matrixArray(py::handle object, int typeNumber, npy_intp needed, const char *what) {
    // Only the total element count is checked, so for QMatrix a (3, 3) array passes and the first
    // six elements of its buffer are used.
    py::object array = requireArray(object, typeNumber, 2, 2);
    const npy_intp size = PyArray_SIZE(reinterpret_cast<PyArrayObject *>(array.ptr()));
    if (size < needed) {
        throw std::invalid_argument("Expected at least " + std::to_string(needed) + " values for " +
                                    what + ", got " + std::to_string(size));
    }
    return array;
}

// Row i of an (n, >=K) array of E becomes make(row pointer).
template <typename V, typename E, int K, typename Make>
QVector<V> readList(py::handle object, int typeNumber, const char *what, Make make) {
    py::object array = requireArray(object, typeNumber, 2, 2);
    auto *a = reinterpret_cast<PyArrayObject *>(array.ptr());
    const npy_intp rows = PyArray_DIM(a, 0);
    const npy_intp columns = PyArray_DIM(a, 1);
    // Extra columns are allowed, because make reads only the first K values of each row.
    if (columns < K) {
        throw std::invalid_argument("Expected rows of at least " + std::to_string(K) +
                                    " values for " + what + ", got " + std::to_string(columns));
    }
    // QVector sizes are int, so more rows than an int can hold are refused before reserve.
    if (rows > std::numeric_limits<int>::max()) throw std::length_error("Too many points");
    QVector<V> list;
    list.reserve(int(rows));
    const char *data = PyArray_BYTES(a);
    const npy_intp stride = PyArray_STRIDE(a, 0);
    for (npy_intp i = 0; i < rows; ++i) {
        list.append(make(reinterpret_cast<const E *>(data + i * stride)));
    }
    return list;
}

template <typename E, int K, typename V, typename Split>
py::object listToArray(int typeNumber, const QVector<V> &list, Split split) {
    // Rows are addressed through the array's own stride, and split writes K elements at the start
    // of each row.
    py::object array = newArray(typeNumber, {npy_intp(list.size()), npy_intp(K)});
    auto *a = reinterpret_cast<PyArrayObject *>(array.ptr());
    char *data = PyArray_BYTES(a);
    const npy_intp stride = PyArray_STRIDE(a, 0);
    for (int i = 0; i < list.size(); ++i)
        split(list.at(i), reinterpret_cast<E *>(data + i * stride));
    return array;
}

} // namespace

QPoint readPoint(py::handle object) {
    auto v = readFixed<int, 2>(object.ptr());
    return QPoint(v[0], v[1]);
}
QPointF readPointF(py::handle object) {
    auto v = readFixed<double, 2>(object.ptr());
    return QPointF(v[0], v[1]);
}
QSize readSize(py::handle object) {
    auto v = readFixed<int, 2>(object.ptr());
    return QSize(v[0], v[1]);
}
QSizeF readSizeF(py::handle object) {
    auto v = readFixed<double, 2>(object.ptr());
    return QSizeF(v[0], v[1]);
}
namespace {
// A QRect keeps its corners, and Qt's own arithmetic between corners and sizes overflows int
// at the ends of the range: it is done here in 64 bits and wrapped to 32 as Qt stores it.
int wrapped(qint64 value) {
    // Keeps the low 32 bits of the 64-bit result, so 2147483648 becomes -2147483648.
    return static_cast<int>(static_cast<quint32>(value));
}
} // namespace

QRect readRect(py::handle object) {
    auto v = readFixed<int, 4>(object.ptr());
    QRect rect;
    // Qt's right edge is left + width - 1: x 10 with w 5 gives right 14, and w 0 gives right 9,
    // which Qt treats as an empty rect.
    rect.setCoords(v[0], v[1], wrapped(qint64(v[0]) + v[2] - 1), wrapped(qint64(v[1]) + v[3] - 1));
    return rect;
}
QRectF readRectF(py::handle object) {
    auto v = readFixed<double, 4>(object.ptr());
    return QRectF(v[0], v[1], v[2], v[3]);
}
QVector2D readVector2D(py::handle object) {
    auto v = readFixed<float, 2>(object.ptr());
    return QVector2D(v[0], v[1]);
}
QVector3D readVector3D(py::handle object) {
    auto v = readFixed<float, 3>(object.ptr());
    return QVector3D(v[0], v[1], v[2]);
}
QVector4D readVector4D(py::handle object) {
    auto v = readFixed<float, 4>(object.ptr());
    return QVector4D(v[0], v[1], v[2], v[3]);
}
QQuaternion readQuaternion(py::handle object) {
    auto v = readFixed<float, 4>(object.ptr());
    return QQuaternion(v[0], v[1], v[2], v[3]);
}
void readDoubles(py::handle object, double *out, int count) {
    // A count of 3 reads three numbers and any other count reads four, so out needs room for four
    // in that case.
    if (count == 3) {
        auto v = readFixed<double, 3>(object.ptr());
        std::copy(v.begin(), v.end(), out);
    } else {
        auto v = readFixed<double, 4>(object.ptr());
        std::copy(v.begin(), v.end(), out);
    }
}

QMatrix readMatrix(py::handle object) {
    py::object array = matrixArray(object, NPY_DOUBLE, 6, "QMatrix");
    const double *e = reinterpret_cast<const double *>(arrayData(array));
    // The array rows [m11, m12, dx] and [m21, m22, dy] are reordered into QMatrix's argument order
    // m11, m12, m21, m22, dx, dy.
    return QMatrix(e[0], e[1], e[3], e[4], e[2], e[5]);
}
QTransform readTransform(py::handle object) {
    py::object array = matrixArray(object, NPY_DOUBLE, 9, "QTransform");
    const double *e = reinterpret_cast<const double *>(arrayData(array));
    // The nine values in row order map straight onto QTransform's m11 to m33 arguments.
    return QTransform(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]);
}
// Read in row order but written out in storage (column) order, so an array round trip
// transposes; kept on purpose, as that is the published layout.
QMatrix4x4 readMatrix4x4(py::handle object) {
    py::object array = matrixArray(object, NPY_FLOAT, 16, "QMatrix4x4");
    return QMatrix4x4(reinterpret_cast<const float *>(arrayData(array)));
}

QVector<QPoint> readPointList(py::handle object) {
    return readList<QPoint, npy_int, 2>(object, NPY_INT, "QVector<QPoint>",
                                        [](const npy_int *row) { return QPoint(row[0], row[1]); });
}
QVector<QPointF> readPointFList(py::handle object) {
    return readList<QPointF, double, 2>(object, NPY_DOUBLE, "QVector<QPointF>",
                                        [](const double *row) { return QPointF(row[0], row[1]); });
}
QVector<QVector2D> readVector2DList(py::handle object) {
    return readList<QVector2D, float, 2>(
        object, NPY_FLOAT, "QVector<QVector2D>",
        [](const float *row) { return QVector2D(row[0], row[1]); });
}
QVector<QVector3D> readVector3DList(py::handle object) {
    return readList<QVector3D, float, 3>(
        object, NPY_FLOAT, "QVector<QVector3D>",
        [](const float *row) { return QVector3D(row[0], row[1], row[2]); });
}
QVector<QVector4D> readVector4DList(py::handle object) {
    return readList<QVector4D, float, 4>(
        object, NPY_FLOAT, "QVector<QVector4D>",
        [](const float *row) { return QVector4D(row[0], row[1], row[2], row[3]); });
}

// A single pattern is wrapped into the list form, and -1 matches any length on its axis, so {-1,
// 2} accepts both (0, 2) and (100, 2).
bool matchesArrayShape(py::handle object, const int *pattern, int length) {
    return matchesAnyArrayShape(object, {ShapePattern{pattern, length}});
}

bool matchesAnyArrayShape(py::handle object, std::initializer_list<ShapePattern> patterns) {
    py::object converted;
    PyArrayObject *array;
    if (PyArray_Check(object.ptr())) {
        array = reinterpret_cast<PyArrayObject *>(object.ptr());
    } else {
        // numpy converts a non-array with no type or dimension limits; a failure means no match,
        // and the error is cleared so nothing stays pending, while `converted` frees the temporary
        // array on return.
        PyObject *made = PyArray_FromAny(object.ptr(), nullptr, 0, 0, 0, nullptr);
        if (!made) {
            PyErr_Clear();
            return false;
        }
        converted = py::reinterpret_steal<py::object>(made);
        array = reinterpret_cast<PyArrayObject *>(made);
    }
    // An object array, such as one made from a list of strings, is refused even when its shape
    // fits.
    if (!isNumericType(PyArray_TYPE(array))) return false;
    for (const ShapePattern &shape : patterns) {
        // Patterns are tried in order, and the first full match wins.
        if (PyArray_NDIM(array) != shape.length) continue;
        bool matches = true;
        for (int axis = 0; axis < shape.length && matches; ++axis) {
            matches = shape.lengths[axis] == -1 || PyArray_DIM(array, axis) == shape.lengths[axis];
        }
        if (matches) return true;
    }
    return false;
}

py::object pointToArray(const QPoint &v) {
    return fixedToArray<npy_int, 2>(NPY_INT, {v.x(), v.y()});
}
py::object pointFToArray(const QPointF &v) {
    return fixedToArray<double, 2>(NPY_DOUBLE, {v.x(), v.y()});
}
py::object sizeToArray(const QSize &v) {
    return fixedToArray<npy_int, 2>(NPY_INT, {v.width(), v.height()});
}
py::object sizeFToArray(const QSizeF &v) {
    return fixedToArray<double, 2>(NPY_DOUBLE, {v.width(), v.height()});
}
py::object rectToArray(const QRect &v) {
    // The size is recomputed from the corners in 64 bits, so left 10 and right 14 give width 5,
    // and an empty QRect with right = left - 1 gives 0.
    return fixedToArray<npy_int, 4>(NPY_INT,
                                    {v.left(), v.top(), wrapped(qint64(v.right()) - v.left() + 1),
                                     wrapped(qint64(v.bottom()) - v.top() + 1)});
}
py::object rectFToArray(const QRectF &v) {
    return fixedToArray<double, 4>(NPY_DOUBLE, {v.x(), v.y(), v.width(), v.height()});
}
py::object vector2DToArray(const QVector2D &v) {
    return fixedToArray<float, 2>(NPY_FLOAT, {v.x(), v.y()});
}
py::object vector3DToArray(const QVector3D &v) {
    return fixedToArray<float, 3>(NPY_FLOAT, {v.x(), v.y(), v.z()});
}
py::object vector4DToArray(const QVector4D &v) {
    return fixedToArray<float, 4>(NPY_FLOAT, {v.x(), v.y(), v.z(), v.w()});
}
py::object quaternionToArray(const QQuaternion &v) {
    // The scalar comes first, the same order readQuaternion takes.
    return fixedToArray<float, 4>(NPY_FLOAT, {v.scalar(), v.x(), v.y(), v.z()});
}

py::object matrixToArray(const QMatrix &m) {
    py::object array = newArray(NPY_DOUBLE, {2, 3});
    // The six numbers form two rows, [m11, m12, dx] and [m21, m22, dy], which is the layout
    // readMatrix reads back.
    const double values[6] = {m.m11(), m.m12(), m.dx(), m.m21(), m.m22(), m.dy()};
    std::memcpy(arrayData(array), values, sizeof values);
    return array;
}
py::object transformToArray(const QTransform &t) {
    py::object array = newArray(NPY_DOUBLE, {3, 3});
    const double values[9] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(),
                              t.m23(), t.m31(), t.m32(), t.m33()};
    std::memcpy(arrayData(array), values, sizeof values);
    return array;
}
py::object matrix4x4ToArray(const QMatrix4x4 &m) {
    py::object array = newArray(NPY_FLOAT, {4, 4});
    std::memcpy(arrayData(array), m.constData(), 16 * sizeof(float));
    return array;
}

py::object pointListToArray(const QVector<QPoint> &list) {
    // Each point fills one row of an (n, 2) npy_int array, so an empty list gives a (0, 2) array.
    return listToArray<npy_int, 2>(NPY_INT, list, [](const QPoint &p, npy_int *row) {
        row[0] = p.x();
        row[1] = p.y();
    });
}
py::object pointFListToArray(const QVector<QPointF> &list) {
    return listToArray<double, 2>(NPY_DOUBLE, list, [](const QPointF &p, double *row) {
        row[0] = p.x();
        row[1] = p.y();
    });
}
py::object vector2DListToArray(const QVector<QVector2D> &list) {
    return listToArray<float, 2>(NPY_FLOAT, list, [](const QVector2D &v, float *row) {
        row[0] = v.x();
        row[1] = v.y();
    });
}
py::object vector3DListToArray(const QVector<QVector3D> &list) {
    return listToArray<float, 3>(NPY_FLOAT, list, [](const QVector3D &v, float *row) {
        row[0] = v.x();
        row[1] = v.y();
        row[2] = v.z();
    });
}
// The components fill each row in x, y, z, w order, matching readVector4DList.
py::object vector4DListToArray(const QVector<QVector4D> &list) {
    return listToArray<float, 4>(NPY_FLOAT, list, [](const QVector4D &v, float *row) {
        row[0] = v.x();
        row[1] = v.y();
        row[2] = v.z();
        row[3] = v.w();
    });
}

} // namespace oxa
