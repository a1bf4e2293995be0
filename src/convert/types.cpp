// The one list of value types, and what is made from it: the typed conversion (writes to typed
// properties and arguments), the conversion back to Python (reads, results, signal arguments,
// Variant.get()), the converters Qt runs on carried Python objects, and the typed
// constructors. A type is one trait (value_type.h) and one entry here.
#include "convert/color.h"
#include "convert/datetime.h"
#include "convert/geometry.h"
#include "convert/holder.h"
#include "convert/image.h"
#include "convert/numbers.h"
#include "convert/objects.h"
#include "convert/register.h"
#include "convert/js.h"
#include "convert/text.h"
#include "convert/value_type.h"
#include "convert/variant.h"

#include <QHash>
#include <QJSValue>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace oxa {

namespace {

// The module's own carriers and the types of no value.

struct Nothing {};

// No value: an invalid variant whatever is given, None back.
template <int Id> struct NothingType : ValueType<NothingType<Id>, Nothing> {
    static constexpr bool hasConverter = false;
    static int id() { return Id; }
    static const char *name() { return Id ? QMetaType::typeName(Id) : "UnknownType"; }
    static QVariant typed(py::handle) { return QVariant(); }
    static py::object toPython(const void *) { return py::none(); }
};
// JavaScript's null: None back; nothing is converted to it.
struct NullType : NothingType<QMetaType::Nullptr> {
    static constexpr bool hasTyped = false;
};

// Whatever the untyped conversion makes of the object; back by the value's own type.
struct VariantType : ValueType<VariantType, QVariant> {
    static QVariant typed(py::handle object) { return toVariant(object); }
    static bool load(PyObject *object, QVariant &out) {
        out = toVariant(object);
        return true;
    }
    static py::object toPython(const void *value) {
        return fromVariant(*static_cast<const QVariant *>(value));
    }
    static TypeWords words() {
        return {"var", "anything, by the untyped rule", "its value's Python form", "anything"};
    }
};

// A wrapper's object (or None); the object's wrapper back. Any pointer to a QObject class.
struct ObjectPointerType : ValueType<ObjectPointerType, QObject *> {
    static constexpr bool hasConverter = false;
    static QVariant typedAs(py::handle object, int pointerType) {
        return QVariant::fromValue(qtObjectCrossing().unwrap(object, pointerType));
    }
    static QVariant typed(py::handle object) { return typedAs(object, QMetaType::QObjectStar); }
    static py::object toPython(const void *value) {
        return qtObjectCrossing().wrap(*static_cast<QObject *const *>(value));
    }
};

// The Python object itself, carried; the very object back.
py::object carried(const void *value) {
    // Both carriers are one PyObject* laid out the same way.
    return py::reinterpret_borrow<py::object>(*static_cast<PyObject *const *>(value));
}
struct HolderType : ValueType<HolderType, ObjectHolder> {
    static constexpr bool hasConverter = false; // its converter to py::object is the carrier's
    static QVariant typed(py::handle object) { return holdObject(object); }
    static py::object toPython(const void *value) { return carried(value); }
};
struct PyObjectType : ValueType<PyObjectType, py::object> {
    static constexpr bool hasConverter = false;
    static QVariant typed(py::handle object) {
        const auto held = py::reinterpret_borrow<py::object>(object);
        return QVariant(pyObjectTypeId(), &held);
    }
    static py::object toPython(const void *value) { return carried(value); }
};

// Nothing converts to a JavaScript value (oxa_.js() makes JavaScript data); one comes back as
// plain Python data.
struct JSValueType : ValueType<JSValueType, QJSValue> {
    static constexpr const char *constructor = "QJSValue";
    static QJSValue read(py::handle) { throw std::runtime_error("Cannot convert QJSValue"); }
    static bool load(PyObject *, QJSValue &) { return false; }
    static py::object write(const QJSValue &value) { return jsValueToPython(value); }
    static TypeWords words() {
        TypeWords words{"", "nothing", "plain Python data", "nothing",
                        "RuntimeError: Cannot convert QJSValue", "object"};
        words.returns = "NoReturn";
        words.doc = "Raises RuntimeError: no QJSValue is made from Python (js() makes JavaScript "
                    "data).";
        return words;
    }
};

// --- rows --------------------------------------------------------------------------------

template <typename... Traits> std::vector<ValueTypeRow> rowsOf() {
    return {rowOf<Traits>()...};
}

// By id: an array for Qt's own types, a table for those registered at run time.
struct Index {
    std::array<const ValueTypeRow *, QMetaType::User> builtIn{};
    QHash<int, const ValueTypeRow *> registered;
};

const Index &index() {
    static const Index made = [] {
        Index index;
        for (const ValueTypeRow &row : valueTypes()) {
            if (row.id >= 0 && row.id < QMetaType::User) {
                index.builtIn[size_t(row.id)] = &row;
            } else {
                index.registered.insert(row.id, &row);
            }
        }
        return index;
    }();
    return made;
}

} // namespace

