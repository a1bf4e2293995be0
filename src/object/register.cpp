#include "object/register.h"

#include "object/metaobject.h"

namespace oxa {

void registerObject(py::module_ &module) {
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
