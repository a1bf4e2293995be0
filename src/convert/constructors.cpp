// Module functions that build a "Variant" of one chosen Qt type from a Python value, with
// that type's reader applied directly (an unsuitable value raises the reader's error).
#include "convert/color.h"
#include "convert/datetime.h"
#include "convert/geometry.h"
#include "convert/image.h"
#include "convert/register.h"
#include "convert/sequence.h"
#include "convert/strings.h"
#include "convert/variant.h"

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QStringList>
#include <QUrl>

#include <stdexcept>
#include <string>

namespace oxa {

namespace {

// Defines one module function that accepts any object, applies read, and wraps the resulting
// QVariant in a VariantHolder. Errors from read propagate to Python unchanged. Without doc, the
// docstring is built from the function name.
template <typename Read>
void define(py::module_ &module, const char *name, Read read, const char *doc = nullptr) {
    const std::string text = std::string("A Variant of the Qt type ") + name + ", read from value.";
    module.def(
        name, [read](py::object value) { return VariantHolder{read(value)}; }, py::arg("value"),
        doc ? doc : text.c_str());
}

template <typename T> QVariant variantOf(T value) {
    // Stores the value under its own metatype through QVariant::fromValue, taking it by value and
    // moving it in.
    return QVariant::fromValue(std::move(value));
}

} // namespace

// Each name is both the Python function name and the Qt type named in the default docstring.
void registerConstructors(py::module_ &m) {
    // Unlike the QString argument caster, no str check is made here before toQString.
    define(m, "QString", [](py::handle v) { return QVariant(toQString(v.ptr())); });
    define(m, "QUrl",
           [](py::handle v) { return QVariant(QUrl(toQString(v.ptr()), QUrl::TolerantMode)); });
    // readBuffer reads the bytes of the object.
    define(m, "QByteArray", [](py::handle v) { return QVariant(readBuffer(v.ptr())); });
    // The size, rectangle and point types go through QVariant's constructors.
    define(m, "QSize", [](py::handle v) { return QVariant(readSize(v)); });
    define(m, "QSizeF", [](py::handle v) { return QVariant(readSizeF(v)); });
    define(m, "QRect", [](py::handle v) { return QVariant(readRect(v)); });
    define(m, "QRectF", [](py::handle v) { return QVariant(readRectF(v)); });
    define(m, "QPoint", [](py::handle v) { return QVariant(readPoint(v)); });
    define(m, "QPointF", [](py::handle v) { return QVariant(readPointF(v)); });
    // The matrix, transform, quaternion and vector types go through variantOf instead.
    define(m, "QMatrix", [](py::handle v) { return variantOf(readMatrix(v)); });
    define(m, "QMatrix4x4", [](py::handle v) { return variantOf(readMatrix4x4(v)); });
    define(m, "QTransform", [](py::handle v) { return variantOf(readTransform(v)); });
    // The misspelt name is the published one; kept on purpose.
    define(m, "QQutaernion", [](py::handle v) { return variantOf(readQuaternion(v)); });
    define(m, "QVector2D", [](py::handle v) { return variantOf(readVector2D(v)); });
    define(m, "QVector3D", [](py::handle v) { return variantOf(readVector3D(v)); });
    define(m, "QVector4D", [](py::handle v) { return variantOf(readVector4D(v)); });
    // The polygon types are built from the point lists read.
    define(m, "QPolygon", [](py::handle v) { return variantOf(QPolygon(readPointList(v))); });
    define(m, "QPolygonF", [](py::handle v) { return variantOf(QPolygonF(readPointFList(v))); });
    define(m, "QColor", [](py::handle v) { return variantOf(readColor(v)); });
    define(m, "QDateTime", [](py::handle v) { return QVariant(readDateTime(v)); });
    define(m, "QImage", [](py::handle v) { return variantOf(arrayToImage(v)); });
    // These store the lists themselves (QVector of points or vectors), not polygons.
    define(m, "QPointVector", [](py::handle v) { return variantOf(readPointList(v)); });
    define(m, "QPointFVector", [](py::handle v) { return variantOf(readPointFList(v)); });
    define(m, "QVector2DVector", [](py::handle v) { return variantOf(readVector2DList(v)); });
    define(m, "QVector3DVector", [](py::handle v) { return variantOf(readVector3DList(v)); });
    define(m, "QVector4DVector", [](py::handle v) { return variantOf(readVector4DList(v)); });
    // "QStringList_" stores a QList<QString> through fromValue. Its docstring is given explicitly,
    // because the default text would name "QStringList_".
    define(
        m, "QStringList_", [](py::handle v) { return variantOf(readStringList(v)); },
        "A Variant of the Qt type QList<QString>, read from value.");
    // "QStringList" reads the same strings but stores them as a QStringList.
    define(m, "QStringList", [](py::handle v) { return QVariant(QStringList(readStringList(v))); });
    define(
        m, "QJSValue",
        [](py::handle) -> QVariant { throw std::runtime_error("Cannot convert QJSValue"); },
        "Raises RuntimeError: no QJSValue is made from Python (js() makes JavaScript data).");
}

} // namespace oxa
