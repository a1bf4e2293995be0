// "QQuickView": a window that loads and shows one QML document.
#include "app/refs.h"
#include "app/resources.h"
#include "app/window.h"
#include "bind/register.h"
#include "convert/casters.h"
#include "qml/stand_in.h"
#include "reload/reload.h"
#include "runtime/boundary.h"
#include "runtime/qml_errors.h"

namespace oxa {

namespace {

// Loading the document may call back into Python, on other threads too. Its QML errors are
// data (errors()); a Python exception QML ran into is raised, and the view goes.
QQuickView *makeView(const QUrl &source) {
    // The check runs before anything is made, so its error has nothing to undo.
    requireGuiApplication("QQuickView");
    // Starts as null so the delete in the catch does nothing when the exception came before the
    // constructor finished.
    QQuickView *view = nullptr;
    QtCall call(QtCall::NoObject{});
    try {
        // Any exception leaving run reaches the catch. If the constructor had completed, view
        // already holds the window, and the catch deletes it before the exception goes on.
        call.run([&] { view = new QQuickView(documentUrl(source)); });
    } catch (...) {
        const GilRelease unlocked; // a window waits for its render thread as it goes
        delete view;
        // The rethrow runs after unlocked's destructor has run at the end of the block, so the
        // exception carries on with the lock as it was on entry.
        throw;
    }
    // The caller takes the new view, unparented; the constructor binding below makes it the Python
    // object's.
    return view;
}

} // namespace

void registerQQuickView(py::module_ &module) {
    py::class_<ViewRef, ObjectRef> cls(module, "QQuickView");
    registerWrapperClass<QQuickView, ViewRef>(cls);
    // Two constructors are registered, with no argument and with a source. pybind11 tries them in
    // order, so QQuickView() takes the first and QQuickView("main.qml") the second.
    defineOwningInit<ViewRef>(cls, &newGuiObject<ViewRef, QQuickView>,
                              py::doc("A new, hidden view without source, owned by Python."));
    defineOwningInit<ViewRef, const QUrl &>(
        cls, &makeView, py::arg("source"),
        py::doc("A new, hidden view that loads the QML document at source (path or URL)."));
    cls.def(
           "root_object",
           [](ViewRef &self) {
               // Wrapped as a QQuickItem. rootObject() is null before a source loaded, which the
               // docstring gives as None.
               return wrapObject(self.object()->rootObject(), typeid(QQuickItem));
           },
           "The item the source made (None before it loaded).")
        .def_property(
            "source", [](ViewRef &self) { return self.object()->source(); },
            [](ViewRef &self, const QUrl &source) {
                QQuickView *view = self.object();
                // QML's errors are data (errors()); a Python exception QML ran into is raised.
                QtCall call(self, QmlErrors::Keep, view->engine());
                // Goes through documentUrl, as makeView does, so a path and a URL are accepted
                // alike by both the constructor and the property.
                call.run([&] { view->setSource(documentUrl(source)); });
            },
            "The URL of the QML document shown; assigning loads it.")
        .def(
            "reload",
            [](ViewRef &self) {
                QQuickView *view = self.object();
                QtCall call(self, QmlErrors::Keep, view->engine());
                QList<QQmlError> errors;
                // If run throws, the lambda leaves before the return, so errors is converted only
                // after reloadView has returned its list.
                call.run([&] { errors = reloadView(view); });
                return qmlErrorsToPython(errors);
            },
            "reload(): loads the source again from disk, past the engine's component cache "
            "(context properties and Python objects stay). A document that does not compile "
            "leaves the view as it is. Returns the errors (empty when it reloaded), also told to "
            "Qt's message handler.")
        .def(
            "size", [](ViewRef &self) { return self.object()->size(); },
            "The window's [width, height].")
        .def(
            "engine",
            [](ViewRef &self) { return wrapObject(self.object()->engine(), typeid(QQmlEngine)); },
            "The QML engine of the view.")
        .def(
            "grab_window", [](ViewRef &self) { return grabWindow(self); },
            "The window's current frame as a height x width x 4 uint8 array (BGRA in memory).");
    cls.def(
           "set_initial_properties",
           [](ViewRef &self, const py::dict &values) {
               QQuickView *view = self.object();
               QQmlEngine *engine = view->engine();
               // The values are converted, with the view's engine, before the QtCall exists, so a
               // value that cannot be converted raises without touching the view.
               const QVariantMap converted = initialValues(values, engine);
               QtCall call(self);
               call.run([&] {
                   // Both calls get the same converted map in one run, so the values kept by
                   // rememberInitialProperties match those Qt applies at the next setSource.
                   view->setInitialProperties(converted);
                   rememberInitialProperties(view, converted);
               });
           },
           py::arg("values"),
           "set_initial_properties(values): properties (required ones included) set on the "
           "root object when the source is set next, by name.")
        .def(
            "errors", [](ViewRef &self) { return qmlErrorsToPython(self.object()->errors()); },
            "The errors of loading the source, as QQmlError objects (empty when it loaded).")
        .def(
            "root_context", [](ViewRef &self) { return wrapContext(self.object()->rootContext()); },
            "The view's root context (that of its engine).");
}

} // namespace oxa
