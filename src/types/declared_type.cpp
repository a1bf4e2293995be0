/*
 * Turns a type written in a class body for QML (a Python builtin type, a datetime type, a QML
 * basic type name, a value type's name or constructor, a Qt object class or list[SomeClass]) into
 * a DeclaredType holding its kind, its Qt meta-type id and its C++ and Python names.
 * declaredType() is the entry point, and every other function here switches on the kind it chose.
 * declaredToQt() and declaredToPython() convert a value between Python and Qt storage.
 * copyToPlace(), emptyValue() and sameValue() write a value into storage, give a fresh default and
 * compare two values.
 */
#include "convert/holder.h"
#include "types/declared_type.h"

#include "convert/datetime.h"
#include "convert/js.h"
#include "convert/objects.h"
#include "convert/value_type.h"
#include "convert/variant.h"
#include "object/wrap.h"
#include "qml/stand_in.h"
#include "types/record.h"

#include <QDate>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickView>
#include <QTime>
#include <QTimer>

#include <cstring>
#include <map>
#include <stdexcept>

namespace oxa {

namespace {

// Gives a type with no element class and no record; the C++ name comes from Qt's registry for the
// id, so the id must already be registered.
DeclaredType simple(DeclaredType::Kind kind, int id, const char *pythonName) {
    DeclaredType type;
    type.kind = kind;
    type.metaType = id;
    type.typeName = QMetaType::typeName(id);
    type.pythonName = pythonName;
    return type;
}

// A value type of the list, by its Qt or QML name, or by its constructor's name.
bool valueTypeNamed(const std::string &name, bool constructorOnly, DeclaredType &out) {
    // The first matching row wins. Rows for QVariant are skipped, so "var" and "variant" can only
    // resolve through qmlBasicType().
    for (const ValueTypeRow &row : valueTypes()) {
        if (!row.typed || row.id <= 0 || row.id == QMetaType::QVariant) continue;
        // A constructor name always matches, while the Qt and QML names match only when
        // constructorOnly is false. A typed constructor passed as a type can therefore only name
        // its own row.
        const bool byConstructor = row.constructor && name == row.constructor;
        const bool byName = !constructorOnly && (name == row.name() || name == row.words().qml);
        if (!byConstructor && !byName) continue;
        // The Python name shown in errors prefers the constructor's name, so a row with a
        // constructor is reported as that constructor and not by its Qt name.
        out = simple(DeclaredType::Value, row.id, row.constructor ? row.constructor : row.name());
        return true;
    }
    return false;
}

// The names QML gives its basic types, where they are not a value type's own.
bool qmlBasicType(const std::string &name, DeclaredType &out) {
    struct Basic {
        const char *name;
        DeclaredType::Kind kind;
        int id;
        const char *python;
    };
    // declaredType() consults this table before valueTypeNamed(), so these entries win over any
    // value type of the same name. "url" is reported as str, "date" stores a QDateTime and not a
    // QDate, and "list" is a list of values, not of objects.
    static const Basic basics[] = {
        {"int", DeclaredType::Value, QMetaType::Int, "int"},
        {"real", DeclaredType::Value, QMetaType::Double, "float"},
        {"double", DeclaredType::Value, QMetaType::Double, "float"},
        {"bool", DeclaredType::Value, QMetaType::Bool, "bool"},
        {"string", DeclaredType::Value, QMetaType::QString, "str"},
        {"url", DeclaredType::Value, QMetaType::QUrl, "str"},
        {"var", DeclaredType::Var, QMetaType::QVariant, "object"},
        {"variant", DeclaredType::Var, QMetaType::QVariant, "object"},
        {"date", DeclaredType::Value, QMetaType::QDateTime, "datetime.datetime"},
        {"list", DeclaredType::Data, QMetaType::QVariantList, "list"},
    };
    for (const Basic &basic : basics) {
        if (name == basic.name) {
            out = simple(basic.kind, basic.id, basic.python);
            return true;
        }
    }
    return false;
}

// The pointer type of a Qt class the module binds, registered with Qt's meta-types if it was
// not yet (Qt registers QQuickItem* only when a QML engine starts): QObject* for the others.
int qtPointerType(const std::string &name) {
    // Each entry is a function, not a stored id, because qMetaTypeId registers the pointer type on
    // its first call. Registration happens only for a class that is actually looked up.
    static const std::map<std::string, int (*)()> known = {
        {"QTimer", [] { return qMetaTypeId<QTimer *>(); }},
        {"QQuickItem", [] { return qMetaTypeId<QQuickItem *>(); }},
        {"QQuickPaintedItem", [] { return qMetaTypeId<QQuickPaintedItem *>(); }},
        {"QQuickWindow", [] { return qMetaTypeId<QQuickWindow *>(); }},
        {"QQuickView", [] { return qMetaTypeId<QQuickView *>(); }},
        {"QQmlEngine", [] { return qMetaTypeId<QQmlEngine *>(); }},
        {"QQmlApplicationEngine", [] { return qMetaTypeId<QQmlApplicationEngine *>(); }},
        {"QQmlContext", [] { return qMetaTypeId<QQmlContext *>(); }},
        {"QQmlComponent", [] { return qMetaTypeId<QQmlComponent *>(); }},
    };
    const auto found = known.find(name);
    // Any other name, including "QObject" itself, falls back to the QObjectStar id.
    return found != known.end() ? found->second() : int(QMetaType::QObjectStar);
}

// A declared class uses the pointer and list types its record registered. Any other class takes
// the pointer type of its nearest ancestor from the oxa_ module.
DeclaredType objectType(py::handle cls) {
    DeclaredType type;
    type.kind = DeclaredType::Object;
    type.elementClass = py::reinterpret_borrow<py::object>(cls);
    if (isDeclaredClass(cls)) {
        const TypeRecord &record = recordOf(cls);
        type.record = &record;
        type.metaType = record.pointerType;
        type.typeName = record.className + '*';
        type.pythonName = record.pythonName;
        return type;
    }
    // A class of the module's, or a Python subclass of one: the pointer type of its Qt class.
    const py::tuple mro = cls.attr("__mro__");
    std::string name = "QObject";
    // Walks the MRO in order, so the first oxa_ class wins. For class MyTimer(oxa_.QTimer) the MRO
    // is (MyTimer, QTimer, …), which gives "QTimer" and then qMetaTypeId<QTimer *>(). With no oxa_
    // ancestor the name stays "QObject".
    for (const py::handle each : mro) {
        if (std::string(py::str(py::getattr(each, "__module__", py::str("")))) == "oxa_") {
            name = py::str(each.attr("__name__"));
            break;
        }
    }
    type.metaType = qtPointerType(name);
    type.typeName = QMetaType::typeName(type.metaType);
    type.pythonName = "oxa_." + name;
    return type;
}

bool isWrapperSubclass(py::handle cls) {
    // The handle is looked up once, on the first call, and kept for every later call.
    static const py::handle qobject = py::module_::import("oxa_").attr("QObject");
    // PyType_Check comes first because a spec may be a string or a function, and PyType_IsSubtype
    // needs a type object.
    return PyType_Check(cls.ptr()) &&
           PyType_IsSubtype(reinterpret_cast<PyTypeObject *>(cls.ptr()),
                            reinterpret_cast<PyTypeObject *>(qobject.ptr()));
}

[[noreturn]] void expected(const DeclaredType &type, py::handle value) {
    // Reports the declared Python name and the C type name of the value, for example "expected
    // bool, got str".
    throw py::type_error("expected " + type.pythonName + ", got " + Py_TYPE(value.ptr())->tp_name);
}

} // namespace

DeclaredType declaredType(py::handle spec, const std::string &what) {
    // The checks below test identity, not isinstance, so only the exact builtin types are caught
    // here; a subclass of int, for example, falls through to the later branches.
    PyObject *s = spec.ptr();
    if (s == reinterpret_cast<PyObject *>(&PyUnicode_Type))
        return simple(DeclaredType::Value, QMetaType::QString, "str");
    if (s == reinterpret_cast<PyObject *>(&PyBool_Type))
        return simple(DeclaredType::Value, QMetaType::Bool, "bool");
    if (s == reinterpret_cast<PyObject *>(&PyLong_Type))
        return simple(DeclaredType::Value, QMetaType::Int, "int");
    if (s == reinterpret_cast<PyObject *>(&PyFloat_Type))
        return simple(DeclaredType::Value, QMetaType::Double, "float");
    if (s == reinterpret_cast<PyObject *>(&PyBytes_Type))
        return simple(DeclaredType::Value, QMetaType::QByteArray, "bytes");
    if (s == reinterpret_cast<PyObject *>(&PyList_Type))
        return simple(DeclaredType::Data, QMetaType::QVariantList, "list");
    if (s == reinterpret_cast<PyObject *>(&PyDict_Type))
        return simple(DeclaredType::Data, QMetaType::QVariantMap, "dict");
    if (s == reinterpret_cast<PyObject *>(&PyBaseObject_Type))
        return simple(DeclaredType::Var, QMetaType::QVariant, "object");

    // The datetime types are checked by identity with the classes the module exports.
    // datetime.datetime maps to QDateTime while date and time get kinds of their own.
    const py::module_ datetime = py::module_::import("datetime");
    if (spec.is(datetime.attr("datetime")))
        return simple(DeclaredType::Value, QMetaType::QDateTime, "datetime.datetime");
    if (spec.is(datetime.attr("date"))) return simple(DeclaredType::Date, QMetaType::QDate, "datetime.date");
    if (spec.is(datetime.attr("time"))) return simple(DeclaredType::Time, QMetaType::QTime, "datetime.time");

    // list[SomeClass] (or typing.List[SomeClass]): a list of objects.
    const py::object origin = py::getattr(spec, "__origin__", py::none());
    // Generic aliases such as list[X] and typing.List[X] expose list as __origin__. A list of
    // anything other than a single object class is rejected rather than treated as a plain list.
    if (origin.ptr() == reinterpret_cast<PyObject *>(&PyList_Type)) {
        const py::tuple args = py::getattr(spec, "__args__", py::tuple());
        if (args.size() == 1 && (isDeclaredClass(args[0]) || isWrapperSubclass(args[0]))) {
            const DeclaredType element = objectType(args[0]);
            DeclaredType type;
            type.kind = DeclaredType::List;
            type.elementClass = element.elementClass;
            type.record = element.record;
            type.elementType = element.metaType;
            if (element.record) {
                // A declared class registered its own QQmlListProperty type, so that id is used
                // directly.
                type.metaType = element.record->listType;
                type.typeName = "QQmlListProperty<" + element.record->className + '>';
            } else {
                // The element's pointer name with its trailing '*' removed gives the list name.
                // For QTimer* that is "QQmlListProperty<QTimer>", which is then looked up in Qt's
                // registry by name.
                type.typeName = "QQmlListProperty<" +
                                QByteArray(QMetaType::typeName(element.metaType)).chopped(1) + '>';
                type.metaType = QMetaType::type(type.typeName);
                // If no list type of that name is registered, the list falls back to one of
                // QObject. The element type stays the specific pointer type.
                if (type.metaType == QMetaType::UnknownType) {
                    type.typeName = "QQmlListProperty<QObject>";
                    type.metaType = qMetaTypeId<QQmlListProperty<QObject>>();
                }
            }
            type.pythonName = "list[" + element.pythonName + "]";
            return type;
        }
        throw py::type_error(what + ": a list property holds objects of one Qt class "
                                    "(list[SomeClass]); use list for a list of values");
    }

    // Checked after the list branch, so a bare object class declares a single object.
    if (isDeclaredClass(spec) || isWrapperSubclass(spec)) return objectType(spec);

    DeclaredType found;
    // A string is tried as a QML basic type first, then as a value type's Qt or QML name, e.g.
    // "color" or "QPointF".
    if (PyUnicode_Check(s)) {
        const std::string name = py::str(spec);
        if (qmlBasicType(name, found) || valueTypeNamed(name, false, found)) return found;
    } else if (PyCFunction_Check(s)) {
        // A typed constructor of the module (oxa_.QColor) names its type.
        const std::string name = py::str(spec.attr("__name__"));
        const py::object module = py::getattr(spec, "__module__", py::none());
        // Only builtin functions from oxa_, or with no module, count as typed constructors. They
        // are matched by constructor name alone.
        if (module.is_none() || std::string(py::str(module)) == "oxa_") {
            if (valueTypeNamed(name, true, found)) return found;
        }
    }
    throw py::type_error(what + ": cannot declare a value of " + std::string(py::repr(spec)) +
                         "; use str, int, float, bool, list, dict, object, a datetime type, a value "
                         "type (oxa_.QColor, \"QPointF\", \"color\"), a Qt object class or "
                         "list[SomeClass]");
}

// Converts a Python value into a QVariant of the declared type, raising TypeError when the value
// does not fit.
QVariant declaredToQt(const DeclaredType &type, py::handle value) {
    PyObject *o = value.ptr();
    switch (type.kind) {
    case DeclaredType::Value:
        return toVariantOfType(type.metaType, value);
    case DeclaredType::Data: {
        // A list type accepts a list or a tuple, and a dict type accepts only a dict. Both then go
        // through the JavaScript conversion.
        const bool wanted = type.metaType == QMetaType::QVariantList
                                ? (PyList_Check(o) || PyTuple_Check(o))
                                : PyDict_Check(o) != 0;
        if (!wanted) expected(type, value);
        return toJsVariant(value);
    }
    case DeclaredType::Var:
        return toJsVariant(value);
    case DeclaredType::Date:
        // None gives an invalid QDate (or QTime below), not an error.
        if (o == Py_None) return QVariant(QDate());
        if (!isDate(value)) expected(type, value);
        return QVariant(readDate(value));
    case DeclaredType::Time:
        if (o == Py_None) return QVariant(QTime());
        if (!isTime(value)) expected(type, value);
        return QVariant(readTime(value));
    case DeclaredType::Object:
    case DeclaredType::List: {
        QObject *object = nullptr;
        if (o != Py_None) {
            // PyObject_IsInstance returns -1 with a Python error already set, so that error is
            // rethrown as it stands.
            const int check = PyObject_IsInstance(o, type.elementClass.ptr());
            if (check < 0) throw py::error_already_set();
            if (!check) {
                throw py::type_error("expected " +
                                     std::string(py::str(type.elementClass.attr("__qualname__"))) +
                                     " or None, got " + Py_TYPE(o)->tp_name);
            }
            object = unwrapObject(value);
        } else if (type.kind == DeclaredType::List) {
            expected(type, value);
        }
        // A List value is carried as a pointer of the element's type, not of the list property
        // type.
        const int pointer = type.kind == DeclaredType::List ? type.elementType : type.metaType;
        return QVariant(pointer, &object);
    }
    }
    return QVariant();
}

// value points to storage of the declared meta-type. List values are not converted and come back
// as None.
py::object declaredToPython(const DeclaredType &type, const void *value) {
    switch (type.kind) {
    case DeclaredType::Value:
        return fromValue(type.metaType, value);
    case DeclaredType::Data:
        return fromJsVariant(QVariant(type.metaType, value));
    case DeclaredType::Var:
        return fromQmlValue(*static_cast<const QVariant *>(value));
    case DeclaredType::Date:
        return dateToPython(*static_cast<const QDate *>(value));
    case DeclaredType::Time:
        return timeToPython(*static_cast<const QTime *>(value));
    case DeclaredType::Object:
        return wrapObject(*static_cast<QObject *const *>(value));
    case DeclaredType::List:
        break;
    }
    return py::none();
}

void copyToPlace(int type, const QVariant &value, void *place) {
    // The five common types are written directly with QVariant's own conversions, so a failed
    // toInt() leaves 0 in place.
    switch (type) {
    case QMetaType::QVariant:
        *static_cast<QVariant *>(place) = value;
        return;
    case QMetaType::Int:
        *static_cast<int *>(place) = value.toInt();
        return;
    case QMetaType::Double:
        *static_cast<double *>(place) = value.toDouble();
        return;
    case QMetaType::Bool:
        *static_cast<bool *>(place) = value.toBool();
        return;
    case QMetaType::QString:
        *static_cast<QString *>(place) = value.toString();
        return;
    default:
        break;
    }
    // Other types are destroyed and copy-constructed in place, so place must already hold a
    // constructed value of the type.
    if (value.userType() == type) {
        QMetaType::destruct(type, place);
        QMetaType::construct(type, place, value.constData());
        return;
    }
    QVariant converted = value;
    // When the conversion fails the old value is kept as it was.
    if (converted.convert(type)) {
        QMetaType::destruct(type, place);
        QMetaType::construct(type, place, converted.constData());
    }
}

// Var gives an invalid QVariant and Object gives a null pointer of its pointer type. Every other
// kind gets the default value that QVariant constructs for the meta-type when given no data.
QVariant emptyValue(const DeclaredType &type) {
    switch (type.kind) {
    case DeclaredType::Var:
        return QVariant();
    case DeclaredType::Object: {
        QObject *none = nullptr;
        return QVariant(type.metaType, &none);
    }
    default:
        return QVariant(type.metaType, nullptr);
    }
}

bool sameValue(const DeclaredType &type, const QVariant &a, const QVariant &b) {
    switch (type.kind) {
    case DeclaredType::Object:
        // Objects are the same only when both the pointer types and the addresses match.
        return a.userType() == b.userType() &&
               *static_cast<QObject *const *>(a.constData()) ==
                   *static_cast<QObject *const *>(b.constData());
    case DeclaredType::Var: {
        // A carried Python object is the same when it is the very object (Qt knows no other
        // equality of them); other types of Qt's own compare as Qt compares them.
        const auto carried = [](const QVariant &v) {
            return v.userType() == holderTypeId() || v.userType() == pyObjectTypeId();
        };
        if (carried(a) || carried(b))
            return carried(a) && carried(b) &&
                   *static_cast<PyObject *const *>(a.constData()) ==
                       *static_cast<PyObject *const *>(b.constData());
        // Other user types count as the same only when both variants point at the same stored
        // data.
        if (a.userType() >= QMetaType::User || b.userType() >= QMetaType::User)
            return a.userType() == b.userType() && a.constData() == b.constData();
        return a.userType() == b.userType() && a == b;
    }
    default:
        // Here Qt's own operator== decides, after the types match, so an int and a double holding
        // equal numbers still differ.
        return a.userType() == b.userType() && a == b;
    }
}

} // namespace oxa
