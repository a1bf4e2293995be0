/*
 * Stores the process-wide Qt object functions; setQtObjectCrossing copies them in.
 */
#include "convert/objects.h"

namespace oxa {

namespace {
QtObjectCrossing crossing{};
}

void setQtObjectCrossing(const QtObjectCrossing &supplied) {
    crossing = supplied;
}

const QtObjectCrossing &qtObjectCrossing() {
    return crossing;
}

} // namespace oxa