const std::vector<ValueTypeRow> &valueTypes() {
    // In the order their converters are registered (and unregistered, backwards, at exit) and
    // their constructors defined; the types without either at the end.
    static const std::vector<ValueTypeRow> rows = rowsOf<
        BoolType, IntegerType<char>, IntegerType<signed char>, IntegerType<uchar>,
        IntegerType<short>, IntegerType<ushort>, IntegerType<int>, IntegerType<uint>,
        IntegerType<long>, IntegerType<ulong>, IntegerType<qlonglong>, IntegerType<qulonglong>,
        FloatingType<float>, FloatingType<double>, StringType, UrlType, ByteArrayType, SizeType,
        SizeFType, RectType, RectFType, PointType, PointFType, MatrixType2D, Matrix4x4Type,
        TransformType, QuaternionType, Vector2DType, Vector3DType, Vector4DType, PolygonType,
        PolygonFType, ColorType, DateTimeType, ImageType, PointListType, PointFListType,
        Vector2DListType, Vector3DListType, Vector4DListType, StringsType, StringListType,
        JSValueType, VariantType, NothingType<QMetaType::UnknownType>,
        NothingType<QMetaType::Void>, NullType, ObjectPointerType, HolderType, PyObjectType>();
    return rows;
}

const ValueTypeRow *valueTypeOf(int id) {
    const Index &rows = index();
    if (id >= 0 && id < QMetaType::User) return rows.builtIn[size_t(id)];
    return rows.registered.value(id);
}

QVariant toVariantOfType(int typeId, py::handle object) {
    const ValueTypeRow *row = valueTypeOf(typeId);
    if (row && row->typed) return row->typed(object);
    // A pointer to any QObject class: a variant of QObjectStar; Qt passes it on as the more
    // specific type.
    if (QMetaType::typeFlags(typeId) & QMetaType::PointerToQObject)
        return ObjectPointerType::typedAs(object, typeId);
    throw std::invalid_argument("Unsupported type");
}

bool canConvertToType(int typeId) {
    const ValueTypeRow *row = valueTypeOf(typeId);
    return (row && row->typed) || (QMetaType::typeFlags(typeId) & QMetaType::PointerToQObject);
}

py::object fromValue(int typeId, const void *value) {
    const ValueTypeRow *row = valueTypeOf(typeId);
    if (row && row->toPython) return row->toPython(value);
    if (QMetaType::typeFlags(typeId) & QMetaType::PointerToQObject)
        return ObjectPointerType::toPython(value);
    throw std::invalid_argument("Unsupported type");
}

py::object fromVariant(const QVariant &value) {
    if (!value.isValid()) return py::none();
    return fromValue(value.userType(), value.constData());
}

void registerValueTypes(py::module_ &module) {
    index(); // every type's id, registered with Qt from the start (the containers too)
    for (const ValueTypeRow &row : valueTypes()) {
        if (row.registerConverter) row.registerConverter();
    }
    for (const ValueTypeRow &row : valueTypes()) {
        if (!row.construct) continue;
        const TypeWords words = row.words();
        const std::string doc = words.doc ? std::string(words.doc)
                                          : std::string("A Variant of the Qt type ") + row.name() +
                                                ", read from value.";
        module.def(
            row.constructor,
            [construct = row.construct](py::object value) {
                return VariantHolder{construct(value)};
            },
            py::arg("value"), doc.c_str());
    }
}

} // namespace oxa
