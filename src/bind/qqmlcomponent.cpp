// "QQmlComponent": a QML document loaded by an engine, from which objects are created (what a
// program without a window does: QQmlComponent(engine, url).create()).
#include "app/refs.h"
#include "app/resources.h"
#include "bind/register.h"
#include "convert/casters.h"
#include "runtime/boundary.h"
#include "runtime/qml_errors.h"

#include <QQmlComponent>

namespace oxa {

namespace {

struct ComponentRef : RefOf<QQmlComponent> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QQmlComponent";
};

QQmlComponent *makeComponent(EngineRef &engine, const QUrl &url) {
    QtCall call(engine, QmlErrors::Keep);
    QQmlEngine *qmlEngine = engine.object();
    return call.run([&] { return new QQmlComponent(qmlEngine, documentUrl(url)); });
}

} // namespace

void registerQQmlComponent(py::module_ &module) {
    py::class_<ComponentRef, ObjectRef> cls(module, "QQmlComponent");
    registerWrapperClass<QQmlComponent, ComponentRef>(cls);
    defineOwningInit<ComponentRef, EngineRef &, const QUrl &>(
        cls, &makeComponent, py::arg("engine"), py::arg("url"),
        py::doc("QQmlComponent(engine, url): the document at url (a path or a URL), loaded by "
                "engine; errors() lists what stopped it. Owned by Python."));
    cls.def(
           "create",
           [](ComponentRef &self) {
               // Making the objects runs QML and the __init__ of classes written in Python: an
               // exception one raised is raised here.
               QtCall call(self, QmlErrors::Keep, self.object()->engine());
               QQmlComponent *component = self.object();
               QObject *made = call.run([&] { return component->create(); });
               if (!made) return py::object(py::none());
               py::object wrapper = wrapObject(made);
               // Python owns what it asked for, as C++ does.
               if (!made->parent()) QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
               return wrapper;
           },
           "A new object of the document (None when it could not be made: see errors()).")
        .def(
            "errors", [](ComponentRef &self) { return qmlErrorsToPython(self.object()->errors()); },
            "The errors that stopped the document, as QQmlError objects.")
        .def(
            "is_ready", [](ComponentRef &self) { return self.object()->isReady(); },
            "Whether objects can be created.")
        .def(
            "is_error", [](ComponentRef &self) { return self.object()->isError(); },
            "Whether the document failed to load.")
        .def(
            "url", [](ComponentRef &self) { return self.object()->url(); },
            "The document's URL.");
}

} // namespace oxa
