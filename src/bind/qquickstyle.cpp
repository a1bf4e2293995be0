// "QQuickStyle": choosing the Qt Quick Controls 2 style.
#include "bind/register.h"
#include "convert/casters.h"
#include "runtime/errors.h"

#include <QQuickStyle>

namespace oxa {

// Binds QQuickStyle's static functions onto a Python class of the same name.
void registerQQuickStyle(py::module_ &module) {
    py::class_<QQuickStyle> cls(module, "QQuickStyle");
    refuseConstruction(cls, "QQuickStyle");
    // def_static binds each function without a self, so Python calls them on the class itself, as
    // in QQuickStyle.available_styles(). Qt's own signatures decide how arguments and results are
    // converted.
    cls.def_static("available_styles", &QQuickStyle::availableStyles,
                   "The names of the Qt Quick Controls 2 styles that can be chosen.")
        .def_static("name", &QQuickStyle::name, "The name of the style in use.")
        .def_static("set_style", &QQuickStyle::setStyle, py::arg("style"),
                    "Chooses the Qt Quick Controls 2 style (a name or a path) before QML loads.");
}

} // namespace oxa
