/*
 * Hands value conversion the object model's functions for moving Qt objects between C++ and
 * Python, and builds the types submodule.
 */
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
    // Not a QObject wrapper: null, not an error.
    if (!py::isinstance<ObjectRef>(object)) return nullptr;
    return refOf(object).getFromAnyThread(); // raises for a destroyed object
}

} // namespace

void registerObjectCrossing() {
    setQtObjectCrossing({&wrapAny, &wrapMetaObject,
                         [](py::handle object, int type) { return unwrapObject(object, type); },
                         &wrappedObject});
}

py::module_ typesSubmodule(py::module_ &module) {
    const std::string name = std::string(PyModule_GetName(module.ptr())) + ".types";
    // Reuses the entry if already present, so repeated calls give one module.
    PyObject *types = PyImport_AddModule(name.c_str()); // borrowed
    if (!types) throw py::error_already_set();
    // Also makes it reachable as module.types.
    if (PyObject_SetAttrString(module.ptr(), "types", types) != 0) throw py::error_already_set();
    return py::reinterpret_borrow<py::module_>(types);
}

} // namespace oxa
