// Contexts, windows that QML made, and the application engine; the view's and the engine's
// additions for whole QML applications (initial properties, errors as data).
#include "app/refs.h"
#include "app/window.h"
#include "convert/casters.h"
#include "runtime/boundary.h"
#include "runtime/qml_errors.h"
#include "qml/objects.h"
#include "qml/register.h"

#include <QHash>
#include <QPointer>

#include <memory>

#include <stdexcept>
#include <string>

namespace oxa {

namespace {

// QVariantMap of the values QML gets for a dict of names and Python values.
QVariantMap qmlValues(const py::dict &values, QQmlEngine *engine, QObject *owner) {
    // Each key must be a str, or TypeError is raised; each value is converted with the engine and
    // owner given and a description such as "initial title" for that name. An empty dict gives an
    // empty map.
    QVariantMap map;
    for (const auto &item : values) {
        if (!PyUnicode_Check(item.first.ptr())) throw py::type_error("property names must be str");
        const QString name = toQString(item.first.ptr());
        map.insert(name, toQmlValue(item.second, engine, owner, QStringLiteral("initial ") + name));
    }
    return map;
}

// The errors of each application engine's last load.
QHash<QObject *, QList<QQmlError>> &loadErrors() {
    // Keyed by the engine's address. The entry is removed when the engine is destroyed (see
    // makeApplicationEngine), so a later object at the same address never sees old errors. An
    // engine that never loaded has no entry.
    static QHash<QObject *, QList<QQmlError>> errors;
    return errors;
}

void setContextProperty(ContextRef &self, const QString &name, const py::object &value) {
    QQmlContext *context = self.object();
    // The value is converted before the QtCall, so a conversion error is raised without touching
    // the context.
    const QVariant converted =
        toQmlValue(value, context->engine(), context, QStringLiteral("context ") + name);
    QtCall call(self); // bindings that use the name run again, and may call Python
    call.run([&] { context->setContextProperty(name, converted); });
}

// The value is read inside the QtCall, but it is converted to Python only after the call has
// finished.
py::object contextProperty(ContextRef &self, const QString &name) {
    QtCall call(self);
    return fromQmlValue(call.run([&] { return self.object()->contextProperty(name); }));
}

void registerContext(py::module_ &module) {
    py::class_<ContextRef, ObjectRef> cls(
        module, "QQmlContext", "The names that QML code in a context sees, besides its own ids.");
    registerWrapperClass<QQmlContext, ContextRef>(cls);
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
                // Passing the typeid makes the result the QQmlEngine wrapper rather than one
                // chosen from the object's own type.
                return wrapObject(self.object()->engine(), typeid(QQmlEngine));
            },
            "The engine of the context.")
        .def(
            "parent_context",
            [](ContextRef &self) {
                return wrapObject(self.object()->parentContext(), typeid(QQmlContext));
            },
            "The enclosing context (None for an engine's root context).");
}

py::list rootObjects(ApplicationEngineRef &self) {
    py::list objects;
    // Windows are wrapped as QQuickWindow so that they offer grab_window. Every other root object
    // is wrapped by its own type.
    for (QObject *object : self.object()->rootObjects()) {
        if (qobject_cast<QQuickWindow *>(object)) {
            objects.append(wrapObject(object, typeid(QQuickWindow)));
        } else {
            objects.append(wrapObject(object));
        }
    }
    return objects;
}

// Loads url into the engine (windows may be shown, and painted from Python) and keeps the
// errors it reported meanwhile as data (errors()); a Python exception that QML code ran into
// while the document was made is raised, as setting a view's source raises it.
// Returns whether the engine still exists.
bool loadInto(QtCall &call, QQmlApplicationEngine *engine, const QUrl &url) {
    // QML code, or Python called from it, may delete the engine during load. The QPointer becomes
    // null when that happens. Errors are stored only while it is non-null, because the destroyed
    // handler has already removed the entry, and inserting again would leave errors under a dead
    // address.
    const QPointer<QQmlApplicationEngine> guarded(engine);
    try {
        call.run([&] { engine->load(url); });
    } catch (...) {
        // Errors reported before the exception are still kept, so errors() shows them after the
        // re-raise.
        if (guarded) loadErrors().insert(engine, call.errors());
        throw;
    }
    if (guarded) loadErrors().insert(engine, call.errors());
    return guarded;
}

void load(ApplicationEngineRef &self, const QUrl &url) {
    QtCall call(self, QmlErrors::Keep, self.object());
    // If loadInto returns false, the engine is gone, and get() raises the wrapper's error for a
    // deleted object.
    if (!loadInto(call, self.object(), url)) self.get(); // deleted while it loaded: raises
}

QQmlApplicationEngine *makeApplicationEngine() {
    // QApplication derives from QGuiApplication, so either passes. A bare QCoreApplication, or
    // none at all, raises here before any engine is made.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        throw std::runtime_error(
            "Create a QGuiApplication or QApplication before a QQmlApplicationEngine");
    }
    auto *engine = new QQmlApplicationEngine;
    // This keeps loadErrors free of entries for destroyed engines. It is connected before any
    // load, so no load's errors can outlive the engine.
    QObject::connect(engine, &QObject::destroyed, [engine] { loadErrors().remove(engine); });
    return engine;
}

