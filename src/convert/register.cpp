/*
 * Adds the conversion subsystem to the module through its three registration steps, in order.
 */
#include "convert/register.h"

#include "convert/holder.h"

namespace oxa {

void registerConvert(py::module_ &module) {
    registerVariantClass(module);
    registerHolderTypes();
    registerValueTypes(module);
}

} // namespace oxa
