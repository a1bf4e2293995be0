// "QQmlContext": the names QML code in a context sees, besides its own ids.
#include "app/refs.h"
#include "app/window.h"
#include "bind/register.h"
#include "convert/casters.h"
#include "qml/stand_in.h"
#include "runtime/boundary.h"

namespace oxa {

namespace {

// The value is converted before the Qt call starts, with the context's engine and the context
// itself. The label "context <name>" names the value in conversion errors.
void setContextProperty(ContextRef &self, const QString &name, const py::object &value) {
    QQmlContext *context = self.object();
    const QVariant converted =
        toQmlValue(value, context->engine(), context, QStringLiteral("context ") + name);
    QtCall call(self); // bindings that use the name run again, and may call Python
    call.run([&] { context->setContextProperty(name, converted); });
}

// The read goes through a QtCall like the write. fromQmlValue turns the QVariant Qt returns back
// into a Python object.
py::object contextProperty(ContextRef &self, const QString &name) {
    QtCall call(self);
    return fromQmlValue(call.run([&] { return self.object()->contextProperty(name); }));
}

} // namespace

void registerQQmlContext(py::module_ &module) {
    py::class_<ContextRef, ObjectRef> cls(
        module, "QQmlContext", "The names that QML code in a context sees, besides its own ids.");
    registerWrapperClass<QQmlContext, ContextRef>(cls);
    // Python cannot create a context; the wrappers come from wrapContext, for example through an
    // engine's root_context or through parent_context here.
    refuseConstruction(cls, "QQmlContext");
    cls.def("set_context_property", &setContextProperty, py::arg("name"), py::arg("value"),
            "set_context_property(name, value): makes value visible to QML as name (data as "
            "JavaScript data, Qt objects as themselves, other objects with their attributes and "
            "methods).")
        .def("context_property", &contextProperty, py::arg("name"),
             "context_property(name): the value QML sees as name (None if unset).")
        .def(
            "engine",
            [](ContextRef &self) {
                // The engine is wrapped as the QQmlEngine class, whatever subclass it is.
                return wrapObject(self.object()->engine(), typeid(QQmlEngine));
            },
            "The engine of the context.")
        .def(
            "parent_context",
            [](ContextRef &self) { return wrapContext(self.object()->parentContext()); },
            "The enclosing context (None for an engine's root context).");
}

} // namespace oxa
