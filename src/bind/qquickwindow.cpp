// "QQuickWindow": a window that shows a Qt Quick scene (made by QML).
#include "app/refs.h"
#include "app/window.h"
#include "bind/register.h"
#include "runtime/errors.h"

namespace oxa {

void registerQQuickWindow(py::module_ &module) {
    py::class_<WindowRef, ObjectRef> cls(module, "QQuickWindow",
                                         "A window that shows a Qt Quick scene (made by QML).");
    registerWrapperClass<QQuickWindow, WindowRef>(cls);
    refuseConstruction(cls, "QQuickWindow");
    cls.def(
        "grab_window", [](WindowRef &self) { return grabWindow(self); },
        "The window's current frame as a height x width x 4 uint8 array (BGRA in memory).");
}

} // namespace oxa
