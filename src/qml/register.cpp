#include "qml/register.h"

#include "convert/js.h"
#include "convert/variant.h"
#include "object/keep_alive.h"
#include "runtime/qml_errors.h"
#include "qml/model.h"
#include "qml/objects.h"

namespace oxa {

void registerQml(py::module_ &module) {
    registerQmlErrors(module);
    module.def(
        "js",
        [](py::handle value) {
            QVariant converted = toJsVariant(value);
            py::object owners = ownersIn(converted);
            return VariantHolder{std::move(converted), std::move(owners)};
        },
        py::arg("value"),
        "js(value): a Variant that reaches QML as JavaScript data (lists and tuples as arrays, "
        "dicts as objects, numpy arrays as nested arrays).");
    registerApplicationEngine(module);
    registerListModel(module);
    registerMessageHandler(module);
    registerObjectMaps();
    registerEnums(module);
}

} // namespace oxa
