// The functions that make classes written in Python known to QML (qml_type, qml_singleton),
// declare class infos (class_info), reach attached properties, and describe what a program
// registered (qml_types, qmltypes) for tools.
#include "bind/register.h"

#include "types/instance.h"
#include "types/registration.h"

#include <pybind11/stl.h>

#include <QSet>

#include <optional>
#include <sstream>
#include <string>

namespace oxa {

namespace {

// A given name wins; otherwise the class's __name__, so class Gauge registers as "Gauge".
std::string elementName(py::handle cls, const std::optional<std::string> &name) {
    return name ? *name : std::string(py::str(cls.attr("__name__")));
}

// Properties come first, then methods, each in the record's order.
py::list membersOf(const TypeRecord &record) {
    py::list members;
    for (const PropertyEntry &property : record.properties) {
        py::dict member;
        member["kind"] = "property";
        member["name"] = property.name.toStdString();
        member["type"] = property.type.pythonName;
        member["read_only"] = property.readOnly;
        member["constant"] = property.constant;
        members.append(member);
    }
    for (const MethodEntry &method : record.methods) {
        // A signal without a declaration is skipped; every other signal, slot and method is
        // listed.
        if (method.kind == MethodEntry::Signal && !method.declaration) continue;
        py::dict member;
        member["kind"] = method.kind == MethodEntry::Signal ? "signal" : "method";
        member["name"] = method.name.toStdString();
        py::list parameters;
        // parameterNames is read at the same index as parameters, so it must hold at least as many
        // names.
        for (size_t i = 0; i < method.parameters.size(); ++i)
            parameters.append(py::make_tuple(method.parameterNames[i].toStdString(),
                                             method.parameters[i].pythonName));
        member["parameters"] = parameters;
        // Only slots get a "result" key: the result type's Python name, or None when there is
        // none.
        if (method.kind == MethodEntry::Slot)
            member["result"] = method.result ? py::object(py::str(method.result->pythonName)) : py::none();
        members.append(member);
    }
    return members;
}

// Every listed kind returns inside the switch; the return after it gives "type" for any other
// value.
const char *kindName(Registration::Kind kind) {
    switch (kind) {
    case Registration::Creatable:
        return "type";
    case Registration::Uncreatable:
        return "uncreatable";
    case Registration::Singleton:
        return "singleton";
    }
    return "type";
}

// A type as the .qmltypes files of Qt's tools name it.
std::string toolingType(const DeclaredType &type, bool &pointer, bool &list) {
    // Both out flags are set on every call, so a caller must read them right after the call that
    // set them.
    pointer = type.kind == DeclaredType::Object || type.kind == DeclaredType::List;
    list = type.kind == DeclaredType::List;
    if (type.kind == DeclaredType::List) {
        // A list of a Python class is named by that record's class name; otherwise by the
        // element's metatype name with its last character dropped, as "QObject*" becomes
        // "QObject".
        if (type.record) return type.record->className.toStdString();
        return QByteArray(QMetaType::typeName(type.elementType)).chopped(1).toStdString();
    }
    // An object type also loses its last character: the typeName "QObject*" gives "QObject".
    if (type.kind == DeclaredType::Object) return type.typeName.chopped(1).toStdString();
    return type.typeName.toStdString();
}

// Entries before firstProperty and firstMethod are skipped; qmltypes passes the parent record's
// sizes, so only entries past the parent's come out.
void writeMembers(std::ostringstream &out, const TypeRecord &record, size_t firstProperty,
                  size_t firstMethod) {
    bool pointer = false, list = false;
    for (size_t i = firstProperty; i < record.properties.size(); ++i) {
        const PropertyEntry &property = record.properties[i];
        const std::string type = toolingType(property.type, pointer, list);
        out << "        Property { name: \"" << property.name.toStdString() << "\"; type: \""
            << type << "\"";
        if (pointer) out << "; isPointer: true";
        if (list) out << "; isList: true";
        // A list property is always written read-only, as are read-only and constant ones.
        if (property.readOnly || property.constant || list) out << "; isReadonly: true";
        out << " }\n";
    }
    for (size_t i = firstMethod; i < record.methods.size(); ++i) {
        const MethodEntry &method = record.methods[i];
        out << "        " << (method.kind == MethodEntry::Signal ? "Signal" : "Method")
            << " {\n            name: \"" << method.name.toStdString() << "\"\n";
        // The result's flags are overwritten by the parameter calls below; a parameter is marked
        // only as a pointer, never as a list.
        if (method.result) out << "            type: \"" << toolingType(*method.result, pointer, list) << "\"\n";
        for (size_t p = 0; p < method.parameters.size(); ++p) {
            const std::string type = toolingType(method.parameters[p], pointer, list);
            out << "            Parameter { name: \"" << method.parameterNames[p].toStdString()
                << "\"; type: \"" << type << "\"" << (pointer ? "; isPointer: true" : "") << " }\n";
        }
        out << "        }\n";
    }
}

// The records a module's description needs: those it exports, and the classes they name (their
// bases, attached classes, and the classes of their properties and parameters), which Qt's
// tools would not know otherwise.
QSet<const TypeRecord *> recordsOfModule(const std::string &uri) {
    // wanted is the visited set and pending the work stack; want ignores null and already-seen
    // records, so each record is pushed once and cycles of references end.
    QSet<const TypeRecord *> wanted;
    std::vector<const TypeRecord *> pending;
    auto want = [&](const TypeRecord *record) {
        if (record && !wanted.contains(record)) {
            wanted.insert(record);
            pending.push_back(record);
        }
    };
    for (const Registration &registration : registrations()) {
        if (registration.uri != uri) continue;
        want(registration.record);
        want(registration.attached);
    }
    // Depth-first: each record popped brings in its parent, the records of its property types, and
    // those of its method parameters and results.
    while (!pending.empty()) {
        const TypeRecord *record = pending.back();
        pending.pop_back();
        want(record->parent);
        for (const PropertyEntry &property : record->properties)
            want(property.type.record);
        for (const MethodEntry &method : record->methods) {
            for (const DeclaredType &parameter : method.parameters)
                want(parameter.record);
            if (method.result) want(method.result->record);
        }
    }
    return wanted;
}

std::string qmltypes(const std::optional<std::string> &uri) {
    // Without a uri the set stays empty and is never consulted, since the filter below only runs
    // when a uri is given.
    const QSet<const TypeRecord *> ofModule = uri ? recordsOfModule(*uri) : QSet<const TypeRecord *>();
    std::ostringstream out;
    out << "import QtQuick.tooling 1.2\n\n// Written by oxa_.qmltypes(): the classes for QML that "
           "this program registered.\n\nModule {\n    dependencies: [\"QtQuick 2.0\"]\n";
    // Each record gets one Component unless filtered out; its exports are the registrations of
    // that record matching the uri, or all of them without one.
    for (const TypeRecord *record : allRecords()) {
        std::vector<const Registration *> exports;
        for (const Registration &registration : registrations()) {
            if (registration.record == record && (!uri || registration.uri == *uri))
                exports.push_back(&registration);
        }
        // The filter runs after the exports are gathered: a record pulled in only as a dependency
        // gets a Component with no exports block.
        if (uri && !ofModule.contains(record)) continue;
        out << "    Component {\n        name: \"" << record->className.toStdString() << "\"\n";
        // Of the class infos, only DefaultProperty is written.
        for (const auto &[key, value] : record->classInfo) {
            if (key == "DefaultProperty")
                out << "        defaultProperty: \"" << value.toStdString() << "\"\n";
        }
        // The prototype is the parent record's class name, or, for a record without one, the class
        // name of its Qt meta-object.
        out << "        prototype: \""
            << (record->parent ? record->parent->className.toStdString()
                               : std::string(record->qtMeta()->className()))
            << "\"\n";
        if (!exports.empty()) {
            out << "        exports: [";
            // Uri "App", name "Gauge", version 1.0 gives "App/Gauge 1.0".
            for (size_t i = 0; i < exports.size(); ++i) {
                out << (i ? ", " : "") << "\"" << exports[i]->uri << "/" << exports[i]->name << " "
                    << exports[i]->major << "." << exports[i]->minor << "\"";
            }
            // Revisions list a 0 for each export, one per entry.
            out << "]\n        exportMetaObjectRevisions: [";
            for (size_t i = 0; i < exports.size(); ++i)
                out << (i ? ", " : "") << "0";
            out << "]\n";
            // Creatable, singleton and attached flags are taken from the first export only.
            if (exports.front()->kind == Registration::Uncreatable) out << "        isCreatable: false\n";
            if (exports.front()->kind == Registration::Singleton) out << "        isSingleton: true\n";
            if (exports.front()->attached)
                out << "        attachedType: \"" << exports.front()->attached->className.toStdString() << "\"\n";
        }
        // Passing the parent's sizes keeps members the parent's Component already lists from being
        // repeated, given a child record's lists begin with its parent's entries.
        writeMembers(out, *record, record->parent ? record->parent->properties.size() : 0,
                     record->parent ? record->parent->methods.size() : 0);
        out << "    }\n";
    }
    out << "}\n";
    return out.str();
}

} // namespace

void registerQmlTypeFunctions(py::module_ &module) {
    // Registered when the module is set up, so releaseSingletonSources runs at interpreter exit.
    py::module_::import("atexit").attr("register")(py::cpp_function(&releaseSingletonSources));
    module.def(
        "qml_type",
        [](const std::string &uri, int major, int minor, std::optional<std::string> name,
           std::optional<std::string> uncreatable, py::object attached) {
            // qml_type returns a decorator that captures the arguments by value; registration
            // happens when it is applied to a class, and the class is returned unchanged.
            return py::cpp_function([=](py::object cls) {
                const TypeRecord &record = recordOf(cls);
                // attached=None means no attached class, passed on as a null record.
                const TypeRecord *attachedRecord = attached.is_none() ? nullptr : &recordOf(attached);
                // uncreatable="" still makes the type uncreatable, with an empty reason; only None
                // passes a null pointer and leaves it creatable.
                const QString reason = QString::fromStdString(uncreatable.value_or(""));
                registerType(record, uri, major, minor, elementName(cls, name),
                             uncreatable ? &reason : nullptr, attachedRecord);
                return cls;
            });
        },
        py::arg("uri"), py::arg("major"), py::arg("minor") = 0, py::arg("name") = py::none(),
        py::kw_only(), py::arg("uncreatable") = py::none(), py::arg("attached") = py::none(),
        "qml_type(uri, major, minor=0, name=None, *, uncreatable=None, attached=None): a class "
        "decorator that registers the class for `import <uri> <major>.<minor>` in every engine, "
        "as the type name (the class's name unless given). uncreatable: QML may not create it, "
        "and says this reason. attached: the class of its attached properties "
        "(<Name>.<property> on any object).");
    module.def(
        "qml_singleton",
        [](const std::string &uri, int major, int minor, std::optional<std::string> name,
           py::object instance, py::object factory) -> py::object {
            // Given instance or factory, the singleton is registered at once, needs an explicit
            // name, and the object given is returned; given neither, a class decorator is
            // returned.
            if (!instance.is_none() || !factory.is_none()) {
                if (!instance.is_none() && !factory.is_none())
                    throw py::type_error("qml_singleton takes an instance or a factory, not both");
                if (!name) throw py::type_error("qml_singleton needs the name of the singleton");
                // None becomes an empty py::object, and there is no record, since no class is
                // involved.
                registerSingleton(uri, major, minor, *name, instance.is_none() ? py::object() : instance,
                                  factory.is_none() ? py::object() : factory, nullptr);
                return instance.is_none() ? factory : instance;
            }
            // In decorator mode the name defaults to the class's __name__, and the class's record
            // is passed.
            return py::cpp_function([=](py::object cls) {
                registerSingleton(uri, major, minor, elementName(cls, name), py::object(),
                                  py::object(), &recordOf(cls));
                return cls;
            });
        },
        py::arg("uri"), py::arg("major"), py::arg("minor") = 0, py::arg("name") = py::none(),
        py::kw_only(), py::arg("instance") = py::none(), py::arg("factory") = py::none(),
        "qml_singleton(uri, major, minor=0, name=None, *, instance=None, factory=None): a "
        "singleton type. As a class decorator, each engine gets one instance of the class. "
        "Given instance, every engine is shown that object (a Qt object as itself, any other "
        "Python object as context properties show it); given factory, each engine gets what "
        "factory(engine) returns, which the engine then owns.");
    module.def(
        "qml_attached_properties_object",
        [](py::object cls, py::object object, bool create) {
            // cls must have a record; create decides whether a missing object is made or None is
            // returned.
            return attachedPropertiesObject(recordOf(cls), object, create);
        },
        py::arg("cls"), py::arg("object"), py::arg("create") = true,
        "The object that holds the attached properties of cls (registered with attached=) for "
        "object; made if create and there is none yet, else None.");
    module.def(
        "class_info",
        [](const py::kwargs &items) {
            // Every value is turned into a str, so class_info(DefaultProperty="guests") stores
            // "guests".
            py::dict info;
            for (const auto &[key, value] : items)
                info[key] = py::str(value);
            return py::cpp_function([info](py::object cls) {
                // The dict is only stored on the class as __oxa_class_info__ and no existing
                // record is changed, so a class that already has a record is refused.
                if (findRecord(cls))
                    throw py::type_error(std::string(py::str(cls.attr("__qualname__"))) +
                                         ": class_info must come before the class is first used "
                                         "(put it below qml_type)");
                cls.attr("__oxa_class_info__") = info;
                return cls;
            });
        },
        "class_info(**items): a class decorator adding Qt class infos to a class for QML, as "
        "DefaultProperty=\"guests\" (the property that takes the objects written inside the "
        "element).");
    module.def(
        "qml_types",
        [] {
            // One dict per registration, in registration order; a singleton given an instance or
            // factory has no record, so its cls is None and its members list is empty.
            py::list result;
            for (const Registration &registration : registrations()) {
                py::dict entry;
                entry["uri"] = registration.uri;
                entry["version"] = py::make_tuple(registration.major, registration.minor);
                entry["name"] = registration.name;
                entry["kind"] = kindName(registration.kind);
                entry["cls"] = registration.record ? registration.record->cls : py::none();
                entry["attached"] = registration.attached ? registration.attached->cls : py::none();
                // "reason" appears only for uncreatable registrations.
                if (registration.kind == Registration::Uncreatable) entry["reason"] = registration.reason;
                entry["members"] = registration.record ? membersOf(*registration.record) : py::list();
                result.append(entry);
            }
            return result;
        },
        "Every registration so far: dicts of uri, version, name, kind (\"type\", "
        "\"uncreatable\", \"singleton\"), cls, attached and members (each a dict of kind, name "
        "and type or parameters).");
    // Without uri every registered record is described; with one, the module's records and the
    // classes they name.
    module.def("qmltypes", &qmltypes, py::arg("uri") = py::none(),
               "The classes for QML registered so far (those of one module if uri is given), as "
               "a .qmltypes description that Qt's tools (qmllint, Qt Creator) read.");
    // The text comes from the record's describe(); a class without a record fails in recordOf.
    module.def(
        "describe_qml_class",
        [](py::object cls) { return recordOf(cls).describe(); }, py::arg("cls"),
        "A short description of a class for QML: its Qt base and its members with their types.");
}

} // namespace oxa
