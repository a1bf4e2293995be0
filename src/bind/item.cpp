// "Item": the base of classes written in Python whose instances are Qt Quick items (every Item
// property, signal and method inherited), that QML can create by name.
#include "app/refs.h"
#include "bind/register.h"
#include "types/base_class.h"

namespace oxa {

namespace {
struct ItemInstanceRef : InstanceRef<QQuickItem, ItemRef> {
    using InstanceRef::InstanceRef;
    static constexpr const char *pythonName = "Item";
};
} // namespace

void registerItem(py::module_ &module) {
    py::class_<ItemInstanceRef, ItemRef> cls(module, "Item", py::metaclass(classForQml()),
                                             "The base of classes for QML that are items.");
    registerWrapperClass<Instance<QQuickItem>, ItemInstanceRef>(cls);
    defineInstanceInit<ItemInstanceRef>(cls, BaseKind::Item);
    setBaseClass(BaseKind::Item, cls);
}

} // namespace oxa
