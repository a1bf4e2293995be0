// "PenStyle": the pen styles a painter knows.
#include "bind/register.h"
#include "paint/enums.h"

#include <QtGlobal>
#include <qnamespace.h>

namespace oxa {

void registerPenStyle(py::module_ &module) {
    py::enum_<Qt::PenStyle> cls(module, "PenStyle");
    // Only six of Qt's pen styles are bound, each under its Qt name.
    cls.value("NoPen", Qt::NoPen)
        .value("SolidLine", Qt::SolidLine)
        .value("DashLine", Qt::DashLine)
        .value("DotLine", Qt::DotLine)
        .value("DashDotLine", Qt::DashDotLine)
        .value("DashDotDotLine", Qt::DashDotDotLine);
    // Called last, once the enum holds every value above.
    defineEnumBehaviour(cls);
}

} // namespace oxa
