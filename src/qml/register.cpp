#include "qml/register.h"

#include "convert/js.h"
#include "convert/variant.h"

namespace oxa {

void registerJs(py::module_ &module) {
    module.def(
        "js", [](py::handle value) { return VariantHolder{toJsVariant(value)}; }, py::arg("value"),
        "js(value): a Variant that reaches QML as JavaScript data (lists and tuples as arrays, "
        "dicts as objects, numpy arrays as nested arrays).");
}

} // namespace oxa
