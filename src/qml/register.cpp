#include "qml/register.h"

#include "convert/js.h"
#include "convert/variant.h"
#include "runtime/qml_errors.h"
#include "qml/model.h"
#include "qml/objects.h"

namespace oxa {

void registerQml(py::module_ &module) {
    registerQmlErrors(module);
    module.def(
        "js", [](py::handle value) { return VariantHolder{toJsVariant(value)}; }, py::arg("value"),
        "js(value): a Variant that reaches QML as JavaScript data (lists and tuples as arrays, "
        "dicts as objects, numpy arrays as nested arrays).");
    registerApplicationEngine(module);
    registerListModel(module);
    registerMessageHandler(module);
    registerObjectMaps();
    registerEnums(module);
}

} // namespace oxa
