// Points, sizes, rectangles, vectors, quaternions, matrices, transforms, polygons and lists of
// points and vectors: each a trait (see value_type.h) saying how its numbers lie; the reading
// and writing are the generic pieces of arrays.h.
//
// Fixed-size values read from a numeric numpy array of exactly that many elements or a
// sequence of exactly that many numbers (ValueError "Cannot extract values from object."
// otherwise, "Not a numeric type." for an item that is no number), and are written as new
// 1-D arrays: int32 for integer geometry, float64 for floating geometry, float32 for vectors
// and quaternions. A carried object converts when it is a sequence of that many items.
// Matrices and lists go through numpy's conversion to a 2-D array of the element type (an
// array with fewer elements than the type uses raises ValueError); a carried object converts
// when numpy sees the shape.
#pragma once

#include "convert/arrays.h"
#include "convert/value_type.h"

#include <QMatrix4x4>
#include <QMatrix>
#include <QPoint>
#include <QPolygon>
#include <QPolygonF>
#include <QQuaternion>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>
#include <QVector>

#include <string>

namespace oxa {

// The name of an element type in numpy's words.
template <typename E> constexpr const char *elementName() {
    if constexpr (std::is_same_v<E, int>) return "int32";
    else if constexpr (std::is_same_v<E, float>) return "float32";
    else return "float64";
}

// A value of N numbers of type E: Self gives make(const E *) and split(value) -> std::array.
template <typename Self, typename T, typename E, size_t N>
struct FixedType : ValueType<Self, T> {
    using Element = E;
    static constexpr int count = int(N);
    static T read(py::handle object) { return Self::make(readFixed<E, N>(object.ptr()).data()); }
    static bool load(PyObject *object, T &out) {
        if (!hasLength(object, Py_ssize_t(N))) return false;
        out = read(object);
        return true;
    }
    static py::object write(const T &value) { return fixedToArray<E, N>(Self::split(value)); }
};

// A matrix of Rows x Columns numbers of type E, of which the type uses the first Needed:
// Self gives make(const E *) and split(value, E *).
template <typename Self, typename T, typename E, int Rows, int Columns, int Needed>
struct MatrixType : ValueType<Self, T> {
    static T read(py::handle object) {
        const py::object array = readMatrixArray(object, numpyType<E>(), Needed, Self::name());
        return Self::make(reinterpret_cast<const E *>(arrayData(array)));
    }
    static bool load(PyObject *object, T &out) {
        if (!matchesArrayShape(object, {Rows, Columns})) return false;
        out = read(object);
        return true;
    }
    static py::object write(const T &value) {
        py::object array = newArray(numpyType<E>(), {Rows, Columns});
        Self::split(value, reinterpret_cast<E *>(arrayData(array)));
        return array;
    }
    static TypeWords words() {
        static const std::string shape = "(" + std::to_string(Rows) + ", " + std::to_string(Columns) + ")";
        static const std::string gives = "a " + shape + " array-like";
        static const std::string back = std::string(elementName<E>()) + " " + shape;
        static const std::string carried = "an array-like numpy sees as " + shape;
        return {"", gives.c_str(), back.c_str(), carried.c_str(),
                "ValueError for fewer elements", "_MatrixLike"};
    }
};

// A list of values of a fixed-size type, as an (n, count) array, in a container C (QVector of
// the element unless given): built from the element's trait.
template <typename Self, typename Item, typename C = QVector<typename Item::Type>>
struct ListType : ValueType<Self, C> {
    using E = typename Item::Element;
    // What errors call the list (a polygon is read as the list of its points).
    static const char *what() { return QMetaType::typeName(qMetaTypeId<QVector<typename Item::Type>>()); }
    static constexpr const char *stub = "_MatrixLike";
    static C read(py::handle object) {
        const Rows rows = readRows(object, numpyType<E>(), Item::count, what());
        C list;
        list.reserve(int(rows.count));
        for (npy_intp i = 0; i < rows.count; ++i)
            list.append(Item::make(rows.template row<E>(i)));
        return list;
    }
    static bool load(PyObject *object, C &out) {
        if (!matchesArrayShape(object, {-1, Item::count})) return false;
        out = read(object);
        return true;
    }
    static py::object write(const C &list) {
        const Rows rows = newRows(numpyType<E>(), list.size(), Item::count);
        for (int i = 0; i < list.size(); ++i) {
            const auto numbers = Item::split(list.at(i));
            std::copy(numbers.begin(), numbers.end(),
                      const_cast<E *>(rows.template row<E>(i)));
        }
        return rows.array;
    }
    static TypeWords words() {
        static const std::string shape = "(n, " + std::to_string(Item::count) + ")";
        static const std::string gives = "an " + shape + " array-like";
        static const std::string back = std::string(elementName<E>()) + " " + shape;
        static const std::string carried = "an array-like numpy sees as " + shape;
        return {"", gives.c_str(), back.c_str(), carried.c_str(), "ValueError", Self::stub};
    }
};

namespace geometry {
// QRect keeps its corners, and Qt's own arithmetic between corners and sizes overflows int at
// the ends of the range: it is done here in 64 bits and wrapped to 32 as Qt stores it.
inline int wrapped(qint64 value) {
    return static_cast<int>(static_cast<quint32>(value));
}
} // namespace geometry

struct PointType : FixedType<PointType, QPoint, int, 2> {
    static constexpr const char *constructor = "QPoint";
    static QPoint make(const int *v) { return QPoint(v[0], v[1]); }
    static std::array<int, 2> split(const QPoint &p) { return {p.x(), p.y()}; }
    static TypeWords words() {
        return {"", "2 numbers", "int32 [x, y]", "a sequence of 2 items",
                "ValueError: Cannot extract values from object.", "_PointLike"};
    }
};
struct PointFType : FixedType<PointFType, QPointF, double, 2> {
    static constexpr const char *constructor = "QPointF";
    static QPointF make(const double *v) { return QPointF(v[0], v[1]); }
    static std::array<double, 2> split(const QPointF &p) { return {p.x(), p.y()}; }
    static TypeWords words() {
        return {"point", "2 numbers", "float64 [x, y]", "a sequence of 2 items",
                "ValueError: Cannot extract values from object.", "_PointLike"};
    }
};
struct SizeType : FixedType<SizeType, QSize, int, 2> {
    static constexpr const char *constructor = "QSize";
    static QSize make(const int *v) { return QSize(v[0], v[1]); }
    static std::array<int, 2> split(const QSize &s) { return {s.width(), s.height()}; }
    static TypeWords words() {
        return {"", "2 numbers", "int32 [w, h]", "a sequence of 2 items",
                "ValueError: Cannot extract values from object.", "_SizeLike"};
    }
};
struct SizeFType : FixedType<SizeFType, QSizeF, double, 2> {
    static constexpr const char *constructor = "QSizeF";
    static QSizeF make(const double *v) { return QSizeF(v[0], v[1]); }
    static std::array<double, 2> split(const QSizeF &s) { return {s.width(), s.height()}; }
    static TypeWords words() {
        return {"size", "2 numbers", "float64 [w, h]", "a sequence of 2 items",
                "ValueError: Cannot extract values from object.", "_SizeLike"};
    }
};
struct RectType : FixedType<RectType, QRect, int, 4> {
    static constexpr const char *constructor = "QRect";
    static QRect make(const int *v) {
        QRect rect;
        rect.setCoords(v[0], v[1], geometry::wrapped(qint64(v[0]) + v[2] - 1),
                       geometry::wrapped(qint64(v[1]) + v[3] - 1));
        return rect;
    }
    static std::array<int, 4> split(const QRect &r) {
        return {r.left(), r.top(), geometry::wrapped(qint64(r.right()) - r.left() + 1),
                geometry::wrapped(qint64(r.bottom()) - r.top() + 1)};
    }
    static TypeWords words() {
        return {"", "4 numbers", "int32 [x, y, w, h]", "a sequence of 4 items",
                "ValueError: Cannot extract values from object.", "_RectLike"};
    }
};
struct RectFType : FixedType<RectFType, QRectF, double, 4> {
    static constexpr const char *constructor = "QRectF";
    static QRectF make(const double *v) { return QRectF(v[0], v[1], v[2], v[3]); }
    static std::array<double, 4> split(const QRectF &r) {
        return {r.x(), r.y(), r.width(), r.height()};
    }
    static TypeWords words() {
        return {"rect", "4 numbers", "float64 [x, y, w, h]", "a sequence of 4 items",
                "ValueError: Cannot extract values from object.", "_RectLike"};
    }
};
// Vectors, stored as floats.
template <typename Self, typename T, size_t N> struct VectorType : FixedType<Self, T, float, N> {
    static T make(const float *v) {
        T vector;
        for (size_t i = 0; i < N; ++i)
            vector[int(i)] = v[i];
        return vector;
    }
    static std::array<float, N> split(const T &vector) {
        std::array<float, N> numbers;
        for (size_t i = 0; i < N; ++i)
            numbers[i] = vector[int(i)];
        return numbers;
    }
    static TypeWords words() {
        static const char *const qml[] = {"", "", "vector2d", "vector3d", "vector4d"};
        static const char *const gives[] = {"", "", "2 numbers", "3 numbers", "4 numbers"};
        static const char *const items[] = {"", "", "a sequence of 2 items",
                                            "a sequence of 3 items", "a sequence of 4 items"};
        return {qml[N], gives[N], "float32 array", items[N],
                "ValueError: Cannot extract values from object.",
                "Sequence[float] | numpy.typing.NDArray[Any]"};
    }
};
struct Vector2DType : VectorType<Vector2DType, QVector2D, 2> {
    static constexpr const char *constructor = "QVector2D";
};
struct Vector3DType : VectorType<Vector3DType, QVector3D, 3> {
    static constexpr const char *constructor = "QVector3D";
};
struct Vector4DType : VectorType<Vector4DType, QVector4D, 4> {
    static constexpr const char *constructor = "QVector4D";
};
struct QuaternionType : FixedType<QuaternionType, QQuaternion, float, 4> {
    // The misspelt name is the published one; kept on purpose.
    static constexpr const char *constructor = "QQutaernion";
    static QQuaternion make(const float *v) { return QQuaternion(v[0], v[1], v[2], v[3]); }
    static std::array<float, 4> split(const QQuaternion &q) {
        return {q.scalar(), q.x(), q.y(), q.z()};
    }
    static TypeWords words() {
        return {"quaternion", "4 numbers: scalar, x, y, z", "float32 [s, x, y, z]",
                "a sequence of 4 items", "ValueError: Cannot extract values from object.",
                "Sequence[float] | numpy.typing.NDArray[Any]"};
    }
};

struct MatrixType2D : MatrixType<MatrixType2D, QMatrix, double, 2, 3, 6> {
    static constexpr const char *constructor = "QMatrix";
    static QMatrix make(const double *e) { return QMatrix(e[0], e[1], e[3], e[4], e[2], e[5]); }
    static void split(const QMatrix &m, double *e) {
        const double values[6] = {m.m11(), m.m12(), m.dx(), m.m21(), m.m22(), m.dy()};
        std::copy(values, values + 6, e);
    }
};
struct TransformType : MatrixType<TransformType, QTransform, double, 3, 3, 9> {
    static constexpr const char *constructor = "QTransform";
    static QTransform make(const double *e) {
        return QTransform(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]);
    }
    static void split(const QTransform &t, double *e) {
        const double values[9] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(),
                                  t.m23(), t.m31(), t.m32(), t.m33()};
        std::copy(values, values + 9, e);
    }
};
// Read in row order but written out in storage (column) order, so an array round trip
// transposes; kept on purpose, as that is the published layout.
struct Matrix4x4Type : MatrixType<Matrix4x4Type, QMatrix4x4, float, 4, 4, 16> {
    static constexpr const char *constructor = "QMatrix4x4";
    static QMatrix4x4 make(const float *e) { return QMatrix4x4(e); }
    static void split(const QMatrix4x4 &m, float *e) {
        std::copy(m.constData(), m.constData() + 16, e);
    }
    static TypeWords words() {
        return {"matrix4x4", "a (4, 4) array-like", "float32 (4, 4), in storage order",
                "an array-like numpy sees as (4, 4)", "ValueError for fewer elements",
                "_MatrixLike"};
    }
};

struct PolygonType : ListType<PolygonType, PointType, QPolygon> {
    static constexpr const char *stub = "_PointsLike";
    static constexpr const char *constructor = "QPolygon";
};
struct PolygonFType : ListType<PolygonFType, PointFType, QPolygonF> {
    static constexpr const char *stub = "_PointsLike";
    static constexpr const char *constructor = "QPolygonF";
};
struct PointListType : ListType<PointListType, PointType> {
    static constexpr const char *stub = "_PointsLike";
    static constexpr const char *constructor = "QPointVector";
};
struct PointFListType : ListType<PointFListType, PointFType> {
    static constexpr const char *stub = "_PointsLike";
    static constexpr const char *constructor = "QPointFVector";
};
struct Vector2DListType : ListType<Vector2DListType, Vector2DType> {
    static constexpr const char *constructor = "QVector2DVector";
};
struct Vector3DListType : ListType<Vector3DListType, Vector3DType> {
    static constexpr const char *constructor = "QVector3DVector";
};
struct Vector4DListType : ListType<Vector4DListType, Vector4DType> {
    static constexpr const char *constructor = "QVector4DVector";
};

} // namespace oxa
