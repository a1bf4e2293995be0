// The converters from carried Python objects to the Qt value types. Each accepts the held
// object by a test that never raises, then reads it with its type's reader; an object it
// does not accept leaves the type's default value and a failed conversion.
#include "convert/converters.h"

#include "convert/color.h"
#include "convert/datetime.h"
#include "convert/geometry.h"
#include "convert/image.h"
#include "convert/metatypes.h"
#include "convert/numbers.h"
#include "convert/sequence.h"
#include "convert/strings.h"
#include "convert/variant.h"

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QStringList>
#include <QUrl>

#include <stdexcept>

namespace oxa {

namespace {

// Returns false for non-sequences. A failed length lookup is cleared, and its -1 never equals a
// wanted length.
bool hasLength(PyObject *held, Py_ssize_t length) {
    if (!PySequence_Check(held)) return false;
    const Py_ssize_t size = PySequence_Size(held);
    if (size < 0) PyErr_Clear();
    return size == length;
}

bool readBool(PyObject *held, bool &out) {
    // Only an actual bool is taken; ints such as 1 or 0 are declined.
    if (Py_TYPE(held) != &PyBool_Type) return false;
    out = held == Py_True;
    return true;
}

template <typename T> bool readNumber(PyObject *held, T &out) {
    // Any object with the number protocol passes the check, but readDouble or readInteger may
    // still raise while reading it.
    if (!PyNumber_Check(held)) return false;
    if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(readDouble(held));
    } else {
        out = readInteger<T>(held);
    }
    return true;
}

// Never declines: a str is taken directly, and any other object becomes the text of its __repr__.
// Example: 42 gives "42", None gives "None".
bool readString(PyObject *held, QString &out) {
    if (PyUnicode_Check(held)) {
        out = toQString(held);
        return true;
    }
    auto text = py::reinterpret_steal<py::object>(PyObject_CallMethod(held, "__repr__", nullptr));
    if (!text) throw py::error_already_set();
    // __repr__ may return any object here; a bytes result is decoded as UTF-8.
    if (PyBytes_Check(text.ptr())) {
        out = QString::fromUtf8(PyBytes_AS_STRING(text.ptr()), int(PyBytes_GET_SIZE(text.ptr())));
        return true;
    }
    Py_ssize_t size;
    const char *utf8 =
        PyUnicode_Check(text.ptr()) ? PyUnicode_AsUTF8AndSize(text.ptr(), &size) : nullptr;
    // A repr that is neither str nor bytes, or a str that cannot be encoded as UTF-8, raises this
    // runtime_error.
    if (!utf8) {
        PyErr_Clear();
        throw std::runtime_error(
            // The binding library's own message for this case; kept on purpose.
            "Unable to cast Python instance to C++ type (compile in debug mode for details)");
    }
    out = QString::fromUtf8(utf8, int(size));
    return true;
}

bool readUrl(PyObject *held, QUrl &out) {
    // Only str is taken; the URL is parsed in TolerantMode as in the QUrl caster.
    if (!PyUnicode_Check(held)) return false;
    out = QUrl(toQString(held), QUrl::TolerantMode);
    return true;
}

bool readBytes(PyObject *held, QByteArray &out) {
    // Any object with the buffer protocol passes, such as bytes, bytearray or memoryview.
    if (!PyObject_CheckBuffer(held)) return false;
    out = readBuffer(held);
    return true;
}

// A reader of a fixed number of items, accepted when the object is a sequence of that length.
template <typename T, Py_ssize_t Length, T (*Read)(py::handle)>
bool readSequenceOf(PyObject *held, T &out) {
    // The length is tested before reading. Example: for QRect, (0, 0, 10) is declined quietly,
    // while four items with one non-number pass the test and then raise inside the reader.
    if (!hasLength(held, Length)) return false;
    out = Read(held);
    return true;
}

// A reader of an array-like, accepted when numpy sees the shape.
template <typename T, int Rows, int Columns, T (*Read)(py::handle)>
bool readShaped(PyObject *held, T &out) {
    // Rows of -1 accept any row count. Nested lists pass too, since the shape test builds a numpy
    // array from them.
    if (!matchesArrayShape(held, {Rows, Columns})) return false;
    out = Read(held);
    return true;
}

// These adapters give the polygon readers the T(py::handle) form that readShaped needs.
QPolygon readPolygon(py::handle object) {
    return QPolygon(readPointList(object));
}
QPolygonF readPolygonF(py::handle object) {
    return QPolygonF(readPointFList(object));
}

bool readColorHeld(PyObject *held, QColor &out) {
    if (!isColorLike(held)) return false;
    out = readColor(held);
    return true;
}

bool readDateTimeHeld(PyObject *held, QDateTime &out) {
    if (!isDateTime(held)) return false;
    out = readDateTime(held);
    return true;
}

bool readImageHeld(PyObject *held, QImage &out) {
    if (!isImageLike(held)) return false;
    out = arrayToImage(held);
    return true;
}

bool readStringsHeld(PyObject *held, QList<QString> &out) {
    // Any sequence passes this test, str included; readStringList then reads it and may raise.
    if (!PySequence_Check(held)) return false;
    out = readStringList(held);
    return true;
}

bool readStringListHeld(PyObject *held, QStringList &out) {
    if (!PySequence_Check(held)) return false;
    out = QStringList(readStringList(held));
    return true;
}

bool readNever(PyObject *, QJSValue &) {
    // QJSValue is always declined, so a carried object never becomes one.
    return false;
}

bool readVariant(PyObject *held, QVariant &out) {
    // QVariant always accepts, handing every object to toVariant.
    out = toVariant(held);
    return true;
}

} // namespace

