// The Python class "QObject": fixed members, and attribute access that finds, by name and
// at the time of the call, a property, a named child, the methods or a signal.
#include "convert/casters.h"
#include "convert/strings.h"
#include "convert/variant.h"
#include "object/attributes.h"
#include "object/metaobject.h"
#include "object/method.h"
#include "object/register.h"
#include "object/signal.h"
#include "object/wrap.h"
#include "object/keep_alive.h"
#include "runtime/boundary.h"
#include "runtime/errors.h"

#include <QMetaMethod>
#include <QQmlProperty>

#include <cstring>
#include <vector>

namespace oxa {

namespace {

// Asks Qt for the children whose objectName equals name; recursive chooses FindChildrenRecursively
// over FindDirectChildrenOnly, and each child found is wrapped with wrapObject in the order Qt
// returns them.
py::list findChildren(ObjectRef &self, const QString &name, bool recursive) {
    const auto children = self.get()->findChildren<QObject *>(
        name, recursive ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly);
    py::list result;
    for (QObject *child : children)
        result.append(wrapObject(child));
    return result;
}

py::object property(ObjectRef &self, const char *name) {
    QtCall call(self);
    // The read runs inside QtCall::run, and the QVariant it returns is turned into a Python value
    // by fromVariant.
    return fromVariant(call.run([&] { return call.object()->property(name); }));
}

bool setProperty(ObjectRef &self, const char *name, const QVariant &value) {
    QtCall call(self);
    // QObject::setProperty returns false for a name that is not a declared property: Qt then adds
    // a dynamic property instead.
    const bool written = call.run([&] { return call.object()->setProperty(name, value); });
    // Only a write Qt accepted reaches keepHandedObjects, with the name converted from UTF-8.
    if (written) keepHandedObjects(call.object(), QString::fromUtf8(name), value);
    return written;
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
                // A Python None arrives as a null ObjectRef pointer, so setParent(nullptr)
                // detaches the object from its parent.
                self.get()->setParent(parent ? parent->get() : nullptr);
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
                // Every attribute assignment on a QObject wrapper goes through setAttribute, never
                // through the instance dictionary.
                setAttribute(self, name, value);
            },
            py::arg("name"), py::arg("value"), "Writes the property called name.");
    // Defining __getattr__ and __setattr__ made Python install its own slots for them.
    useFastAttributes(reinterpret_cast<PyTypeObject *>(cls.ptr()));
}

namespace {

// A Signal holds its sender's wrapper, which may lead back to it (a Signal kept in an
// attribute of an instance of a Python subclass): the garbage collector sees the link.
Signal *signalOf(PyObject *self) {
    auto *instance = reinterpret_cast<py::detail::instance *>(self);
    // Only an instance with the simple layout and a constructed holder keeps the Signal pointer in
    // simple_value_holder[0]; any other gives null, so traverse and clear skip the instance.
    if (!instance->simple_layout || !instance->simple_holder_constructed) return nullptr;
    return static_cast<Signal *>(instance->simple_value_holder[0]);
}

void collectSignals(PyHeapTypeObject *heapType) {
    PyTypeObject *type = &heapType->ht_type;
    // The flag is set while pybind11 builds the type (custom_type_setup), so every Signal instance
    // is tracked by the collector.
    type->tp_flags |= Py_TPFLAGS_HAVE_GC;
    type->tp_traverse = [](PyObject *self, visitproc visit, void *arg) {
        // A heap type's instances must visit their type for the collector to account for it.
        Py_VISIT(Py_TYPE(self));
        // Reporting the owner wrapper lets the collector find a cycle such as Signal → wrapper →
        // subclass attribute → Signal.
        if (Signal *signal = signalOf(self)) Py_VISIT(signal->owner().ptr());
        return 0;
    };
    type->tp_clear = [](PyObject *self) {
        // Clearing drops the owner, which breaks the cycle; any later use of ref() then raises
        // "the Signal's object was collected".
        if (Signal *signal = signalOf(self)) signal->owner() = py::object();
        return 0;
    };
}

} // namespace

void registerMethodAndSignalClasses(py::module_ &types) {
    registerMethodClass(types);
    // The two "disconnect" overloads are tried in order: a call with one argument matches
    // disconnect(callable), a call with none matches disconnectAll.
    py::class_<Signal>(types, "Signal", py::custom_type_setup(&collectSignals))
        .def("__call__", &Signal::call, "Emits the signal with the arguments.")
        .def("connect", &Signal::connect, py::arg("callable"),
             "Calls callable with the signal's arguments on every emission; from any thread.")
        .def("disconnect", &Signal::disconnect, py::arg("callable"),
             "Ends the sender's connections (of any signal) to callable; False if none.")
        .def("disconnect", &Signal::disconnectAll,
             "Ends every connection of the sender and returns how many were Python's.");
    py::class_<SignalConnection>(types, "SignalConnection")
        .def("disconnect", &SignalConnection::disconnect, "Ends this one connection.");
}

} // namespace oxa
