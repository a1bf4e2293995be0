// Points, sizes, rectangles, vectors, quaternions, matrices, transforms and point/vector
// lists: readers from Python objects and writers to numpy arrays.
#pragma once

#include <pybind11/pybind11.h>

#include <QMatrix4x4>
#include <QMatrix>
#include <QPoint>
#include <QPolygonF>
#include <QQuaternion>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>
#include <QVector>

#include <initializer_list>

namespace oxa {

namespace py = pybind11;

// Fixed-size values: a numeric numpy array of exactly that many elements, or a sequence of
// exactly that many numbers. ValueError "Cannot extract values from object." otherwise,
// ValueError "Not a numeric type." for an item that is no number.
QPoint readPoint(py::handle object);
QPointF readPointF(py::handle object);
QSize readSize(py::handle object);
QSizeF readSizeF(py::handle object);
QRect readRect(py::handle object);
QRectF readRectF(py::handle object);
QVector2D readVector2D(py::handle object);
QVector3D readVector3D(py::handle object);
QVector4D readVector4D(py::handle object);
QQuaternion readQuaternion(py::handle object); // scalar first
// Three or four doubles for a colour, read like the rectangle.
void readDoubles(py::handle object, double *out, int count);

// Matrices and lists go through numpy's conversion to a 2-D array of the element type. An
// array with fewer elements than the reader uses raises ValueError.
QMatrix readMatrix(py::handle object);
QTransform readTransform(py::handle object);
QMatrix4x4 readMatrix4x4(py::handle object);
QVector<QPoint> readPointList(py::handle object);
QVector<QPointF> readPointFList(py::handle object);
QVector<QVector2D> readVector2DList(py::handle object);
QVector<QVector3D> readVector3DList(py::handle object);
QVector<QVector4D> readVector4DList(py::handle object);

// Whether numpy sees the object as a numeric array of that shape (-1: any length). Never raises.
bool matchesArrayShape(py::handle object, const int *pattern, int length);
// The same for several patterns at once, looking at (or converting) the object once.
struct ShapePattern {
    const int *lengths;
    int length;
};
bool matchesAnyArrayShape(py::handle object, std::initializer_list<ShapePattern> patterns);
inline bool matchesArrayShape(py::handle object, std::initializer_list<int> pattern) {
    return matchesArrayShape(object, pattern.begin(), int(pattern.size()));
}

py::object pointToArray(const QPoint &value);
py::object pointFToArray(const QPointF &value);
py::object sizeToArray(const QSize &value);
py::object sizeFToArray(const QSizeF &value);
py::object rectToArray(const QRect &value);
py::object rectFToArray(const QRectF &value);
py::object vector2DToArray(const QVector2D &value);
py::object vector3DToArray(const QVector3D &value);
py::object vector4DToArray(const QVector4D &value);
py::object quaternionToArray(const QQuaternion &value);
py::object matrixToArray(const QMatrix &value);
py::object transformToArray(const QTransform &value);
py::object matrix4x4ToArray(const QMatrix4x4 &value);
py::object pointListToArray(const QVector<QPoint> &value);
py::object pointFListToArray(const QVector<QPointF> &value);
py::object vector2DListToArray(const QVector<QVector2D> &value);
py::object vector3DListToArray(const QVector<QVector3D> &value);
py::object vector4DListToArray(const QVector<QVector4D> &value);

} // namespace oxa