void registerValueConverters() {
    // Each registration pairs a Qt type with its accept-and-read function as a template argument.
    registerConverter<bool, readBool>();
    // The char types are read as numbers like the other integers, not as text.
    registerConverter<char, readNumber<char>>();
    registerConverter<signed char, readNumber<signed char>>();
    registerConverter<uchar, readNumber<uchar>>();
    registerConverter<short, readNumber<short>>();
    registerConverter<ushort, readNumber<ushort>>();
    registerConverter<int, readNumber<int>>();
    registerConverter<uint, readNumber<uint>>();
    registerConverter<long, readNumber<long>>();
    registerConverter<ulong, readNumber<ulong>>();
    registerConverter<qlonglong, readNumber<qlonglong>>();
    registerConverter<qulonglong, readNumber<qulonglong>>();
    registerConverter<float, readNumber<float>>();
    registerConverter<double, readNumber<double>>();
    registerConverter<QString, readString>();
    registerConverter<QUrl, readUrl>();
    registerConverter<QByteArray, readBytes>();
    // Sizes and points need exactly 2 items, rectangles 4.
    registerConverter<QSize, readSequenceOf<QSize, 2, readSize>>();
    registerConverter<QSizeF, readSequenceOf<QSizeF, 2, readSizeF>>();
    registerConverter<QRect, readSequenceOf<QRect, 4, readRect>>();
    registerConverter<QRectF, readSequenceOf<QRectF, 4, readRectF>>();
    registerConverter<QPoint, readSequenceOf<QPoint, 2, readPoint>>();
    registerConverter<QPointF, readSequenceOf<QPointF, 2, readPointF>>();
    // The matrix types need arrays of shape 2x3 (QMatrix), 4x4 (QMatrix4x4) and 3x3 (QTransform).
    registerConverter<QMatrix, readShaped<QMatrix, 2, 3, readMatrix>>();
    registerConverter<QMatrix4x4, readShaped<QMatrix4x4, 4, 4, readMatrix4x4>>();
    registerConverter<QTransform, readShaped<QTransform, 3, 3, readTransform>>();
    // The quaternion and the vectors need 4, 2, 3 and 4 items.
    registerConverter<QQuaternion, readSequenceOf<QQuaternion, 4, readQuaternion>>();
    registerConverter<QVector2D, readSequenceOf<QVector2D, 2, readVector2D>>();
    registerConverter<QVector3D, readSequenceOf<QVector3D, 3, readVector3D>>();
    registerConverter<QVector4D, readSequenceOf<QVector4D, 4, readVector4D>>();
    // Polygons take any number of rows of 2 columns.
    registerConverter<QPolygon, readShaped<QPolygon, -1, 2, readPolygon>>();
    registerConverter<QPolygonF, readShaped<QPolygonF, -1, 2, readPolygonF>>();
    registerConverter<QColor, readColorHeld>();
    registerConverter<QDateTime, readDateTimeHeld>();
    registerConverter<QImage, readImageHeld>();
    // The vector lists take any number of rows, with 2, 2, 2, 3 and 4 columns matching each
    // element type.
    registerConverter<QVector<QPoint>, readShaped<QVector<QPoint>, -1, 2, readPointList>>();
    registerConverter<QVector<QPointF>, readShaped<QVector<QPointF>, -1, 2, readPointFList>>();
    registerConverter<QVector<QVector2D>,
                      readShaped<QVector<QVector2D>, -1, 2, readVector2DList>>();
    registerConverter<QVector<QVector3D>,
                      readShaped<QVector<QVector3D>, -1, 3, readVector3DList>>();
    registerConverter<QVector<QVector4D>,
                      readShaped<QVector<QVector4D>, -1, 4, readVector4DList>>();
    registerConverter<QList<QString>, readStringsHeld>();
    registerConverter<QStringList, readStringListHeld>();
    registerConverter<QJSValue, readNever>();
    registerConverter<QVariant, readVariant>();
}

} // namespace oxa
