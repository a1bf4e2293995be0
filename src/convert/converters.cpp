#include "convert/converters.h"

namespace oxa {

void registerValueConverters() {}

} // namespace oxa
