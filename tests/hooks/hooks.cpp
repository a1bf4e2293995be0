// Test-only entry points into the conversion layer: typed values of every meta-type,
// Qt's own conversions, and copies on other threads. Not part of the module.
#include "convert/color.h"
#include "convert/datetime.h"
#include "convert/geometry.h"
#include "convert/image.h"
#include "convert/js.h"
#include "convert/strings.h"
#include "convert/text.h"
#include "convert/variant.h"
#include "runtime/gil.h"
#include "object/wrap.h"

#include <pybind11/stl.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QJSEngine>
#include <QLineF>
#include <QMetaType>
#include <QPointF>
#include <QQmlProperty>
#include <QtQml>
#include <QSize>
#include <QTimer>

#include <thread>
#include <vector>

namespace py = pybind11;
using oxa::VariantHolder;

// A compiled Qt class with overloads, typed parameters and typed signals.
class Probe : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Each slot stores its own description here before returning it, so the overload chosen can be
    // read even if the return value is dropped.
    QString last;

public Q_SLOTS:
    // Same name, one parameter each: pick(5) stores "int 5", pick("abc") stores "str abc".
    QString pick(int value) { return last = QStringLiteral("int %1").arg(value); }
    QString pick(const QString &value) { return last = QStringLiteral("str ") + value; }
    // Overloads on QChar and double: only(2.5) stores "double 2.5", while the QChar form stores
    // only its type name.
    QString only(QChar) { return last = QStringLiteral("QChar"); }
    QString only(double value) { return last = QStringLiteral("double %1").arg(value); }
    // Value-type results (QSize 3 by 4, a green QColor, a list of two ints) and a QObject pointer
    // to the probe itself.
    QSize size() const { return QSize(3, 4); }
    QColor colour() const { return QColor(Qt::green); }
    QVariantList list() const { return {1, 2}; }
    QObject *self() { return this; }
    // Mixes an object pointer, a ushort and a point: a null object with 7 and (1.5, 2) stores
    // "null 7 1.5,2", since arg(double) drops a zero fraction.
    QString describe(QObject *object, ushort small, const QPointF &point) {
        return last = QStringLiteral("%1 %2 %3,%4")
                          .arg(object ? object->objectName() : QStringLiteral("null"))
                          .arg(small)
                          .arg(point.x())
                          .arg(point.y());
    }
    QString timerInterval(QTimer *timer) {
        // A null timer gives "-1"; otherwise the timer's interval in milliseconds as text.
        return last = QString::number(timer ? timer->interval() : -1);
    }
    void emitAll() {
        // 65535 is the largest ushort, the top of the small parameter's range, and the sender is
        // the probe itself.
        Q_EMIT typed(QStringLiteral("text"), QColor(Qt::red), 65535, this);
        // The size travels inside a QVariant parameter, not as a QSize.
        Q_EMIT carried(QVariant(QSize(1, 2)));
    }

Q_SIGNALS:
    void typed(const QString &text, const QColor &colour, ushort small, QObject *sender);
    void carried(const QVariant &value);
    // Six int parameters; emitAll never emits this signal.
    void many(int a, int b, int c, int d, int e, int f);
};

// A compiled Qt class for QML: what QML's reads, writes and calls cost without Python.
class CppCounter : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
public:
    using QObject::QObject;
    int count() const { return count_; }
    void setCount(int count) {
        // Emits only on a real change: setting 5 twice emits countChanged once.
        if (count == count_) return;
        count_ = count;
        Q_EMIT countChanged();
    }
    // Q_INVOKABLE makes it callable from QML: twice(21) returns 42.
    Q_INVOKABLE int twice(int value) const { return 2 * value; }
Q_SIGNALS:
    void countChanged();

private:
    int count_ = 0;
};

// A line as a value type: four numbers (x1, y1, x2, y2), float64 both ways.
struct LineFType : oxa::FixedType<LineFType, QLineF, double, 4> {
    // make reads exactly four doubles in x1, y1, x2, y2 order and split returns them in the same
    // order, so a line from (0, 0) to (3, 4) comes back as [0, 0, 3, 4].
    static QLineF make(const double *v) { return QLineF(v[0], v[1], v[2], v[3]); }
    static std::array<double, 4> split(const QLineF &l) { return {l.x1(), l.y1(), l.x2(), l.y2()}; }
};

