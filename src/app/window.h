// Grabbing what a Quick window shows, for views and for windows that QML made.
#pragma once

#include "object/wrap.h"

namespace oxa {

// The window's current frame as a height x width x 4 uint8 array (BGRA in memory). The
// wrapped object must be a QQuickWindow. Waits, without the interpreter lock, for a window
// that was shown but is not on screen yet; refused from inside a paint pass.
py::object grabWindow(ObjectRef &self);

} // namespace oxa
