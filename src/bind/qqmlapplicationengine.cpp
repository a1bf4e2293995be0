// "QQmlApplicationEngine": a QML engine that loads documents whose roots are windows; their
// errors as data.
#include "app/refs.h"
#include "app/resources.h"
#include "app/window.h"
#include "bind/register.h"
#include "convert/casters.h"
#include "qml/stand_in.h"
#include "reload/reload.h"
#include "runtime/boundary.h"
#include "runtime/qml_errors.h"

#include <QHash>
#include <QPointer>

#include <stdexcept>

namespace oxa {

namespace {

// The errors of each application engine's last load.
QHash<QObject *, QList<QQmlError>> &loadErrors() {
    static QHash<QObject *, QList<QQmlError>> errors;
    return errors;
}

py::list rootObjects(ApplicationEngineRef &self) {
    py::list objects;
    for (QObject *object : self.object()->rootObjects()) {
        if (isRetired(object)) continue; // replaced by a reload, deleted soon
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
bool loadInto(QtCall &call, QQmlApplicationEngine *engine, const QUrl &given) {
    const QUrl url = documentUrl(given);
    const QPointer<QQmlApplicationEngine> guarded(engine);
    QList<QObject *> made;
    try {
        call.run([&] {
            const QList<QObject *> before = engine->rootObjects();
            engine->load(url);
            if (!guarded) return;
            for (QObject *object : engine->rootObjects())
                if (!before.contains(object)) made.append(object);
            recordLoad(engine, url, made); // also when it failed: reload() tries it again
        });
    } catch (...) {
        if (guarded) loadErrors().insert(engine, call.errors());
        throw;
    }
    if (guarded) loadErrors().insert(engine, call.errors());
    return guarded;
}

void load(ApplicationEngineRef &self, const QUrl &url) {
    QtCall call(self, QmlErrors::Keep, self.object());
    if (!loadInto(call, self.object(), url)) self.get(); // deleted while it loaded: raises
}

QQmlApplicationEngine *makeApplicationEngine() {
    requireGuiApplication("QQmlApplicationEngine");
    auto *engine = new QQmlApplicationEngine;
    QObject::connect(engine, &QObject::destroyed, [engine] { loadErrors().remove(engine); });
    return engine;
}

QQmlApplicationEngine *makeLoadedApplicationEngine(const QUrl &url) {
    QQmlApplicationEngine *engine = makeApplicationEngine();
    const QPointer<QQmlApplicationEngine> guarded(engine);
    QtCall call(QtCall::NoObject{}, QmlErrors::Keep, engine);
    try {
        loadInto(call, engine, url);
    } catch (...) {
        if (guarded) { // nobody got it: it goes, without the lock (its windows wait for their
                       // render threads)
            const GilRelease unlocked;
            delete engine;
        }
        throw;
    }
    if (!guarded) throw std::runtime_error("the engine was deleted while it loaded");
    return engine;
}

} // namespace

void registerQQmlApplicationEngine(py::module_ &module) {
    py::class_<ApplicationEngineRef, EngineRef> cls(
        module, "QQmlApplicationEngine",
        "A QML engine that loads documents whose roots are windows (Window, ApplicationWindow).");
    registerWrapperClass<QQmlApplicationEngine, ApplicationEngineRef>(cls);
    defineOwningInit<ApplicationEngineRef>(cls, &makeApplicationEngine,
                                           py::doc("QQmlApplicationEngine(): an empty engine."));
    defineOwningInit<ApplicationEngineRef, const QUrl &>(
        cls, &makeLoadedApplicationEngine, py::arg("url"),
        py::doc("QQmlApplicationEngine(url): an engine that loads url at once."));
    cls.def("load", &load, py::arg("url"),
            "load(url): loads and creates a document; its errors are in errors() afterwards "
            "(nothing is raised for them).")
        .def(
            "reload",
            [](ApplicationEngineRef &self) {
                QQmlApplicationEngine *engine = self.object();
                QtCall call(self, QmlErrors::Keep, engine);
                QList<QQmlError> errors;
                call.run([&] { errors = reloadEngine(engine); });
                loadErrors().insert(engine, errors);
                return qmlErrorsToPython(errors);
            },
            "reload(): loads every document again from disk, past the component cache; each new "
            "window takes its old one's place and the old objects are deleted. A document that "
            "does not compile leaves the windows as they are. Returns the errors (empty when it "
            "reloaded), also told to Qt's message handler.")
        .def("root_objects", &rootObjects,
             "The objects the loaded documents made (windows as QQuickWindow).")
        .def(
            "errors",
            [](ApplicationEngineRef &self) {
                return qmlErrorsToPython(loadErrors().value(self.object()));
            },
            "The errors and warnings the engine reported during the last load(), as QQmlError "
            "objects (a document that failed to load has no root objects).")
        .def(
            "set_initial_properties",
            [](ApplicationEngineRef &self, const py::dict &values) {
                QQmlApplicationEngine *engine = self.object();
                const QVariantMap converted = initialValues(values, engine);
                QtCall call(self);
                call.run([&] { engine->setInitialProperties(converted); });
            },
            py::arg("values"),
            "set_initial_properties(values): properties (required ones included) set on the "
            "root objects of later loads, by name.");
}

} // namespace oxa