PYBIND11_MODULE(_oxa_testhooks, m) {
    // Imports the main module first, so what it sets up on import is in place before any hook here
    // runs.
    py::module_::import("oxa_");

    m.def("register_cpp_counter", [](const std::string &uri, int major, int minor) {
        // Each URI gets its own copy kept for the process, since qmlRegisterType stores the
        // pointer; growing the vector moves QByteArray objects but keeps their shared data, so
        // earlier pointers stay valid.
        static std::vector<QByteArray> uris; // QML keeps the text
        uris.push_back(QByteArray::fromStdString(uri));
        return qmlRegisterType<CppCounter>(uris.back().constData(), major, minor, "CppCounter");
    });
    // Direct views of Qt's meta-type registry: an unknown name gives 0, QMetaType::UnknownType.
    m.def("type_id", [](const std::string &name) { return QMetaType::type(name.c_str()); });
    m.def("type_name", [](int id) { return std::string(QMetaType::typeName(id)); });
    m.def("type_flags", [](int id) { return int(QMetaType::typeFlags(id)); });
    // Results come back in VariantHolder, so the QVariant itself, not a Python conversion of it,
    // reaches the caller.
    m.def("to_variant", [](py::object value) { return VariantHolder{oxa::toVariant(value)}; });
    m.def("to_variant_of_type",
          [](int id, py::object value) { return VariantHolder{oxa::toVariantOfType(id, value)}; });
    m.def("can_convert_to_type", [](int id) { return oxa::canConvertToType(id); });
    // Qt's QVariant::convert, which runs the registered converters: (ok, converted value).
    m.def("convert", [](const VariantHolder &value, int id) {
        QVariant converted = value.value;
        bool ok;
        {
            oxa::GilRelease unlocked;
            // Run with the interpreter lock released, the same way line_through_every_way calls
            // convert.
            ok = converted.convert(id);
        }
        return py::make_tuple(ok, VariantHolder{converted});
    });
    m.def("nest", [](const VariantHolder &value) {
        // A QVariant whose type is QVariant, holding a copy of the given variant: one level of
        // nesting.
        return VariantHolder{QVariant(QMetaType::QVariant, &value.value)};
    });
    m.def("image_in_format", [](py::object array, int format) {
        // The Python array becomes a QImage, then is converted to the format whose QImage::Format
        // number is given.
        return VariantHolder{
            QVariant(oxa::arrayToImage(array).convertToFormat(QImage::Format(format)))};
    });
    m.def("image_format",
          [](const VariantHolder &value) { return int(value.value.value<QImage>().format()); });
    m.def("image_size", [](const VariantHolder &value) {
        const QImage image = value.value.value<QImage>();
        return py::make_tuple(image.width(), image.height());
    });
    m.def("image_pixel", [](const VariantHolder &value, int x, int y) {
        // The pixel as an unsigned QRgb, so opaque red reads as 0xFFFF0000 rather than a negative
        // number.
        return uint(value.value.value<QImage>().pixel(x, y));
    });
    // A null QImage and an invalid QDateTime: values with no content.
    m.def("null_image", [] { return VariantHolder{QVariant(QImage())}; });
    m.def("invalid_datetime", [] { return VariantHolder{QVariant(QDateTime())}; });
    m.def("datetime_fields", [](const VariantHolder &value) {
        // timeSpec is returned as its Qt::TimeSpec number: LocalTime 0, UTC 1, OffsetFromUTC 2,
        // TimeZone 3.
        const QDateTime dt = value.value.toDateTime();
        return py::make_tuple(dt.date().year(), dt.date().month(), dt.date().day(),
                              dt.time().hour(), dt.time().minute(), dt.time().second(),
                              dt.time().msec(), int(dt.timeSpec()));
    });
    m.def("color_rgba", [](const VariantHolder &value) {
        const QColor c = value.value.value<QColor>();
        return py::make_tuple(c.isValid(), c.red(), c.green(), c.blue(), c.alpha());
    });
    m.def("rect_edges", [](const VariantHolder &value) {
        const QRect r = value.value.toRect();
        // QRect's right and bottom are inclusive: a 10 by 5 rectangle at (0, 0) gives (0, 0, 9,
        // 4).
        return py::make_tuple(r.left(), r.top(), r.right(), r.bottom());
    });
    m.def("transform_map", [](const VariantHolder &value, double x, double y) {
        const QPointF p = value.value.value<QTransform>().map(QPointF(x, y));
        return py::make_tuple(p.x(), p.y());
    });
    m.def("string_length",
          [](const VariantHolder &value) { return value.value.toString().size(); });
    m.def("string_list", [](const VariantHolder &value) {
        py::list out;
        // A QList<QString> is read as its own type; any other variant goes through
        // QVariant::toStringList.
        const QStringList strings = value.value.userType() == qMetaTypeId<QList<QString>>()
                                        ? QStringList(value.value.value<QList<QString>>())
                                        : value.value.toStringList();
        for (const QString &s : strings)
            out.append(oxa::fromQString(s));
        return out;
    });
    m.def("read_string_list", [](py::object value) {
        py::list out;
        for (const QString &s : oxa::readStringList(value))
            out.append(oxa::fromQString(s));
        return out;
    });
    m.def("matches_array_shape", [](py::object value, const std::vector<int> &pattern) {
        return oxa::matchesArrayShape(value, pattern.data(), int(pattern.size()));
    });
    // What QML hands over for a property: (declared type name, type name of the value read).
    m.def("qml_property_types", [](py::object object, const std::string &name) {
        // Reads through QQmlProperty as QML would; a null type name is returned as an empty string
        // instead of being built from a null pointer.
        const QQmlProperty property(oxa::unwrapObject(object), QString::fromStdString(name));
        const QVariant value = property.read();
        return py::make_tuple(
            std::string(property.propertyTypeName() ? property.propertyTypeName() : ""),
            std::string(value.typeName() ? value.typeName() : ""), property.propertyType());
    });
    // Qt objects that Python did not create: wrapped by the wrapping rule, deleted by Qt.
    m.def(
        "new_object",
        [](py::object parent) { return oxa::wrapObject(new QObject(oxa::unwrapObject(parent))); },
        py::arg("parent") = py::none());
    // Made without a parent, so they live until delete_object or until the wrapping rule lets Qt
    // delete them.
    m.def("new_probe", [] { return oxa::wrapObject(new Probe); });
    m.def("new_timer", [] { return oxa::wrapObject(new QTimer); });
    // Deletes the Qt object directly while its Python wrapper may still be held.
    m.def("delete_object", [](py::object object) { delete oxa::unwrapObject(object); });
    m.def("address",
          [](py::object object) { return reinterpret_cast<uintptr_t>(oxa::unwrapObject(object)); });
    // A JavaScript engine of its own, for values as QML hands them over (a QJSValue in a QVariant).
    static QJSEngine *engine = nullptr;
    // Made on first use and kept for the process; every js_ hook shares this one engine.
    auto jsEngine = [] { return engine ? engine : (engine = new QJSEngine); };
    m.def("js_evaluate", [jsEngine](const std::string &script) {
        return VariantHolder{
            QVariant::fromValue(jsEngine()->evaluate(QString::fromStdString(script)))};
    });
    m.def("js_meta_object", [jsEngine] {
        // The QJSValue that newQMetaObject gives for QObject's meta-object, carried in a QVariant.
        return VariantHolder{
            QVariant::fromValue(jsEngine()->newQMetaObject(&QObject::staticMetaObject))};
    });
    m.def("application_arguments", [] {
        py::list out;
        for (const QString &argument : QCoreApplication::arguments())
            out.append(oxa::fromQString(argument));
        return out;
    });
    // The list of value types, as the stub and the docs are made from it.
    m.def("value_types", [] {
        py::list rows;
        for (const oxa::ValueTypeRow &row : oxa::valueTypes()) {
            const oxa::TypeWords words = row.words();
            py::dict item;
            item["name"] = row.name();
            item["id"] = row.id;
            // A row without a constructor gives None rather than an empty string.
            item["constructor"] = row.constructor ? py::object(py::str(row.constructor)) : py::none();
            item["typed"] = row.typed != nullptr;
            item["converter"] = row.registerConverter != nullptr;
            item["python"] = row.toPython != nullptr;
            item["qml"] = words.qml;
            item["gives"] = words.gives;
            item["back"] = words.back;
            item["carried"] = words.carried;
            item["refused"] = words.refused;
            item["stub"] = words.stub;
            item["returns"] = words.returns;
            rows.append(item);
        }
        return rows;
    });
    // A type that the module does not have, made the way every type is (one trait), to show
    // that one trait and one row give every way across: (typed, back, converted by Qt).
    m.def("line_through_every_way", [](py::object value) {
        // Both statics run once: the row is built from the LineFType trait, and the comma
        // expression calls registerConverter before yielding true.
        static const oxa::ValueTypeRow row = oxa::rowOf<LineFType>();
        static const bool registered = (row.registerConverter(), true);
        (void)registered;
        // Two paths: row.typed converts the Python value directly, while holdObject carries it in
        // a QVariant that Qt's convert must turn into a QLineF through the registered converter.
        const QVariant typed = row.typed(value);
        QVariant carried = oxa::holdObject(value);
        bool converted;
        {
            oxa::GilRelease unlocked;
            converted = carried.convert(row.id);
        }
        // Returns (line from typed, whether Qt converted, line from the converted variant or None,
        // type name).
        return py::make_tuple(row.toPython(typed.constData()), converted,
                              converted ? row.toPython(carried.constData()) : py::none(),
                              std::string(row.name()));
    });
    m.def("is_color_like", [](py::object value) { return oxa::isColorLike(value); });
    m.def("is_image_like", [](py::object value) { return oxa::isImageLike(value); });
    m.def("is_datetime", [](py::object value) { return oxa::isDateTime(value); });
    // Copies and destroys the QVariant `copies` times on a thread that starts without the
    // interpreter lock, while this one has released it.
    m.def("copy_on_thread", [](const VariantHolder &value, int copies) {
        // Copied on this thread while the lock is held; each worker round makes and destroys two
        // copies, so copies=3 makes six.
        const QVariant original = value.value;
        oxa::GilRelease unlocked;
        std::thread worker([&] {
            for (int i = 0; i < copies; ++i) {
                QVariant copy(original);
                QVariant second = copy;
            }
        });
        // Joined while the lock is still released, so the worker's copies and destructions run
        // without this thread holding it.
        worker.join();
    });
}

#include "hooks.moc"
