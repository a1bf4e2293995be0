/*
 * Turns a Qt value into a new Python object, whether the value arrives as a QVariant or as a
 * meta-type id plus a pointer to its storage. fromValue switches on the built-in meta-type ids and
 * hands each one to the matching converter from the included headers. Ids known only at run time
 * fall through to fromRunTimeType: QObject pointers, the holder and Python-object types, QJSValue
 * and the point and vector lists. fromRunTimeType throws std::invalid_argument for anything else.
 * CPython constructors are passed through steal, so a null result becomes a thrown Python error
 * and a success hands its new reference to the py::object.
 */
#include "convert/color.h"
#include "convert/datetime.h"
#include "convert/geometry.h"
#include "convert/holder.h"
#include "convert/image.h"
#include "convert/metatypes.h"
#include "convert/objects.h"
#include "convert/sequence.h"
#include "convert/strings.h"
#include "convert/variant.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QUrl>

#include <stdexcept>

namespace oxa {

namespace {

// Reinterprets the untyped storage as T, and only the caller's type id makes this cast valid, so
// each case must pair its id with the exact C++ type.
template <typename T> const T &as(const void *value) {
    return *static_cast<const T *>(value);
}

// Takes over the new reference from a CPython constructor; a null return means the constructor has
// already set a Python error, which is thrown here.
py::object steal(PyObject *object) {
    if (!object) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(object);
}

py::object fromRunTimeType(int type, const void *value) {
    // This check comes first because each QObject-derived pointer type has its own id, and all of
    // them carry this flag.
    if (QMetaType::typeFlags(type) & QMetaType::PointerToQObject)
        return qtObjectCrossing().wrap(as<QObject *>(value));
    // The reference is borrowed, not stolen: the Qt value keeps its own reference, so the result
    // adds one.
    if (type == holderTypeId() || type == pyObjectTypeId()) {
        // Both meta-types are one PyObject* laid out the same way.
        return py::reinterpret_borrow<py::object>(as<PyObject *>(value));
    }
    if (type == jsValueTypeId()) return jsValueToPython(as<QJSValue>(value));
    if (type == pointVectorTypeId()) return pointListToArray(as<QVector<QPoint>>(value));
    if (type == pointFVectorTypeId()) return pointFListToArray(as<QVector<QPointF>>(value));
    if (type == vector2DVectorTypeId()) return vector2DListToArray(as<QVector<QVector2D>>(value));
    if (type == vector3DVectorTypeId()) return vector3DListToArray(as<QVector<QVector3D>>(value));
    if (type == vector4DVectorTypeId()) return vector4DListToArray(as<QVector<QVector4D>>(value));
    // Reached for any id that none of the branches know, so the caller gets a C++ exception rather
    // than None.
    throw std::invalid_argument("Unsupported type");
}

} // namespace

py::object fromVariant(const QVariant &value) {
    // An empty QVariant has no storage to read, so it becomes None before userType is consulted.
    if (!value.isValid()) return py::none();
    return fromValue(value.userType(), value.constData());
}

py::object fromValue(int type, const void *value) {
    switch (type) {
    // These three ids carry no value and all become None.
    case QMetaType::UnknownType:
    case QMetaType::Void:
    case QMetaType::Nullptr:
        return py::none();
    case QMetaType::Bool:
        return py::bool_(as<bool>(value));
    case QMetaType::Int:
        return steal(PyLong_FromLong(as<int>(value)));
    case QMetaType::UInt:
        return steal(PyLong_FromUnsignedLong(as<uint>(value)));
    case QMetaType::Long:
        return steal(PyLong_FromLong(as<long>(value)));
    case QMetaType::ULong:
        return steal(PyLong_FromUnsignedLong(as<ulong>(value)));
    case QMetaType::LongLong:
        return steal(PyLong_FromLongLong(as<qlonglong>(value)));
    case QMetaType::ULongLong:
        return steal(PyLong_FromUnsignedLongLong(as<qulonglong>(value)));
    case QMetaType::Short:
        return steal(PyLong_FromLong(as<short>(value)));
    case QMetaType::UShort:
        return steal(PyLong_FromLong(as<ushort>(value)));
    // Char and SChar are both read as signed char, so a stored byte 200 gives -56.
    case QMetaType::Char:
    case QMetaType::SChar:
        return steal(PyLong_FromLong(as<signed char>(value)));
    case QMetaType::UChar:
        return steal(PyLong_FromLong(as<uchar>(value)));
    case QMetaType::Float:
        return steal(PyFloat_FromDouble(as<float>(value)));
    case QMetaType::Double:
        return steal(PyFloat_FromDouble(as<double>(value)));
    case QMetaType::QString:
        return fromQString(as<QString>(value));
    case QMetaType::QByteArray: {
        // The bytes are copied with their explicit size, so embedded zero bytes are kept.
        const QByteArray &bytes = as<QByteArray>(value);
        return steal(PyBytes_FromStringAndSize(bytes.constData(), bytes.size()));
    }
    case QMetaType::QUrl:
        // A URL goes out as its string form.
        return fromQString(as<QUrl>(value).url());
    case QMetaType::QDateTime:
        return dateTimeToPython(as<QDateTime>(value));
    // A QVariant nested inside the value recurses through fromVariant, so an empty inner variant
    // also becomes None.
    case QMetaType::QVariant:
        return fromVariant(as<QVariant>(value));
    case QMetaType::QRect:
        return rectToArray(as<QRect>(value));
    case QMetaType::QRectF:
        return rectFToArray(as<QRectF>(value));
    case QMetaType::QSize:
        return sizeToArray(as<QSize>(value));
    case QMetaType::QSizeF:
        return sizeFToArray(as<QSizeF>(value));
    case QMetaType::QPoint:
        return pointToArray(as<QPoint>(value));
    case QMetaType::QPointF:
        return pointFToArray(as<QPointF>(value));
    case QMetaType::QVector2D:
        return vector2DToArray(as<QVector2D>(value));
    case QMetaType::QVector3D:
        return vector3DToArray(as<QVector3D>(value));
    case QMetaType::QVector4D:
        return vector4DToArray(as<QVector4D>(value));
    case QMetaType::QQuaternion:
        return quaternionToArray(as<QQuaternion>(value));
    case QMetaType::QMatrix:
        return matrixToArray(as<QMatrix>(value));
    case QMetaType::QMatrix4x4:
        return matrix4x4ToArray(as<QMatrix4x4>(value));
    case QMetaType::QTransform:
        return transformToArray(as<QTransform>(value));
    case QMetaType::QColor:
        return colorToArray(as<QColor>(value));
    case QMetaType::QImage:
        return imageToArray(as<QImage>(value));
    // QPolygon binds to the point-list converter as the vector of points it derives from, and
    // QPolygonF does the same with floating points.
    case QMetaType::QPolygon:
        return pointListToArray(as<QPolygon>(value));
    case QMetaType::QPolygonF:
        return pointFListToArray(as<QPolygonF>(value));
    // Plain QObject* has a built-in id, unlike its subclasses, which fromRunTimeType handles.
    case QMetaType::QObjectStar:
        return qtObjectCrossing().wrap(as<QObject *>(value));
    default:
        return fromRunTimeType(type, value);
    }
}

} // namespace oxa
