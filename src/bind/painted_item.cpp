// "PaintedItem": the base of classes written in Python whose instances are items painted by
// their paint(painter) method, with the module's QPainter (the same as CanvasView's).
#include "app/refs.h"
#include "bind/register.h"
#include "types/base_class.h"

namespace oxa {

namespace {
struct PaintedItemInstanceRef : InstanceRef<QQuickPaintedItem, PaintedItemRef> {
    using InstanceRef::InstanceRef;
    static constexpr const char *pythonName = "PaintedItem";
};
} // namespace

void registerPaintedItem(py::module_ &module) {
    py::class_<PaintedItemInstanceRef, PaintedItemRef> cls(
        module, "PaintedItem", py::metaclass(classForQml()),
        "The base of classes for QML that are items painted by their paint(painter) method; "
        "update() schedules a repaint.");
    registerWrapperClass<Instance<QQuickPaintedItem>, PaintedItemInstanceRef>(cls);
    defineInstanceInit<PaintedItemInstanceRef>(cls, BaseKind::PaintedItem);
    setBaseClass(BaseKind::PaintedItem, cls);
}

} // namespace oxa
