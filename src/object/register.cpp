#include "object/register.h"

#include "convert/objects.h"
#include "object/metaobject.h"
#include "object/wrap.h"

namespace oxa {

namespace {

py::object wrapAny(QObject *object) {
    return wrapObject(object);
}

QObject *wrappedObject(py::handle object) {
    if (!py::isinstance<ObjectRef>(object)) return nullptr;
    return refOf(object).getFromAnyThread(); // raises for a destroyed object
}

} // namespace

void registerObject(py::module_ &module) {
    // Conversions reach Qt objects through these (value conversion registers first and does
    // not depend on the object model).
    setQtObjectCrossing({&wrapAny, &wrapMetaObject,
                         [](py::handle object, int type) { return unwrapObject(object, type); },
                         &wrappedObject});
    const std::string name = std::string(PyModule_GetName(module.ptr())) + ".types";
    PyObject *types = PyImport_AddModule(name.c_str()); // borrowed
    if (!types) throw py::error_already_set();
    auto submodule = py::reinterpret_borrow<py::module_>(types);
    if (PyObject_SetAttrString(module.ptr(), "types", types) != 0) throw py::error_already_set();
    registerMethodAndSignalClasses(submodule);
    registerMetaObject(module);
    registerQObject(module);
}

} // namespace oxa
