// What the module knows of one class written in Python that derives from oxa_.Object,
// oxa_.Item or oxa_.PaintedItem: its meta-object, made from its declarations (properties,
// signals, slots, class infos), and the tables through which its instances answer Qt.
//
// Each class in the chain is a level of its own: its meta-object's superclass is its Python
// base's (or the Qt class's), so that QML sees a Boy where a Person is asked for. The
// members of every level are kept flat, the base's first, in the order of the meta-object's
// own methods and properties after the Qt class's: a member has the same index in every
// class that inherits it.
//
// The meta-object is built with QMetaObjectBuilder, one of Qt's private classes: Qt has no
// public way to make a meta-object at run time.
#pragma once

#include "types/declared_type.h"

#include <pybind11/pybind11.h>

#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

namespace py = pybind11;

// The Qt class an instance is made of.
enum class BaseKind { Object, Item, PaintedItem };

struct PropertyEntry {
    QByteArray name;
    DeclaredType type;
    py::object declaration; // the oxa_.Property
    py::object getter, setter;
    QVariant initial;   // stored properties: the value an instance starts with
    bool readOnly = false;
    bool constant = false;
    int notify = -1;  // the flat index of its change signal, or -1
    int storage = -1; // stored: its index among the values (List: among the lists); else -1
    bool computed() const { return bool(getter); }
};

struct MethodEntry {
    enum Kind { Signal, Slot } kind = Signal;
    QByteArray name;
    std::vector<DeclaredType> parameters;
    std::vector<QByteArray> parameterNames;
    std::optional<DeclaredType> result; // slots that return a value
    py::object declaration;             // the oxa_.Signal, or the slot's function
    py::str attribute;                  // slots: the name the method is looked up by
    const QMetaObject *level = nullptr; // signals: the meta-object that declares it,
    int local = -1;                     // and its index among that meta-object's methods
};

class TypeRecord {
public:
    TypeRecord(const TypeRecord &) = delete;
    TypeRecord &operator=(const TypeRecord &) = delete;

    py::object cls; // the Python class
    BaseKind base = BaseKind::Object;
    const TypeRecord *parent = nullptr; // the record of the Python base, if it has one
    QByteArray className;               // unique among the meta-types
    std::string pythonName;             // the class's __qualname__
    QMetaObject *meta = nullptr;        // made for the record and kept for the process
    QByteArray metaData;                // what meta points into
    int pointerType = 0;                // "<className>*"
    int listType = 0;                   // "QQmlListProperty<<className>>"

    std::vector<PropertyEntry> properties; // flat, the base's first
    std::vector<MethodEntry> methods;      // flat, the base's first (signals, then slots)
    int storedCount = 0;
    int listCount = 0;
    QHash<PyObject *, int> propertyIndex; // by declaration
    QHash<PyObject *, int> signalIndex;   // by declaration
    QList<QPair<QByteArray, QByteArray>> classInfo;

    // Hooks the class defines (looked up on the instance when called).
    bool hasPaint = false;
    bool hasComponentComplete = false;
    bool hasSetTarget = false;
    bool hasDestroyHook = false;

    // The Qt class's meta-object, and the offsets of the record's members in the meta-object.
    const QMetaObject *qtMeta() const;
    int methodOffset() const { return qtMeta()->methodCount(); }
    int propertyOffset() const { return qtMeta()->propertyCount(); }

    // Instances: one made by QML in memory it allocated (objectSize bytes), or one made from
    // Python. The Python object is attached by the caller.
    size_t objectSize() const;
    QObject *constructAt(void *memory) const;
    QObject *construct() const;

    // The property and signal of a declaration, by flat index; -1 when it is none of them.
    int propertyOf(py::handle declaration) const { return propertyIndex.value(declaration.ptr(), -1); }
    int signalOf(py::handle declaration) const { return signalIndex.value(declaration.ptr(), -1); }

    // A short description (the class, its Qt base and its members with their types).
    std::string describe() const;

private:
    friend const TypeRecord &recordOf(py::handle cls);
    TypeRecord() = default;
};

// The record of a class written in Python, made on first use (its bases' first): TypeError
// naming the class and the member for a declaration that cannot be made.
const TypeRecord &recordOf(py::handle cls);
// The record if it was made, else nullptr.
const TypeRecord *findRecord(py::handle cls);
// Whether the class derives from one of the three base classes.
bool isDeclaredClass(py::handle cls);

// The base classes, once registered.
void setBaseClass(BaseKind kind, py::handle cls);
py::handle baseClass(BaseKind kind);

// Every record made so far, in the order they were made.
const std::vector<const TypeRecord *> &allRecords();

} // namespace oxa
