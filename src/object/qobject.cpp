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
#include "runtime/errors.h"
#include "runtime/gil.h"

#include <QMetaMethod>
#include <QQmlProperty>

#include <cstring>
#include <vector>

namespace oxa {

namespace {

py::list findChildren(ObjectRef &self, const QString &name, bool recursive) {
    const auto children = self.get()->findChildren<QObject *>(
        name, recursive ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly);
    py::list result;
    for (QObject *child : children)
        result.append(wrapObject(child));
    return result;
}

bool setProperty(ObjectRef &self, const char *name, const QVariant &value) {
    QObject *object = self.get();
    PythonCall call;
    bool written;
    {
        GilRelease unlocked;
        written = object->setProperty(name, value);
    }
    call.raiseCarried();
    return written;
}

} // namespace

void registerQObject(py::module_ &module) {
    py::class_<ObjectRef> cls(module, "QObject");
    registerWrapperClass<QObject, ObjectRef>(cls);
    defineOwningInit<ObjectRef>(cls, [] { return new QObject; });
    cls.def("meta_object", [](ObjectRef &self) { return wrapMetaObject(self.get()->metaObject()); })
        .def_property(
            "parent", [](ObjectRef &self) { return wrapObject(self.get()->parent()); },
            [](ObjectRef &self, ObjectRef *parent) {
                self.get()->setParent(parent ? parent->get() : nullptr);
            })
        .def("property",
             [](ObjectRef &self, const char *name) { return self.get()->property(name); })
        .def("set_property", &setProperty)
        .def("find_children", &findChildren)
        .def("__getattr__",
             [](py::handle self, const py::str &name) { return getObjectAttribute(self, name); })
        .def("__setattr__", [](py::handle self, const py::str &name, py::handle value) {
            setObjectAttribute(self, name, value);
        });
    // Defining __getattr__ and __setattr__ made Python install its own slots for them.
    useFastAttributes(reinterpret_cast<PyTypeObject *>(cls.ptr()));
}

void registerMethodAndSignalClasses(py::module_ &types) {
    registerMethodClass(types);
    py::class_<Signal>(types, "Signal")
        .def("__call__", &Signal::call)
        .def("connect", &Signal::connect)
        .def("disconnect", &Signal::disconnect)
        .def("disconnect", &Signal::disconnectAll);
    py::class_<SignalConnection>(types, "SignalConnection")
        .def("disconnect", &SignalConnection::disconnect);
}

} // namespace oxa
