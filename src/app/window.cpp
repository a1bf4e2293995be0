#include "app/window.h"

#include "convert/image.h"
#include "paint/paint.h"
#include "runtime/boundary.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
// Qt's private classes: a window's render loop, which Qt has no public way to reach.
#include <private/qquickwindow_p.h>
#include <private/qsgrenderloop_p.h>

#include <stdexcept>
#include <string>

namespace oxa {

namespace {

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

// Qt grabs a window that was never shown through OpenGL, whatever scene graph draws it: under
// the software one it takes that scene graph's context for an OpenGL one and at times crashes.
// The software render loop grabs such a window itself (it makes its backing store), but does
// not say it can, so Qt never asks it; it is asked here. The software scene graph's threaded
// loop (the one that says it can) hands back an image whose pixels are gone, shown or not.
QImage grab(QQuickWindow *view) {
    if (!view->handle()) view->create();
    if (view->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return view->grabWindow();
    QSGRenderLoop *loop = QQuickWindowPrivate::get(view)->windowManager;
    if (loop && (loop->flags() & QSGRenderLoop::SupportsGrabWithoutExpose))
        throw std::runtime_error("grab_window() is not available with the software scene graph's "
                                 "threaded render loop (QSG_RENDER_LOOP=threaded): Qt's grab "
                                 "gives no pixels there; use the basic loop");
    if (loop && !view->isVisible()) return loop->grab(view);
    return view->grabWindow();
}

} // namespace

void requireGuiApplication(const char *what) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        throw std::runtime_error(std::string("Create a QGuiApplication or QApplication before a ") +
                                 what);
    }
}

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
            image = grab(view).convertToFormat(QImage::Format_ARGB32); // shown or not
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

} // namespace oxa
