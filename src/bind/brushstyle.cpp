// "BrushStyle": the brush styles a painter knows.
#include "bind/register.h"
#include "paint/enums.h"

#include <QtGlobal>
#include <qnamespace.h>

namespace oxa {

void registerBrushStyle(py::module_ &module) {
    py::enum_<Qt::BrushStyle> cls(module, "BrushStyle");
    cls.value("NoBrush", Qt::NoBrush).value("SolidPattern", Qt::SolidPattern);
    defineEnumBehaviour(cls);
}

} // namespace oxa
