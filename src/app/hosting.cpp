// Hosting QML: the Controls style, the view, the engine and the item classes.
#include "app/image_provider.h"
#include "app/refs.h"
#include "app/register.h"
#include "app/window.h"
#include "convert/casters.h"
#include "convert/image.h"
#include "paint/paint.h"
#include "runtime/boundary.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QQuickStyle>
#include <QTimer>

#include <stdexcept>
#include <string>

namespace oxa {

namespace {

void registerStyle(py::module_ &module) {
    py::class_<QQuickStyle> cls(module, "QQuickStyle");
    refuseConstruction(cls, "QQuickStyle");
    cls.def_static("available_styles", &QQuickStyle::availableStyles,
                   "The names of the Qt Quick Controls 2 styles that can be chosen.")
        .def_static("name", &QQuickStyle::name, "The name of the style in use.")
        .def_static("set_style", &QQuickStyle::setStyle, py::arg("style"),
                    "Chooses the Qt Quick Controls 2 style (a name or a path) before QML loads.");
}

// Qt aborts the process when these are made before their application object exists.
void requireGuiApplication(const char *what) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        throw std::runtime_error(std::string("Create a QGuiApplication or QApplication before a ") +
                                 what);
    }
}

// Loading the document may call back into Python, on other threads too. Its QML errors are
// data (errors()); a Python exception QML ran into is raised, and the view goes.
QQuickView *makeView(const QUrl &source) {
    requireGuiApplication("QQuickView");
    QQuickView *view = nullptr;
    QtCall call(QtCall::NoObject{});
    try {
        call.run([&] { view = new QQuickView(source); });
    } catch (...) {
        const GilRelease unlocked; // a window waits for its render thread as it goes
        delete view;
        throw;
    }
    return view;
}

// Qt's grab of a window that was shown but has not appeared on screen yet crashes (the
// threaded render loop does not know the window until then): run the event loop until it
// appears, for five seconds at the most. Called without the interpreter lock.
bool waitUntilOnScreen(QQuickWindow *view) {
    if (!view->isVisible() || view->isExposed() || view->isSceneGraphInitialized()) return true;
    const QPointer<QQuickWindow> guarded(view);
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!guarded || guarded->isExposed() || waited.hasExpired(5000)) loop.quit();
    });
    poll.start(5);
    loop.exec();
    return guarded && guarded->isExposed();
}

} // namespace

py::object grabWindow(ObjectRef &self) {
    if (PaintingScope::active()) {
        throw std::runtime_error("grab_window() cannot be called from a painter: the frame it "
                                 "would wait for is the one being painted");
    }
    QtCall call(self);
    auto *view = static_cast<QQuickWindow *>(call.object());
    QImage image;
    // The render thread draws the frame, and may paint from Python.
    const bool onScreen = call.run([&] {
        const bool shown = waitUntilOnScreen(view);
        if (shown && self.peek()) {
            if (!view->handle()) view->create(); // a window never shown is grabbed off screen
            image = view->grabWindow().convertToFormat(QImage::Format_ARGB32);
        }
        return shown;
    });
    self.get(); // deleted while the loop ran
    if (!onScreen) {
        throw std::runtime_error(
            "grab_window(): the window is shown but has not appeared on screen yet");
    }
    return imageToArray(image);
}

namespace {

void registerView(py::module_ &module) {
    py::class_<ViewRef, ObjectRef> cls(module, "QQuickView");
    registerWrapperClass<QQuickView, ViewRef>(cls);
    defineOwningInit<ViewRef>(
        cls,
        [] {
            requireGuiApplication("QQuickView");
            return new QQuickView;
        },
        py::doc("A new, hidden view without source, owned by Python."));
    defineOwningInit<ViewRef, const QUrl &>(
        cls, &makeView, py::arg("source"),
        py::doc("A new, hidden view that loads the QML document at source (path or URL)."));
    cls.def(
           "root_object",
           [](ViewRef &self) {
               return wrapObject(self.object()->rootObject(), typeid(QQuickItem));
           },
           "The item the source made (None before it loaded).")
        .def_property(
            "source", [](ViewRef &self) { return self.object()->source(); },
            [](ViewRef &self, const QUrl &source) {
                QQuickView *view = self.object();
                // QML's errors are data (errors()); a Python exception QML ran into is raised.
                QtCall call(self, QmlErrors::Keep, view->engine());
                call.run([&] { view->setSource(source); });
            },
            "The URL of the QML document shown; assigning loads it.")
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
}

void registerEngine(py::module_ &module) {
    py::class_<EngineRef, ObjectRef> cls(module, "QQmlEngine");
    registerWrapperClass<QQmlEngine, EngineRef>(cls);
    defineOwningInit<EngineRef>(
        cls,
        [] {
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
                auto image = std::make_unique<PyQuickImageProvider>(provider);
                if (!PyCallable_Check(provider.ptr()))
                    throw std::invalid_argument("Object not callable");
                engine->addImageProvider(id, image.release()); // the engine owns it from here
            },
            py::arg("id"), py::arg("provider"), py::pos_only(),
            "Serves image://id/name by provider(name, requested_size) -> (array, (w, h)).");
}

void registerItems(py::module_ &module) {
    py::class_<ItemRef, ObjectRef> item(module, "QQuickItem");
    registerWrapperClass<QQuickItem, ItemRef>(item);
    defineOwningInit<ItemRef>(
        item,
        [] {
            requireGuiApplication("QQuickItem");
            return new QQuickItem;
        },
        py::doc("A new item without parent or window, owned by Python."));
    py::class_<PaintedItemRef, ItemRef> painted(module, "QQuickPaintedItem");
    registerWrapperClass<QQuickPaintedItem, PaintedItemRef>(painted);
    refuseConstruction(painted, "QQuickPaintedItem");
}

} // namespace

void registerHosting(py::module_ &module) {
    registerStyle(module);
    registerView(module);
    registerEngine(module);
    registerItems(module);
}

} // namespace oxa
