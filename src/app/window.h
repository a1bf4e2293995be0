// Grabbing what a Quick window shows, for views and for windows that QML made.
#pragma once

#include "object/wrap.h"

#include <QQmlContext>

namespace oxa {

// The window's current frame as a height x width x 4 uint8 array (BGRA in memory). The
// wrapped object must be a QQuickWindow. Waits, without the interpreter lock, for a window
// that was shown but is not on screen yet; refused from inside a paint pass.
py::object grabWindow(ObjectRef &self);

// Qt aborts the process when a window or an item is made before its application object
// exists: RuntimeError "Create a QGuiApplication or QApplication before a <what>" instead.
void requireGuiApplication(const char *what);

// A new object of a class that needs the GUI application (a window, an item), made for the
// wrapper Ref that names it.
template <typename Ref, typename T> T *newGuiObject() {
    requireGuiApplication(Ref::pythonName);
    return new T;
}

// The wrapper of a context (views and engines give their root context).
inline py::object wrapContext(QQmlContext *context) {
    return wrapObject(context, typeid(QQmlContext));
}

} // namespace oxa
