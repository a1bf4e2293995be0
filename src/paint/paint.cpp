#include "paint/paint.h"

#include "convert/casters.h"
#include "convert/color.h"
#include "convert/geometry.h"
#include "paint/arguments.h"
#include "runtime/errors.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace oxa {

QPainter *PaintPass::painter() const {
    if (!painter_) throw std::runtime_error("QPainter used after its paint pass ended");
    return painter_;
}

QSizeF PaintPass::size() const {
    painter(); // raises once the pass ended, as every other use does
    return size_;
}

py::object wrapPainter(const std::shared_ptr<PaintPass> &pass) {
    return py::cast(PainterObject{pass});
}

} // namespace oxa