QQmlApplicationEngine *makeLoadedApplicationEngine(const QUrl &url) {
    QQmlApplicationEngine *engine = makeApplicationEngine();
    const QPointer<QQmlApplicationEngine> guarded(engine);
    // NoObject is used because no Python wrapper exists for the engine yet.
    QtCall call(QtCall::NoObject{}, QmlErrors::Keep, engine);
    try {
        loadInto(call, engine, url);
    } catch (...) {
        // The engine was never handed to Python, so it is deleted here. Otherwise it would leak.
        if (guarded) { // nobody got it: it goes, without the lock (its windows wait for their
                       // render threads)
            const GilRelease unlocked;
            delete engine;
        }
        throw;
    }
    // Without an exception, a deleted engine still cannot be returned to the owning constructor.
    if (!guarded) throw std::runtime_error("the engine was deleted while it loaded");
    return engine;
}

void registerApplicationEngineClass(py::module_ &module) {
    py::class_<ApplicationEngineRef, EngineRef> cls(
        module, "QQmlApplicationEngine",
        "A QML engine that loads documents whose roots are windows (Window, ApplicationWindow).");
    registerWrapperClass<QQmlApplicationEngine, ApplicationEngineRef>(cls);
    // Two overloads of the constructor: one makes an empty engine, and one loads url at once and
    // raises what loading raised.
    defineOwningInit<ApplicationEngineRef>(cls, &makeApplicationEngine,
                                           py::doc("QQmlApplicationEngine(): an empty engine."));
    defineOwningInit<ApplicationEngineRef, const QUrl &>(
        cls, &makeLoadedApplicationEngine, py::arg("url"),
        py::doc("QQmlApplicationEngine(url): an engine that loads url at once."));
    cls.def("load", &load, py::arg("url"),
            "load(url): loads and creates a document; its errors are in errors() afterwards "
            "(nothing is raised for them).")
        .def("root_objects", &rootObjects,
             "The objects the loaded documents made (windows as QQuickWindow).")
        .def(
            "errors",
            [](ApplicationEngineRef &self) {
                // value() of an address with no entry gives an empty list, so errors() is empty
                // before the first load.
                return qmlErrorsToPython(loadErrors().value(self.object()));
            },
            "The errors and warnings the engine reported during the last load(), as QQmlError "
            "objects (a document that failed to load has no root objects).")
        .def(
            "set_initial_properties",
            [](ApplicationEngineRef &self, const py::dict &values) {
                QQmlApplicationEngine *engine = self.object();
                // The root context is the owner of the converted values, so objects made for them
                // belong to the engine's context.
                const QVariantMap converted = qmlValues(values, engine, engine->rootContext());
                QtCall call(self);
                // Only the stored properties change here; they apply to root objects of later
                // load() calls.
                call.run([&] { engine->setInitialProperties(converted); });
            },
            py::arg("values"),
            "set_initial_properties(values): properties (required ones included) set on the "
            "root objects of later loads, by name.");
}

void registerWindow(py::module_ &module) {
    py::class_<WindowRef, ObjectRef> cls(module, "QQuickWindow",
                                         "A window that shows a Qt Quick scene (made by QML).");
    registerWrapperClass<QQuickWindow, WindowRef>(cls);
    // QML makes these windows, so Python cannot construct one; refuseConstruction is applied.
    refuseConstruction(cls, "QQuickWindow");
    cls.def(
        "grab_window", [](WindowRef &self) { return grabWindow(self); },
        "The window's current frame as a height x width x 4 uint8 array (BGRA in memory).");
}

void extendEngineAndView(py::module_ &module) {
    // The classes are borrowed from the module by name. They must already be registered there, or
    // attr raises.
    auto engine =
        py::reinterpret_borrow<py::class_<EngineRef, ObjectRef>>(module.attr("QQmlEngine"));
    engine.def(
        "root_context",
        [](EngineRef &self) {
            return wrapObject(self.object()->rootContext(), typeid(QQmlContext));
        },
        "The engine's root context, where context properties go.");

    auto view = py::reinterpret_borrow<py::class_<ViewRef, ObjectRef>>(module.attr("QQuickView"));
    view.def(
            "set_initial_properties",
            [](ViewRef &self, const py::dict &values) {
                QQuickView *view = self.object();
                QQmlEngine *engine = view->engine();
                // Values are converted with the view's engine and its root context as owner. This
                // happens before the QtCall.
                const QVariantMap converted = qmlValues(values, engine, engine->rootContext());
                QtCall call(self);
                call.run([&] { view->setInitialProperties(converted); });
            },
            py::arg("values"),
            "set_initial_properties(values): properties (required ones included) set on the "
            "root object when the source is set next, by name.")
        .def(
            "errors", [](ViewRef &self) { return qmlErrorsToPython(self.object()->errors()); },
            "The errors of loading the source, as QQmlError objects (empty when it loaded).")
        .def(
            "root_context",
            [](ViewRef &self) {
                return wrapObject(self.object()->rootContext(), typeid(QQmlContext));
            },
            "The view's root context (that of its engine).");
}

} // namespace

// extendEngineAndView runs last. It only adds methods to QQmlEngine and QQuickView, which must
// already be on the module.
void registerApplicationEngine(py::module_ &module) {
    registerContext(module);
    registerWindow(module);
    registerApplicationEngineClass(module);
    extendEngineAndView(module);
}

} // namespace oxa
