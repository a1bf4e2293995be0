// "QIcon": the icon theme that icons named by theme (a Controls 2 button's icon.name) are
// looked up in, and where themes are found.
#include "bind/register.h"
#include "convert/casters.h"
#include "runtime/errors.h"

#include <QIcon>

namespace oxa {

void registerQIcon(py::module_ &module) {
    py::class_<QIcon> cls(module, "QIcon");
    // No py::init is defined, so the class serves only as a holder of the static functions below.
    refuseConstruction(cls, "QIcon");
    // Each static binds QIcon's own static member directly, with QString and QStringList converted
    // by the casters. The theme name, search paths and fallbacks are settings of the whole
    // application, so a change affects every icon looked up by theme name afterwards.
    cls.def_static("theme_name", &QIcon::themeName, "The name of the icon theme in use.")
        .def_static("set_theme_name", &QIcon::setThemeName, py::arg("name"),
                    "Chooses the icon theme that icons named by theme come from (the folder of "
                    "that name, holding an index.theme, in one of the theme search paths).")
        .def_static("theme_search_paths", &QIcon::themeSearchPaths,
                    "The folders searched for icon themes, in order (\":/icons\" among them).")
        .def_static("set_theme_search_paths", &QIcon::setThemeSearchPaths, py::arg("paths"),
                    "Sets the folders searched for icon themes (paths or \":/...\" resource "
                    "folders).")
        .def_static("fallback_theme_name", &QIcon::fallbackThemeName,
                    "The theme searched when the theme in use lacks an icon.")
        .def_static("set_fallback_theme_name", &QIcon::setFallbackThemeName, py::arg("name"),
                    "Chooses the theme searched when the theme in use lacks an icon.")
        .def_static("fallback_search_paths", &QIcon::fallbackSearchPaths,
                    "The folders searched for icon files that no theme holds.")
        .def_static("set_fallback_search_paths", &QIcon::setFallbackSearchPaths, py::arg("paths"),
                    "Sets the folders searched for icon files that no theme holds.")
        .def_static("has_theme_icon", &QIcon::hasThemeIcon, py::arg("name"),
                    "Whether the theme in use (or the fallbacks) has an icon of that name.");
}

} // namespace oxa
