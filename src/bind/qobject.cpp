// "QObject": the Python face of any Qt object. Fixed members, and attribute access that finds,
// by name and at the time of the call, a property, a named child, the methods or a signal.
#include "bind/register.h"
#include "convert/casters.h"
#include "convert/variant.h"
#include "object/attributes.h"
#include "object/describe.h"
#include "object/keep_alive.h"
#include "object/metaobject.h"
#include "object/wrap.h"
#include "runtime/boundary.h"
#include "types/instance.h"

#include <pybind11/stl.h>

#include <optional>
#include <string>

namespace oxa {

namespace {

// Qt matches name against each candidate's objectName, and recursive chooses between searching the
// whole subtree and only the direct children. Each match is wrapped with wrapObject in the order
// Qt returns them.
py::list findChildren(ObjectRef &self, const QString &name, bool recursive) {
    const auto children = self.get()->findChildren<QObject *>(
        name, recursive ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly);
    py::list result;
    for (QObject *child : children)
        result.append(wrapObject(child));
    return result;
}

// The read runs inside call.run on the QtCall built from self. A name that is no property yields
// an invalid QVariant from QObject::property, which goes to fromVariant like any other result.
py::object property(ObjectRef &self, const char *name) {
    QtCall call(self);
    return fromVariant(call.run([&] { return call.object()->property(name); }));
}

// Qt returns true only when name is a declared property that accepted the value. An undeclared
// name is stored as a dynamic property and still returns false. keepHandedObjects runs only after
// a true result, so a refused value's objects are never tied to the property name.
bool setProperty(ObjectRef &self, const char *name, const QVariant &value) {
    QtCall call(self);
    const bool written = call.run([&] { return call.object()->setProperty(name, value); });
    if (written) keepHandedObjects(call.object(), QString::fromUtf8(name), value);
    return written;
}

// A null QString matches every objectName, so the search takes the whole subtree and only
// className narrows it.
py::list findAllChildren(ObjectRef &self, const std::optional<std::string> &className) {
    const auto children =
        self.get()->findChildren<QObject *>(QString(), Qt::FindChildrenRecursively);
    py::list result;
    for (QObject *child : children) {
        // QObject::inherits checks className against the child's class and each superclass, so
        // subclasses of the named class pass too. A name no class has leaves the list empty.
        if (className && !child->inherits(className->c_str())) continue;
        result.append(wrapObject(child));
    }
    return result;
}

} // namespace

void registerQObject(py::module_ &module) {
    py::class_<ObjectRef> cls(module, "QObject");
    registerWrapperClass<QObject, ObjectRef>(cls);
    defineOwningInit<ObjectRef>(
        cls, [] { return new QObject; }, py::doc("A new QObject without parent, owned by Python."));
    cls.def(
           "meta_object", [](ObjectRef &self) { return wrapMetaObject(self.get()->metaObject()); },
           "The QMetaObject of the object's run-time class.")
        .def_property(
            "parent", [](ObjectRef &self) { return wrapObject(self.get()->parent()); },
            [](ObjectRef &self, ObjectRef *parent) {
                QObject *object = self.get();
                object->setParent(parent ? parent->get() : nullptr);
                // An instance of a class for QML lives on with its Python object.
                InstanceCore *core = InstanceCore::of(object);
                // Ownership moves only when a real parent is set on an object that has an
                // InstanceCore. The ObjectRef lets go, and holdPython keeps the Python object
                // alive with the Qt one. Assigning None later undoes neither step.
                if (parent && core) {
                    self.release();
                    core->holdPython();
                }
            },
            "The parent object (None for none); assigning None removes the parent.")
        .def("property", &property, py::arg("name"),
             "The value of the Qt property called name (None when there is none).")
        .def("set_property", &setProperty, py::arg("name"), py::arg("value"),
             "Writes the Qt property called name; False when Qt refused the value.")
        .def("find_children", &findChildren, py::arg("name"), py::arg("recursive"),
             "The children whose objectName is name (children of children too if recursive).")
        .def(
            "__getattr__",
            [](py::handle self, const py::str &name) { return getObjectAttribute(self, name); },
            py::arg("name"), "The property, named child, methods or signal called name.")
        .def(
            "__setattr__",
            [](py::handle self, const py::str &name, py::handle value) {
                setAttribute(self, name, value);
            },
            py::arg("name"), py::arg("value"), "Writes the property called name.");
    // A class_name of None becomes an empty optional, so no inherits filter is applied.
    cls.def("find_all_children", &findAllChildren, py::arg("class_name") = py::none(),
               "find_all_children(class_name=None): every descendant, depth first, whatever its "
               "name; only those inheriting the named Qt class (\"QQuickText\") if given.");
    cls.def("__dir__", [](py::handle self) { return objectDir(self); },
            "The class's members and the object's properties, methods, signals and named "
            "descendants (what attribute access finds), for completion.");

    // Defining __getattr__ and __setattr__ made Python install its own slots for them, here
    // and in every class Python code derives: the slots are put back.
    useFastAttributes(reinterpret_cast<PyTypeObject *>(cls.ptr()));
    // PyClassMethod_New returns a new reference, which reinterpret_steal takes over without adding
    // another. The classmethod then runs for every Python class derived, directly or not, from
    // QObject.
    cls.attr("__init_subclass__") = py::reinterpret_steal<py::object>(PyClassMethod_New(py::cpp_function(
        [base = cls.ptr()](const py::type &subclass, const py::kwargs &options) {
            // QObject's fast slots are copied in before the chained call, even for a subclass of a
            // Python subclass.
            inheritFastAttributes(reinterpret_cast<PyTypeObject *>(subclass.ptr()),
                                  reinterpret_cast<PyTypeObject *>(base));
            // super(QObject, subclass) continues the lookup past QObject in the subclass's MRO.
            // This passes the keyword options on, instead of finding this same classmethod again.
            py::module_::import("builtins")
                .attr("super")(py::handle(base), subclass)
                .attr("__init_subclass__")(**options);
        },
        py::arg("cls"), "Keeps a subclass's attribute access as fast as its base's.").ptr()));
}

} // namespace oxa
