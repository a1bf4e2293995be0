// "Property": a typed property of a class for QML, declared in its body. QML reads, writes and
// binds it; Python reads and writes it as an attribute; its change signal is made and emitted
// for it. With a getter (used as a decorator) it is computed, and written by its setter.
#include "bind/register.h"

#include <pybind11/stl.h>
#include "types/declarations.h"
#include "types/instance.h"
#include "runtime/errors.h"

#include <optional>
#include <string>

namespace oxa {

namespace {

// Looks the declaration up in the instance's type record; a negative index means that record has
// no such property, and the error names the property and the record's class.
int propertyIndex(const InstanceCore &core, py::handle declaration) {
    const int index = core.record().propertyOf(declaration);
    if (index < 0) {
        const auto &property = declaration.cast<const PropertyDeclaration &>();
        throw py::attribute_error("property '" + property.name + "' is not one of " +
                                  core.record().pythonName +
                                  "'s (was it added after the class was first used?)");
    }
    return index;
}

// __get__ and __set__ as the type's own slots: Python calls them for every read and write of
// the property, without going through a call of the Python methods of those names.
PyObject *getSlot(PyObject *self, PyObject *instance, PyObject *) {
    // Read on the class rather than an instance (no instance, or None), the slot returns the
    // declaration itself as a new reference.
    if (!instance || instance == Py_None) return Py_NewRef(self);
    // A C slot must not let C++ exceptions escape, so every exception becomes a Python error and
    // the slot returns nullptr, as tp_descr_get requires on failure.
    try {
        const ObjectRef *ref = nullptr;
        InstanceCore &core = instanceOf(instance, ref);
        // release() hands the reference owned by the read result to the caller, since the slot
        // must return a new reference.
        return core.read(propertyIndex(core, self)).release().ptr();
    } catch (...) {
        setErrorFromException();
        return nullptr;
    }
}

int setSlot(PyObject *self, PyObject *instance, PyObject *value) {
    try {
        // Python calls tp_descr_set with a null value for del, so deletion is refused here with an
        // AttributeError.
        if (!value) {
            const auto &property = py::handle(self).cast<const PropertyDeclaration &>();
            throw py::attribute_error("cannot delete property '" + property.name + "'");
        }
        const ObjectRef *ref = nullptr;
        // instanceOf fills ref, which write then needs along with the core.
        InstanceCore &core = instanceOf(instance, ref, true); // workers' writes are posted
        core.write(*ref, propertyIndex(core, self), value);
        // 0 reports success; -1 below reports failure with the Python error already set.
        return 0;
    } catch (...) {
        setErrorFromException();
        return -1;
    }
}

} // namespace

void registerProperty(py::module_ &module) {
    py::class_<PropertyDeclaration> cls(module, "Property");
    cls
        .def(py::init([](py::object type, py::object initial, bool readOnly, bool constant,
                         std::optional<std::string> notify, std::optional<std::string> doc) {
                 // A default of None leaves initial unset, so repr omits it and the docstring's
                 // "type's empty value" applies.
                 PropertyDeclaration declaration;
                 declaration.type = std::move(type);
                 if (!initial.is_none()) declaration.initial = std::move(initial);
                 declaration.readOnly = readOnly;
                 declaration.constant = constant;
                 // notify and doc are only set when given; otherwise they stay empty strings.
                 if (notify) declaration.notify = *notify;
                 if (doc) declaration.doc = *doc;
                 return declaration;
             }),
             py::arg("type"), py::arg("default") = py::none(), py::kw_only(),
             py::arg("read_only") = false, py::arg("constant") = false,
             py::arg("notify") = py::none(), py::arg("doc") = py::none(),
             "Property(type, default=None, *, read_only=False, constant=False, notify=None, "
             "doc=None): a property of the type, starting at default (None: the type's empty "
             "value). QML cannot write a read-only one; a constant one has no change signal. "
             "The change signal is <name>Changed unless notify names a signal of the class.")
        .def(
            "__call__",
            [](py::object self, py::object getter) {
                // Calling the declaration on a function stores it as the getter and returns the
                // same declaration, so the name in the class body is bound to the Property, not to
                // the function.
                auto &declaration = self.cast<PropertyDeclaration &>();
                declaration.getter = std::move(getter);
                // An explicit doc= wins; the getter's __doc__ is used only when doc is still
                // empty, and a getter without a docstring leaves it empty.
                if (declaration.doc.empty()) {
                    const py::object doc = py::getattr(declaration.getter, "__doc__", py::none());
                    if (!doc.is_none()) declaration.doc = py::str(doc);
                }
                return self;
            },
            py::arg("getter"), "Used as a decorator: the property is computed by getter(self).")
        .def(
            "setter",
            [](py::object self, py::object setter) {
                auto &declaration = self.cast<PropertyDeclaration &>();
                // The setter needs a getter already stored, so the order is the Property
                // decorating the getter first, then @name.setter.
                if (!declaration.getter)
                    throw py::type_error("a property with a setter is computed: give it a getter first");
                // Returning self lets @name.setter rebind the class attribute to the same
                // declaration.
                declaration.setter = std::move(setter);
                return self;
            },
            py::arg("setter"),
            "Decorator: setter(self, value) writes the computed property; its change signal is "
            "emitted when the getter's value changed.")
        .def(
            "__set_name__", [](PropertyDeclaration &self, py::handle, const std::string &name) { self.name = name; },
            py::arg("owner"), py::arg("name"), "Python tells the property its class and name.")
        .def(
            "__get__",
            [](py::object self, py::handle instance, py::handle) -> py::object {
                // These Python-level methods mirror getSlot and setSlot; once the type's slots are
                // overwritten at the end, attribute access uses the slots, and these run only when
                // called by name.
                if (instance.is_none()) return self;
                const ObjectRef *ref = nullptr;
                InstanceCore &core = instanceOf(instance, ref);
                return core.read(propertyIndex(core, self));
            },
            py::arg("instance"), py::arg("owner") = py::none(),
            "The value on an instance; the declaration itself on the class.")
        .def(
            "__set__",
            [](py::object self, py::handle instance, py::handle value) {
                const ObjectRef *ref = nullptr;
                InstanceCore &core = instanceOf(instance, ref, true); // workers' writes are posted
                core.write(*ref, propertyIndex(core, self), value);
            },
            py::arg("instance"), py::arg("value"),
            "Writes the value on an instance (converted to the property's type); from a thread other "
            "than the object's, the write is posted to the object's thread.")
        .def(
            "__delete__",
            [](PropertyDeclaration &self, py::handle) {
                // Deleting through the method refuses every time, matching setSlot's handling of a
                // null value.
                throw py::attribute_error("cannot delete property '" + self.name + "'");
            },
            py::arg("instance"), "Refused: a property cannot be deleted.")
        .def_property_readonly(
            "type", [](const PropertyDeclaration &self) { return self.type; }, "The type the property was declared with.")
        .def_property_readonly(
            "name", [](const PropertyDeclaration &self) { return self.name; }, "The property's name in its class.")
        .def_property_readonly(
            "doc", [](const PropertyDeclaration &self) { return self.doc; },
            "The property's description (doc=, or the getter's docstring).")
        .def(
            "__repr__",
            [](const PropertyDeclaration &self) {
            // Property(int, 3, read_only=True) set on a class as count gives "oxa_.Property(<class
            // 'int'>, 3, read_only=True) count".
            std::string text = "oxa_.Property(" + std::string(py::repr(self.type));
            if (self.initial) text += ", " + std::string(py::repr(self.initial));
            if (self.readOnly) text += ", read_only=True";
            if (self.constant) text += ", constant=True";
            // Only a marker is written for a getter, not its name.
            if (self.getter) text += ", computed";
            // The name follows after a space only once __set_name__ has stored one.
            return text + ")" + (self.name.empty() ? "" : " " + self.name);
        },
            "The declaration as written, and the property's name.");
    // cls.ptr() is the Python type object; its descriptor slots are set after every def above,
    // pointing attribute reads and writes at getSlot and setSlot.
    auto *type = reinterpret_cast<PyTypeObject *>(cls.ptr());
    type->tp_descr_get = &getSlot;
    type->tp_descr_set = &setSlot;
}

} // namespace oxa
