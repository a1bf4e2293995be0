// "Object": the base of classes written in Python whose instances are Qt objects, with the
// properties, signals and slots the class declares, that QML can create by name.
#include "bind/register.h"
#include "types/base_class.h"

namespace oxa {

namespace {
struct ObjectInstanceRef : InstanceRef<QObject, ObjectRef> {
    using InstanceRef::InstanceRef;
    static constexpr const char *pythonName = "Object";
};
} // namespace

void registerObject(py::module_ &module) {
    py::class_<ObjectInstanceRef, ObjectRef> cls(module, "Object", py::metaclass(classForQml()),
                                                 "The base of classes for QML that are no items.");
    registerWrapperClass<Instance<QObject>, ObjectInstanceRef>(cls);
    defineInstanceInit<ObjectInstanceRef>(cls, BaseKind::Object);
    setBaseClass(BaseKind::Object, cls);
}

} // namespace oxa
