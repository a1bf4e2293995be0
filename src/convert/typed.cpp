// Conversion to a required meta-type. One classification of target ids serves both the
// conversion and the "can convert" test, so they cannot disagree.
#include "convert/color.h"
#include "convert/datetime.h"
#include "convert/geometry.h"
#include "convert/holder.h"
#include "convert/image.h"
#include "convert/metatypes.h"
#include "convert/numbers.h"
#include "convert/objects.h"
#include "convert/strings.h"
#include "convert/variant.h"

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QUrl>

#include <stdexcept>

namespace oxa {

namespace {

// One value per family of meta-type ids. Unsupported is the only value canConvertToType refuses.
// Invalid converts to an empty QVariant.
enum class Target {
    Unsupported,
    Invalid,
    Bool,
    Char,
    SChar,
    UChar,
    Short,
    UShort,
    Int,
    UInt,
    Long,
    ULong,
    LongLong,
    ULongLong,
    Double,
    Float,
    String,
    ByteArray,
    DateTime,
    Url,
    Rect,
    RectF,
    Size,
    SizeF,
    Point,
    PointF,
    Object,
    Variant,
    Color,
    Image,
    Polygon,
    PolygonF,
    Matrix,
    Transform,
    Matrix4x4,
    Vector2D,
    Vector3D,
    Vector4D,
    Quaternion,
    Holder,
    PyObject_,
    JSValue,
    PointList,
    PointFList,
    Vector2DList,
    Vector3DList,
    Vector4DList,
};

// Maps built-in ids through the switch first. Only when the switch falls through does it try the
// QObject-pointer flag and then the ids registered at run time, one by one, ending at Unsupported.
Target classify(int id) {
    switch (id) {
    // These are supported rather than refused: canConvertToType reports true for them, and the
    // conversion gives an invalid QVariant whatever object is passed.
    case QMetaType::UnknownType:
    case QMetaType::Void:
        return Target::Invalid;
    case QMetaType::Bool:
        return Target::Bool;
    case QMetaType::Char:
        return Target::Char;
    case QMetaType::SChar:
        return Target::SChar;
    case QMetaType::UChar:
        return Target::UChar;
    case QMetaType::Short:
        return Target::Short;
    case QMetaType::UShort:
        return Target::UShort;
    case QMetaType::Int:
        return Target::Int;
    case QMetaType::UInt:
        return Target::UInt;
    case QMetaType::Long:
        return Target::Long;
    case QMetaType::ULong:
        return Target::ULong;
    case QMetaType::LongLong:
        return Target::LongLong;
    case QMetaType::ULongLong:
        return Target::ULongLong;
    case QMetaType::Double:
        return Target::Double;
    case QMetaType::Float:
        return Target::Float;
    case QMetaType::QString:
        return Target::String;
    case QMetaType::QByteArray:
        return Target::ByteArray;
    case QMetaType::QDateTime:
        return Target::DateTime;
    case QMetaType::QUrl:
        return Target::Url;
    case QMetaType::QRect:
        return Target::Rect;
    case QMetaType::QRectF:
        return Target::RectF;
    case QMetaType::QSize:
        return Target::Size;
    case QMetaType::QSizeF:
        return Target::SizeF;
    case QMetaType::QPoint:
        return Target::Point;
    case QMetaType::QPointF:
        return Target::PointF;
    case QMetaType::QObjectStar:
        return Target::Object;
    case QMetaType::QVariant:
        return Target::Variant;
    case QMetaType::QColor:
        return Target::Color;
    case QMetaType::QImage:
        return Target::Image;
    case QMetaType::QPolygon:
        return Target::Polygon;
    case QMetaType::QPolygonF:
        return Target::PolygonF;
    case QMetaType::QMatrix:
        return Target::Matrix;
    case QMetaType::QTransform:
        return Target::Transform;
    case QMetaType::QMatrix4x4:
        return Target::Matrix4x4;
    case QMetaType::QVector2D:
        return Target::Vector2D;
    case QMetaType::QVector3D:
        return Target::Vector3D;
    case QMetaType::QVector4D:
        return Target::Vector4D;
    case QMetaType::QQuaternion:
        return Target::Quaternion;
    default:
        break;
    }
    // Catches pointers to QObject subclasses, whose ids are not QObjectStar. They map to Object,
    // and toVariantOfType passes their own id on to unwrap.
    if (QMetaType::typeFlags(id) & QMetaType::PointerToQObject) return Target::Object;
    if (id == holderTypeId()) return Target::Holder;
    if (id == pyObjectTypeId()) return Target::PyObject_;
    if (id == jsValueTypeId()) return Target::JSValue;
    if (id == pointVectorTypeId()) return Target::PointList;
    if (id == pointFVectorTypeId()) return Target::PointFList;
    if (id == vector2DVectorTypeId()) return Target::Vector2DList;
    if (id == vector3DVectorTypeId()) return Target::Vector3DList;
    if (id == vector4DVectorTypeId()) return Target::Vector4DList;
    return Target::Unsupported;
}

// readInteger<T> reads the Python object as T, and fromValue makes a variant whose type is exactly
// T.
template <typename T> QVariant integer(PyObject *object) {
    return QVariant::fromValue(readInteger<T>(object));
}

} // namespace

// Shares classify with toVariantOfType, so it is true for every id that does not map to
// Unsupported. That includes Invalid, which converts to an empty variant, and JSValue, whose
// conversion always throws.
bool canConvertToType(int typeId) {
    return classify(typeId) != Target::Unsupported;
}

QVariant toVariantOfType(int typeId, py::handle object) {
    PyObject *o = object.ptr();
    // Unsupported breaks out of the switch to the throw at the end; every other case returns or
    // throws inside it.
    switch (classify(typeId)) {
    case Target::Unsupported:
        break;
    case Target::Invalid:
        return QVariant();
    case Target::Bool: {
        // Uses Python truthiness, so 0, "" and empty containers give false. A result of -1 means
        // the object's own truth test raised, and that pending error is rethrown.
        const int truth = PyObject_IsTrue(o);
        if (truth < 0) throw py::error_already_set();
        return QVariant(truth == 1);
    }
    case Target::Char:
        return integer<char>(o);
    case Target::SChar:
        return integer<signed char>(o);
    case Target::UChar:
        return integer<uchar>(o);
    case Target::Short:
        return integer<short>(o);
    case Target::UShort:
        return integer<ushort>(o);
    case Target::Int:
        return integer<int>(o);
    case Target::UInt:
        return integer<uint>(o);
    case Target::Long:
        return integer<long>(o);
    case Target::ULong:
        return integer<ulong>(o);
    case Target::LongLong:
        return integer<qlonglong>(o);
    case Target::ULongLong:
        return integer<qulonglong>(o);
    case Target::Double:
        return QVariant(readDouble(o));
    case Target::Float:
        // Read as a double and then narrowed, so 0.1 becomes the nearest float rather than an
        // exact copy.
        return QVariant(float(readDouble(o)));
    case Target::String:
        return QVariant(toQString(o));
    case Target::ByteArray:
        return QVariant(readBuffer(o));
    case Target::DateTime:
        return QVariant(readDateTime(object));
    case Target::Url:
        // TolerantMode lets QUrl accept loosely formed text instead of rejecting it outright.
        return QVariant(QUrl(toQString(o), QUrl::TolerantMode));
    case Target::Rect:
        return QVariant(readRect(object));
    case Target::RectF:
        return QVariant(readRectF(object));
    case Target::Size:
        return QVariant(readSize(object));
    case Target::SizeF:
        return QVariant(readSizeF(object));
    case Target::Point:
        return QVariant(readPoint(object));
    case Target::PointF:
        return QVariant(readPointF(object));
    case Target::Object:
        // Passes the requested id rather than QObjectStar, so unwrap can check the object against
        // the exact pointer type asked for.
        return QVariant::fromValue(qtObjectCrossing().unwrap(object, typeId));
    case Target::Variant:
        // A QVariant target takes whatever the untyped rule makes of the object.
        return toVariant(object);
    case Target::Color:
        return QVariant(readColor(object));
    case Target::Image:
        return QVariant(arrayToImage(object));
    case Target::Polygon:
        // Both polygon types are built from the same point-list readers that the list targets
        // below use.
        return QVariant(QPolygon(readPointList(object)));
    case Target::PolygonF:
        return QVariant(QPolygonF(readPointFList(object)));
    case Target::Matrix:
        return QVariant(readMatrix(object));
    case Target::Transform:
        return QVariant(readTransform(object));
    case Target::Matrix4x4:
        return QVariant(readMatrix4x4(object));
    case Target::Vector2D:
        return QVariant(readVector2D(object));
    case Target::Vector3D:
        return QVariant(readVector3D(object));
    case Target::Vector4D:
        return QVariant(readVector4D(object));
    case Target::Quaternion:
        return QVariant(readQuaternion(object));
    case Target::Holder:
        return holdObject(object);
    case Target::PyObject_: {
        // The borrow takes a new reference that lives only in this scope. The QVariant constructor
        // copies the py::object from this address, so the variant keeps its own reference.
        const auto held = py::reinterpret_borrow<py::object>(object);
        return QVariant(pyObjectTypeId(), &held);
    }
    case Target::JSValue:
        // Classified so that the id is recognized, but no QJSValue is ever made from Python.
        throw std::runtime_error("Cannot convert QJSValue");
    case Target::PointList:
        return QVariant::fromValue(readPointList(object));
    case Target::PointFList:
        return QVariant::fromValue(readPointFList(object));
    case Target::Vector2DList:
        return QVariant::fromValue(readVector2DList(object));
    case Target::Vector3DList:
        return QVariant::fromValue(readVector3DList(object));
    case Target::Vector4DList:
        return QVariant::fromValue(readVector4DList(object));
    }
    // Reached only for Unsupported ids.
    throw std::invalid_argument("Unsupported type");
}

} // namespace oxa
