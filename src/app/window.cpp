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

} // namespace oxa
