// "QQmlEngine": the QML engine; import paths, image providers, its root context.
#include "app/image_provider.h"
#include "app/refs.h"
#include "app/window.h"
#include "bind/register.h"
#include "convert/casters.h"

#include <memory>
#include <stdexcept>

namespace oxa {

void registerQQmlEngine(py::module_ &module) {
    py::class_<EngineRef, ObjectRef> cls(module, "QQmlEngine");
    registerWrapperClass<QQmlEngine, EngineRef>(cls);
    // The engine is made by this lambda and owned by the Python wrapper.
    defineOwningInit<EngineRef>(
        cls,
        [] {
            // A QML engine needs a Qt application object. Checking here turns a missing one into a
            // Python exception.
            if (!QCoreApplication::instance()) {
                throw std::runtime_error("Create an application object before a QQmlEngine");
            }
            return new QQmlEngine;
        },
        py::doc("A new QML engine, owned by Python."));
    cls.def(
           "add_import_path",
           [](EngineRef &self, const QString &path) { self.object()->addImportPath(path); },
           py::arg("path"), py::pos_only(), "Adds a folder where the engine looks for QML modules.")
        .def(
            "add_image_provider",
            [](EngineRef &self, const QString &id, const py::object &provider) {
                QQmlEngine *engine = self.object();
                // The wrapper is made before the callable check. If the check throws, the
                // unique_ptr deletes the wrapper and the engine never sees it.
                auto image = std::make_unique<PyQuickImageProvider>(provider);
                if (!PyCallable_Check(provider.ptr()))
                    throw std::invalid_argument("Object not callable");
                // The engine takes it only after every check has passed, so release() is the last
                // step.
                engine->addImageProvider(id, image.release()); // the engine owns it from here
            },
            py::arg("id"), py::arg("provider"), py::pos_only(),
            "Serves image://id/name by provider(name, requested_size) -> (array, (w, h)).");
    // Documents loaded after this are compiled again from their files.
    cls.def(
        "clear_component_cache",
        [](EngineRef &self) { self.object()->clearComponentCache(); },
        "Forgets every compiled document, so that the next load reads its file again; objects "
        "made from them stay.");
    // The root context is wrapped through wrapContext, like parent_context on QQmlContext.
    cls.def(
        "root_context", [](EngineRef &self) { return wrapContext(self.object()->rootContext()); },
        "The engine's root context, where context properties go.");
}

} // namespace oxa
