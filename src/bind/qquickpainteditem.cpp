// "QQuickPaintedItem": the class of items painted through a QPainter (CanvasView is one).
#include "app/refs.h"
#include "bind/register.h"
#include "runtime/errors.h"

namespace oxa {

void registerQQuickPaintedItem(py::module_ &module) {
    py::class_<PaintedItemRef, ItemRef> painted(module, "QQuickPaintedItem");
    registerWrapperClass<QQuickPaintedItem, PaintedItemRef>(painted);
    refuseConstruction(painted, "QQuickPaintedItem");
}

} // namespace oxa
