/*
 * Builds a TypeRecord for each Python class derived from one of the three registered base classes:
 * its properties, signals and slots gathered from the class body and its mixins, two meta-types
 * that name the class, and one level of meta-object over its parent record's or its Qt base's.
 * recordOf is the way in. It finds or makes the record, making the declared base's record first,
 * so that a record copies its parent's members and then appends its own. An index into methods or
 * properties is therefore the flat index in the finished meta-object. The records also construct
 * instances of the matching Instance class.
 */
#include "types/record.h"

#include "types/declarations.h"
#include "types/instance.h"
#include "types/registration.h"

#include <QQmlListProperty>
#include <QQuickPaintedItem>

#include <private/qmetaobjectbuilder_p.h>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace oxa {

namespace {

// Indexed by BaseKind and filled by setBaseClass; isDeclaredClass skips an empty handle, but
// recordOf reads all three, so they must all be set before a class record is made.
py::handle baseClasses[3];

// Owns every record, keyed by the Python class object. The map holds unique_ptrs, so a record's
// address (kept in a child's parent pointer) stays put while the map grows.
std::unordered_map<PyObject *, std::unique_ptr<TypeRecord>> &records() {
    static std::unordered_map<PyObject *, std::unique_ptr<TypeRecord>> map;
    return map;
}

// Holds records in the order they were finished. recordOf appends only after the meta-object is
// built, so a parent always precedes its children and a refused class never appears.
std::vector<const TypeRecord *> &recordOrder() {
    static std::vector<const TypeRecord *> order;
    return order;
}

std::string qualifiedName(py::handle cls) {
    return py::str(cls.attr("__qualname__"));
}

// A class name the meta-type system has not seen: the Python name, made an identifier, with
// a number added when another class took it.
QByteArray uniqueClassName(const std::string &pythonName) {
    // Each character that is not an ASCII letter, digit or underscore becomes '_', and a leading
    // digit or an empty result gets a '_' in front. For example, "2d" gives "_2d".
    QByteArray base;
    for (char c : pythonName)
        base += (std::isalnum(static_cast<unsigned char>(c)) || c == '_') ? c : '_';
    if (base.isEmpty() || std::isdigit(static_cast<unsigned char>(base.at(0)))) base.prepend('_');
    QByteArray name = base;
    // Both derived meta-type names must be free. If "Foo*" or "QQmlListProperty<Foo>" is already
    // registered (say, by a same-named class in another module), it tries Foo_2, Foo_3 and so on.
    for (int n = 2; QMetaType::type(name + '*') != QMetaType::UnknownType ||
                    QMetaType::type("QQmlListProperty<" + name + '>') != QMetaType::UnknownType;
         ++n)
        name = base + '_' + QByteArray::number(n);
    return name;
}

// The pointer meta-type's helpers: a pointer needs no destruction, and construction copies the
// pointer or sets it to null when there is nothing to copy.
void destructPointer(void *) {}
void *constructPointer(void *where, const void *copy) {
    *static_cast<void **>(where) = copy ? *static_cast<void *const *>(copy) : nullptr;
    return where;
}
using ListProperty = QQmlListProperty<QObject>;
// The list meta-type's helpers construct and destroy a QQmlListProperty in place, as a copy or
// default-constructed.
void destructList(void *where) {
    static_cast<ListProperty *>(where)->~ListProperty();
}
void *constructList(void *where, const void *copy) {
    return copy ? new (where) ListProperty(*static_cast<const ListProperty *>(copy))
                : new (where) ListProperty();
}

// A name QML can use for a property or a signal: an ASCII identifier that starts with a
// lower-case letter or an underscore (an upper-case one would read as a type).
bool usableMemberName(const std::string &name) {
    // For example, "value" and "_x" pass, while "Value", "my-value" and "" fail.
    if (name.empty() || !(std::islower(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}

// Every refusal becomes a Python TypeError prefixed with the class or member, as in "Cls.name:
// message".
[[noreturn]] void refuse(const std::string &what, const std::string &message) {
    throw py::type_error(what + ": " + message);
}

// The parameters of a method, from oxa_.slot's types or else from its annotations.
struct Parameters {
    std::vector<py::object> types;
    std::vector<std::string> names;
    py::object result; // empty: no result
};

Parameters slotParameters(py::handle function, const SlotDeclaration &slot, const std::string &what) {
    Parameters parameters;
    py::object code = py::getattr(function, "__code__", py::none());
    if (code.is_none()) refuse(what, "oxa_.slot marks a function defined with def");
    // co_argcount counts only positional parameters, self included, so keyword-only parameters and
    // *args are never mapped to slot parameters.
    const int count = code.attr("co_argcount").cast<int>();
    const py::tuple variables = code.attr("co_varnames");
    const py::dict annotations = py::getattr(function, "__annotations__", py::dict());
    for (int i = 1; i < count; ++i) // the first is self
        parameters.names.push_back(py::str(variables[size_t(i)]));
    // Explicit types must match the parameter count exactly. Otherwise each parameter takes its
    // annotation, and an unannotated one becomes object.
    if (slot.typesGiven) {
        if (slot.types.size() != parameters.names.size())
            refuse(what, "oxa_.slot names " + std::to_string(slot.types.size()) +
                             " parameter types for " + std::to_string(parameters.names.size()) +
                             " parameters");
        parameters.types = slot.types;
    } else {
        for (const std::string &name : parameters.names) {
            parameters.types.push_back(annotations.contains(name.c_str())
                                           ? py::object(annotations[name.c_str()])
                                           : py::reinterpret_borrow<py::object>(
                                                 reinterpret_cast<PyObject *>(&PyBaseObject_Type)));
        }
    }
    if (code.attr("co_flags").cast<int>() & CO_COROUTINE) {
        // An async def answers later: QML gets a Promise (an object), whatever it resolves to.
        parameters.result = py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject *>(&PyBaseObject_Type));
    } else if (slot.resultGiven) {
        // An explicit result of None means the slot returns nothing, and the annotation is then
        // ignored.
        if (!slot.result.is_none()) parameters.result = slot.result;
    } else if (annotations.contains("return") && !annotations["return"].is_none()) {
        parameters.result = annotations["return"];
    }
    return parameters;
}

bool hasAttribute(py::handle cls, const char *name) {
    // _PyType_Lookup searches the whole MRO without running descriptors, so an attribute inherited
    // from any base counts as present.
    return _PyType_Lookup(reinterpret_cast<PyTypeObject *>(cls.ptr()), py::str(name).ptr()) != nullptr;
}

// The own declarations of a class, in the order of its body, made into the record's entries.
void collectMembers(TypeRecord &record) {
    const std::string className = record.pythonName;
    std::vector<MethodEntry> signalsOfClass, slotsOfClass;
    std::vector<PropertyEntry> propertiesOfClass;
    // Only the parent's property names are reserved up front; the class's own signal, property and
    // generated change-signal names are claimed as they come.
    QSet<QByteArray> names;
    if (record.parent) {
        for (const PropertyEntry &p : record.parent->properties) names.insert(p.name);
    }
    auto claim = [&](const std::string &name, const std::string &what) {
        if (names.contains(QByteArray::fromStdString(name)))
            refuse(what, "another member of the class is called " + name);
        names.insert(QByteArray::fromStdString(name));
    };

    // The class's own declarations, after those of the plain Python classes (mixins) in its
    // method resolution order that its declared base does not already have; the class's own
    // replace a mixin's of the same name, as attribute lookup does.
    py::dict body;
    const py::tuple mro = record.cls.attr("__mro__");
    const py::handle base = record.parent ? py::handle(record.parent->cls) : baseClasses[int(record.base)];
    const py::tuple baseMro = base.attr("__mro__");
    // Walks the MRO from its end back to index 1 (index 0 is the class itself), so a mixin earlier
    // in the MRO overwrites a later one. Declared classes are skipped because their records
    // already hold their members, and so is everything in the base's MRO. A key keeps the dict
    // position where it was first inserted.
    for (size_t i = mro.size(); i-- > 1;) {
        const py::handle mixin = mro[i];
        if (isDeclaredClass(mixin) || baseMro.contains(mixin)) continue;
        for (const auto &[key, value] : py::reinterpret_borrow<py::dict>(
                 reinterpret_cast<PyTypeObject *>(mixin.ptr())->tp_dict))
            body[key] = value;
    }
    // The class's own dictionary goes in last, so its entries replace any mixin's of the same
    // name.
    for (const auto &[key, value] : py::reinterpret_borrow<py::dict>(
             reinterpret_cast<PyTypeObject *>(record.cls.ptr())->tp_dict))
        body[key] = value;
    for (const auto &[key, value] : body) {
        // Non-string keys in a type dict cannot be member names, so they are skipped.
        if (!PyUnicode_Check(key.ptr())) continue;
        const std::string name = py::str(key);
        const std::string what = className + "." + name;
        if (py::isinstance<SignalDeclaration>(value)) {
            if (!usableMemberName(name))
                refuse(what, "QML cannot use this name for a signal (it must start with a lower-case letter)");
            claim(name, what);
            const auto &declaration = value.cast<const SignalDeclaration &>();
            MethodEntry entry;
            entry.kind = MethodEntry::Signal;
            entry.name = QByteArray::fromStdString(name);
            entry.declaration = py::reinterpret_borrow<py::object>(value);
            for (size_t i = 0; i < declaration.types.size(); ++i) {
                const std::string parameter = declaration.names[i];
                // Each parameter type is resolved now, so an unknown type is refused while the
                // class is being defined.
                entry.parameters.push_back(declaredType(declaration.types[i], what + "(" + parameter + ")"));
                if (entry.parameters.back().kind == DeclaredType::List)
                    refuse(what, "a signal parameter cannot be a list of objects; use list");
                entry.parameterNames.push_back(QByteArray::fromStdString(parameter));
            }
            signalsOfClass.push_back(std::move(entry));
        } else if (py::isinstance<PropertyDeclaration>(value)) {
            if (!usableMemberName(name))
                refuse(what, "QML cannot use this name for a property (it must start with a lower-case letter)");
            claim(name, what);
            const auto &declaration = value.cast<const PropertyDeclaration &>();
            PropertyEntry entry;
            entry.name = QByteArray::fromStdString(name);
            entry.declaration = py::reinterpret_borrow<py::object>(value);
            entry.type = declaredType(declaration.type, what);
            entry.getter = declaration.getter;
            entry.setter = declaration.setter;
            // A property is read-only when it is declared so, or when it has a getter but no
            // setter.
            entry.readOnly = declaration.readOnly || (entry.getter && !entry.setter);
            entry.constant = declaration.constant;
            if (entry.type.kind == DeclaredType::List) {
                if (declaration.initial || entry.getter)
                    refuse(what, "a list of objects takes no default, getter or setter");
                // List properties take the next slot among the instance's lists. Stored properties
                // take the next slot among its stored values, counting on from the parent's
                // counts. Computed properties take no storage.
                entry.storage = record.listCount++;
            } else if (!entry.getter) {
                try {
                    // Converting the default now refuses a default of the wrong type while the
                    // class is being defined, whether the failure is a Python or a C++ exception.
                    entry.initial = declaration.initial ? declaredToQt(entry.type, declaration.initial)
                                                        : emptyValue(entry.type);
                } catch (py::error_already_set &error) {
                    refuse(what, "the default " + std::string(py::repr(declaration.initial)) +
                                     " is no " + entry.type.pythonName + ": " + error.what());
                } catch (const std::exception &error) {
                    refuse(what, "the default " + std::string(py::repr(declaration.initial)) +
                                     " is no " + entry.type.pythonName + ": " + error.what());
                }
                entry.storage = record.storedCount++;
            } else if (declaration.initial) {
                refuse(what, "a property with a getter takes no default");
            }
            propertiesOfClass.push_back(std::move(entry));
        } else if (PyObject_HasAttrString(value.ptr(), "__oxa_slot__")) {
            const auto &declaration = py::getattr(value, "__oxa_slot__").cast<const SlotDeclaration &>();
            const std::string qmlName = declaration.name.empty() ? name : declaration.name;
            const Parameters parameters = slotParameters(value, declaration, what);
            MethodEntry entry;
            entry.kind = MethodEntry::Slot;
            entry.name = QByteArray::fromStdString(qmlName);
            entry.attribute = py::str(name);
            entry.declaration = py::reinterpret_borrow<py::object>(value);
            for (size_t i = 0; i < parameters.types.size(); ++i) {
                entry.parameters.push_back(
                    declaredType(parameters.types[i], what + "(" + parameters.names[i] + ")"));
                if (entry.parameters.back().kind == DeclaredType::List)
                    refuse(what, "a method parameter cannot be a list of objects; use list");
                entry.parameterNames.push_back(QByteArray::fromStdString(parameters.names[i]));
            }
            if (parameters.result) {
                entry.result = declaredType(parameters.result, what + " (result)");
                if (entry.result->kind == DeclaredType::List)
                    refuse(what, "a method cannot return a list of objects; use list");
            }
            slotsOfClass.push_back(std::move(entry));
        }
    }

    // Change signals: the one named, the class's own <name>Changed, or one made for it.
    for (PropertyEntry &property : propertiesOfClass) {
        // Constant properties never change, so they get no notify signal.
        if (property.constant) continue;
        const auto &declaration = property.declaration.cast<const PropertyDeclaration &>();
        const QByteArray wanted = declaration.notify.empty()
                                      ? property.name + "Changed"
                                      : QByteArray::fromStdString(declaration.notify);
        int found = -1;
        for (size_t i = 0; i < signalsOfClass.size(); ++i) {
            if (signalsOfClass[i].name == wanted) found = int(i);
        }
        // An explicitly named notify signal must be one the class declares itself; only the
        // default <name>Changed is made when it is missing.
        if (found < 0 && !declaration.notify.empty())
            refuse(className + "." + property.name.toStdString(),
                   "the class declares no signal " + declaration.notify);
        if (found < 0) {
            if (names.contains(wanted))
                refuse(className + "." + property.name.toStdString(),
                       "its change signal " + wanted.toStdString() + " would hide another member");
            names.insert(wanted);
            MethodEntry entry;
            entry.kind = MethodEntry::Signal;
            entry.name = wanted;
            signalsOfClass.push_back(std::move(entry));
            found = int(signalsOfClass.size() - 1);
        }
        // notify is an absolute method index. Signals are appended right after the inherited
        // methods, in signalsOfClass order. For example, with 5 inherited methods, two declared
        // signals and a generated xChanged at position 2, notify is 7.
        property.notify = int(record.methods.size()) + found;
    }

    // Signals go before slots so that their positions match the offsets computed above.
    // signalIndex maps each declared signal object to its absolute index; generated change signals
    // have no declaration and are left out.
    for (MethodEntry &entry : signalsOfClass) {
        if (entry.declaration)
            record.signalIndex.insert(entry.declaration.ptr(), int(record.methods.size()));
        record.methods.push_back(std::move(entry));
    }
    for (MethodEntry &entry : slotsOfClass)
        record.methods.push_back(std::move(entry));
    for (PropertyEntry &entry : propertiesOfClass) {
        record.propertyIndex.insert(entry.declaration.ptr(), int(record.properties.size()));
        record.properties.push_back(std::move(entry));
    }

    // Optional __oxa_class_info__ pairs become class-info entries, with both key and value made
    // into strings.
    py::object info = py::getattr(record.cls, "__oxa_class_info__", py::none());
    if (!info.is_none()) {
        for (const auto &[key, value] : info.cast<py::dict>()) {
            record.classInfo.append({QByteArray::fromStdString(py::str(key)),
                                     QByteArray::fromStdString(py::str(value))});
        }
    }
}

QByteArray signature(const MethodEntry &method) {
    // For example, a signal moved with int and QString parameters gives "moved(int,QString)",
    // built from each type's Qt type name.
    QByteArray text = method.name + '(';
    for (size_t i = 0; i < method.parameters.size(); ++i) {
        if (i) text += ',';
        text += method.parameters[i].typeName;
    }
    return text + ')';
}

// The record's level of the meta-object: its own methods and properties on its base's.
void buildMetaObject(TypeRecord &record, size_t firstMethod, size_t firstProperty) {
    QMetaObjectBuilder builder;
    builder.setClassName(record.className);
    // A child's level sits on its parent record's meta-object, which recordOf built first, and a
    // root class sits on its Qt base's static meta-object.
    const QMetaObject *super = record.parent ? record.parent->meta : record.qtMeta();
    builder.setSuperClass(super);
    for (const auto &[name, value] : record.classInfo)
        builder.addClassInfo(name, value);
    for (size_t i = firstMethod; i < record.methods.size(); ++i) {
        const MethodEntry &method = record.methods[i];
        QMetaMethodBuilder made = method.kind == MethodEntry::Signal
                                      ? builder.addSignal(signature(method))
                                      : builder.addSlot(signature(method));
        if (method.result) made.setReturnType(method.result->typeName);
        QList<QByteArray> names;
        for (const QByteArray &name : method.parameterNames)
            names.append(name);
        made.setParameterNames(names);
    }
    for (size_t i = firstProperty; i < record.properties.size(); ++i) {
        const PropertyEntry &property = record.properties[i];
        // The builder takes notify as a local method index, so the inherited count is subtracted:
        // in the example above, 7 - 5 gives 2.
        const int notify = property.notify >= 0 ? property.notify - int(firstMethod) : -1;
        QMetaPropertyBuilder made = builder.addProperty(property.name, property.type.typeName, notify);
        made.setReadable(true);
        // A property is writable unless it is read-only, constant or a list. A list is changed
        // through its QQmlListProperty instead of by assignment.
        made.setWritable(!property.readOnly && !property.constant &&
                         property.type.kind != DeclaredType::List);
        made.setScriptable(true);
        made.setStored(true);
        made.setDesignable(true);
        made.setConstant(property.constant);
        made.setFinal(false);
    }
    // The relocatable data is kept in the record because the meta-object points into it.
    // fromRelocatableData fills in place the QMetaObject allocated in recordOf, whose address the
    // pointer meta-type already holds.
    record.metaData = builder.toRelocatableData();
    QMetaObjectBuilder::fromRelocatableData(record.meta, super, record.metaData);
    // Each own method records the meta-object level it was built into and its index within that
    // level.
    for (size_t i = firstMethod; i < record.methods.size(); ++i) {
        MethodEntry &method = record.methods[i];
        method.level = record.meta;
        method.local = int(i - firstMethod);
    }
}

// The Python base whose record this class's builds on: the first declared class after it in
// its method resolution order.
py::handle declaredBase(py::handle cls, const std::string &name) {
    const py::tuple mro = cls.attr("__mro__");
    py::handle found;
    // Index 0 is the class itself, so the search starts at 1 and keeps the nearest declared class
    // in the MRO.
    for (size_t i = 1; i < mro.size(); ++i) {
        if (isDeclaredClass(mro[i])) {
            found = mro[i];
            break;
        }
    }
    const py::tuple bases = cls.attr("__bases__");
    int declaredBases = 0;
    for (const py::handle base : bases)
        declaredBases += isDeclaredClass(base);
    // At most one direct base may be a declared class; mixins that are plain classes are allowed.
    if (declaredBases > 1)
        refuse(name, "a class for QML derives from one class of oxa_.Object, oxa_.Item or "
                     "oxa_.PaintedItem (or of their subclasses) only");
    return found;
}

} // namespace

const QMetaObject *TypeRecord::qtMeta() const {
    switch (base) {
    case BaseKind::Object:
        return &QObject::staticMetaObject;
    case BaseKind::Item:
        return &QQuickItem::staticMetaObject;
    case BaseKind::PaintedItem:
        return &QQuickPaintedItem::staticMetaObject;
    }
    // The switch covers every named kind; the fallback after it only answers for a value outside
    // them.
    return &QObject::staticMetaObject;
}

// This is the size QML must allocate for an instance of the record's kind, or 0 for an unknown
// kind.
size_t TypeRecord::objectSize() const {
    switch (base) {
    case BaseKind::Object:
        return sizeof(Instance<QObject>);
    case BaseKind::Item:
        return sizeof(Instance<QQuickItem>);
    case BaseKind::PaintedItem:
        return sizeof(Instance<QQuickPaintedItem>);
    }
    return 0;
}

// The instance is built in memory QML supplies. InstanceOf's operator delete later frees that
// memory whole, without a size.
QObject *TypeRecord::constructAt(void *memory) const {
    switch (base) {
    case BaseKind::Object:
        return new (memory) Instance<QObject>(*this);
    case BaseKind::Item:
        return new (memory) Instance<QQuickItem>(*this);
    case BaseKind::PaintedItem:
        return new (memory) Instance<QQuickPaintedItem>(*this);
    }
    return nullptr;
}

QObject *TypeRecord::construct() const {
    switch (base) {
    case BaseKind::Object:
        return new Instance<QObject>(*this);
    case BaseKind::Item:
        return new Instance<QQuickItem>(*this);
    case BaseKind::PaintedItem:
        return new Instance<QQuickPaintedItem>(*this);
    }
    return nullptr;
}

std::string TypeRecord::describe() const {
    std::string text = "<class for QML " + pythonName + " (" + className.toStdString() + ", a " +
                       qtMeta()->className();
    if (parent) text += " through " + parent->pythonName;
    text += ")";
    for (const PropertyEntry &property : properties) {
        text += "\n  property " + property.type.pythonName + " " + property.name.toStdString();
        if (property.readOnly) text += " (read-only)";
        if (property.constant) text += " (constant)";
    }
    for (const MethodEntry &method : methods) {
        // Generated change signals carry no declaration and are left out of the description.
        if (method.kind == MethodEntry::Signal && !method.declaration) continue; // change signals
        text += method.kind == MethodEntry::Signal ? "\n  signal " : "\n  method ";
        text += method.name.toStdString() + "(";
        for (size_t i = 0; i < method.parameters.size(); ++i) {
            if (i) text += ", ";
            text += method.parameterNames[i].toStdString() + ": " + method.parameters[i].pythonName;
        }
        text += ")";
        if (method.result) text += " -> " + method.result->pythonName;
    }
    return text + ">";
}

void setBaseClass(BaseKind kind, py::handle cls) {
    baseClasses[int(kind)] = cls;
}

py::handle baseClass(BaseKind kind) {
    return baseClasses[int(kind)];
}

bool isDeclaredClass(py::handle cls) {
    if (!PyType_Check(cls.ptr())) return false;
    auto *type = reinterpret_cast<PyTypeObject *>(cls.ptr());
    for (py::handle base : baseClasses) {
        // This is true for the three base classes themselves as well as their subclasses.
        if (base && PyType_IsSubtype(type, reinterpret_cast<PyTypeObject *>(base.ptr()))) return true;
    }
    return false;
}

const TypeRecord *findRecord(py::handle cls) {
    const auto found = records().find(cls.ptr());
    return found == records().end() ? nullptr : found->second.get();
}

const std::vector<const TypeRecord *> &allRecords() {
    return recordOrder();
}

const TypeRecord &recordOf(py::handle cls) {
    if (const TypeRecord *found = findRecord(cls)) return *found;
    if (!PyType_Check(cls.ptr())) throw py::type_error("expected a class, got " + std::string(py::repr(cls)));
    const std::string name = qualifiedName(cls);
    if (!isDeclaredClass(cls))
        throw py::type_error(name + ": a class for QML derives from oxa_.Object, oxa_.Item or oxa_.PaintedItem");

    std::unique_ptr<TypeRecord> made(new TypeRecord);
    TypeRecord &record = *made;
    record.cls = py::reinterpret_borrow<py::object>(cls);
    record.pythonName = name;
    // Every kind is tested, and the last one whose base class cls derives from is kept.
    for (int kind = 0; kind < 3; ++kind) {
        if (PyType_IsSubtype(reinterpret_cast<PyTypeObject *>(cls.ptr()),
                             reinterpret_cast<PyTypeObject *>(baseClasses[kind].ptr())))
            record.base = BaseKind(kind);
    }
    // A base class itself gets a record with no members and no parent.
    const bool isBase = cls.is(baseClasses[int(record.base)]);
    if (!isBase) {
        const py::handle base = declaredBase(cls, name);
        // Making the parent's record here recurses, so the whole chain of records is finished from
        // the root down before this one collects its members.
        if (!base.is(baseClasses[int(record.base)])) record.parent = &recordOf(base);
    }
    if (record.parent) {
        // Copies of the parent's members come first; firstMethod and firstProperty mark where the
        // class's own members begin.
        record.properties = record.parent->properties;
        record.methods = record.parent->methods;
        record.storedCount = record.parent->storedCount;
        record.listCount = record.parent->listCount;
        record.propertyIndex = record.parent->propertyIndex;
        record.signalIndex = record.parent->signalIndex;
    }
    const size_t firstMethod = record.methods.size();
    const size_t firstProperty = record.properties.size();

    // The meta-object's place and the meta-types that name the class come first: the members
    // may name the class itself, or classes that name it.
    record.className = uniqueClassName(py::str(cls.attr("__name__")));
    // The meta-object is allocated empty so that its address can go into the pointer meta-type
    // now; buildMetaObject fills it later.
    record.meta = new QMetaObject{};
    record.pointerType = QMetaType::registerNormalizedType(
        record.className + '*', &destructPointer, &constructPointer, int(sizeof(void *)),
        QMetaType::MovableType | QMetaType::PointerToQObject, record.meta);
    record.listType = QMetaType::registerNormalizedType(
        "QQmlListProperty<" + record.className + '>', &destructList, &constructList,
        int(sizeof(ListProperty)),
        QMetaType::MovableType | QMetaType::NeedsConstruction | QMetaType::NeedsDestruction, nullptr);
    // The record enters the map before its members are collected, so a member whose type names
    // this class finds the record instead of making it again.
    records()[cls.ptr()] = std::move(made);
    try {
        if (!isBase) collectMembers(record);
    } catch (...) {
        records().erase(cls.ptr()); // the meta-types stay (Qt cannot forget them), unused
        throw;
    }
    // These hook flags come from an MRO lookup, so a hook inherited from a parent class counts
    // too. paint only counts for a painted item.
    record.hasPaint = record.base == BaseKind::PaintedItem && hasAttribute(cls, "paint");
    record.hasComponentComplete = hasAttribute(cls, "component_complete");
    record.hasSetTarget = hasAttribute(cls, "set_target");
    record.hasDestroyHook = hasAttribute(cls, "about_to_be_destroyed");
    buildMetaObject(record, firstMethod, firstProperty);
    // A record is listed and registered only once its meta-object is complete.
    recordOrder().push_back(&record);
    registerAnonymousType(record);
    return record;
}

} // namespace oxa
