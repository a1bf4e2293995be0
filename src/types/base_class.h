// What the three base classes of classes for QML (oxa_.Object, oxa_.Item, oxa_.PaintedItem)
// share: their wrapper type and their __init__.
#pragma once

#include "app/window.h"
#include "object/wrap.h"
#include "types/instance.h"

#include <pybind11/eval.h>

#include <QQuickItem>

#include <string>

namespace oxa {

// The wrapper of an instance: when it goes while owning the Qt object, the instance no longer
// points at it.
template <typename Qt, typename BaseRef> struct InstanceRef : RefOf<Qt, BaseRef> {
    using RefOf<Qt, BaseRef>::RefOf;
    ~InstanceRef() override {
        if (InstanceCore *core = InstanceCore::of(this->peek())) core->detachPython();
    }
};

// The metaclass of the three base classes and so of every class for QML: the binding
// library's own, whose repr of a class with a record describes its members.
inline py::object classForQml() {
    static const py::object made = [] {
        py::dict scope;
        scope["base"] = py::handle(reinterpret_cast<PyObject *>(py::detail::get_internals().default_metaclass));
        scope["describe"] = py::cpp_function([](py::handle cls) -> py::object {
            // The module's own three, and classes not made known to Qt yet, as any class.
            const bool own = std::string(py::str(py::getattr(cls, "__module__", py::str("")))) == "oxa_";
            const TypeRecord *record = own ? nullptr : findRecord(cls);
            if (record) return py::str(record->describe());
            return py::reinterpret_steal<py::object>(PyType_Type.tp_repr(cls.ptr()));
        });
        py::exec(R"(
class ClassForQml(base):
    "The metaclass of classes for QML: the repr of a class describes its members."
    __module__ = "oxa_"
    def __repr__(cls):
        return describe(cls)
)",
                 scope);
        return py::object(scope["ClassForQml"]);
    }();
    return made;
}

// __init__(parent=None): takes the instance QML is making, or makes one for the class of
// self (its record made on first use); owned by Python unless given a parent.
template <typename Ref, typename Class> void defineInstanceInit(Class &cls, BaseKind kind) {
    cls.def(
        "__init__",
        [kind](py::detail::value_and_holder &holder, py::object parent) {
            auto *self = reinterpret_cast<PyObject *>(holder.inst);
            InstanceCore *core = takeInstanceInTheMaking(Py_TYPE(self));
            bool owned = false;
            if (!core) {
                if (kind != BaseKind::Object) requireGuiApplication(Ref::pythonName);
                const TypeRecord &record =
                    recordOf(py::handle(reinterpret_cast<PyObject *>(Py_TYPE(self))));
                QObject *parentObject = parent.is_none() ? nullptr : unwrapObject(parent);
                auto *parentItem = qobject_cast<QQuickItem *>(parentObject);
                if (kind != BaseKind::Object && parentObject && !parentItem)
                    throw py::type_error("the parent of an item is an item");
                QObject *object = record.construct();
                core = InstanceCore::of(object);
                if (parentObject) object->setParent(parentObject);
                if (parentItem && kind != BaseKind::Object)
                    static_cast<QQuickItem *>(object)->setParentItem(parentItem);
                owned = !parentObject;
            }
            auto *ref = new Ref(core->object(), owned, core->record().pythonName.c_str());
            holder.value_ptr() = ref;
            detail::adoptWrapper(self, ref);
            core->attachPython(self, !owned);
        },
        py::arg("parent") = py::none(), py::detail::is_new_style_constructor(),
        "A new instance of the class, owned by Python (by parent, if given). QML makes its "
        "instances by calling the class with no arguments.");
    cls.def(
        "__del__",
        [](py::handle self) {
            // The last reference to an object that owns its Qt object goes, and the Qt object
            // with it: the hook runs now, while the Python object is whole.
            auto *instance = reinterpret_cast<py::detail::instance *>(self.ptr());
            if (!instance->get_value_and_holder().holder_constructed())
                return; // its __init__ did not run to the end: there is no wrapper yet
            const ObjectRef &ref = refOf(self);
            InstanceCore *core = ref.owned() ? InstanceCore::of(ref.peek()) : nullptr;
            if (core && core->python() == self.ptr()) core->runDestroyHook();
        },
        "Runs about_to_be_destroyed() when Python deletes the Qt object with its owner.");
}

} // namespace oxa
