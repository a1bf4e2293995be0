/*
 * Adds js() to the module: it converts a Python value to JavaScript data at once and returns it in
 * a VariantHolder, together with the owners found in it.
 */
#include "qml/register.h"

#include "convert/js.h"
#include "convert/variant.h"
#include "object/keep_alive.h"

namespace oxa {

void registerJs(py::module_ &module) {
    module.def(
        "js",
        [](py::handle value) {
            QVariant converted = toJsVariant(value);
            // The owners travel in the holder beside the converted value, so whatever they keep
            // stays with it.
            py::object owners = ownersIn(converted);
            return VariantHolder{std::move(converted), std::move(owners)};
        },
        py::arg("value"),
        "js(value): a Variant that reaches QML as JavaScript data (lists and tuples as arrays, "
        "dicts as objects, numpy arrays as nested arrays).");
}

} // namespace oxa
