#include "convert/register.h"

#include "convert/converters.h"
#include "convert/holder.h"
#include "convert/metatypes.h"

namespace oxa {

void registerConvert(py::module_ &module) {
    registerVariantClass(module);
    registerHolderTypes();
    registerContainerTypes();
    registerValueConverters();
    registerConstructors(module);
}

} // namespace oxa
