// "QLibraryInfo": where the Qt in use is installed (its QML imports, plugins, examples,
// translations, ...) and its version.
#include "bind/register.h"
#include "convert/casters.h"
#include "runtime/errors.h"

#include <QLibraryInfo>
#include <QVersionNumber>

#include <stdexcept>

namespace oxa {

void registerQLibraryInfo(py::module_ &module) {
    py::class_<QLibraryInfo> cls(module, "QLibraryInfo");
    refuseConstruction(cls, "QLibraryInfo");
    // Name and location pairs that become class attributes; the loop below adds them, so a name
    // added here needs nothing else.
    const struct {
        const char *name;
        QLibraryInfo::LibraryLocation location;
    } locations[] = {
        {"PrefixPath", QLibraryInfo::PrefixPath},
        {"DocumentationPath", QLibraryInfo::DocumentationPath},
        {"HeadersPath", QLibraryInfo::HeadersPath},
        {"LibrariesPath", QLibraryInfo::LibrariesPath},
        {"LibraryExecutablesPath", QLibraryInfo::LibraryExecutablesPath},
        {"BinariesPath", QLibraryInfo::BinariesPath},
        {"PluginsPath", QLibraryInfo::PluginsPath},
        {"ImportsPath", QLibraryInfo::ImportsPath},
        {"Qml2ImportsPath", QLibraryInfo::Qml2ImportsPath},
        {"QmlImportsPath", QLibraryInfo::Qml2ImportsPath}, // Qt 6's name of the same folder
        {"ArchDataPath", QLibraryInfo::ArchDataPath},
        {"DataPath", QLibraryInfo::DataPath},
        {"TranslationsPath", QLibraryInfo::TranslationsPath},
        {"ExamplesPath", QLibraryInfo::ExamplesPath},
        {"TestsPath", QLibraryInfo::TestsPath},
        {"SettingsPath", QLibraryInfo::SettingsPath},
    };
    // Attributes are plain ints, so Qml2ImportsPath and QmlImportsPath hold the same number and
    // location() receives an int.
    for (const auto &entry : locations)
        cls.attr(entry.name) = int(entry.location);
    cls.def_static(
           "location",
           [](int which) {
               // Accepted values are the contiguous range from PrefixPath to TestsPath, plus
               // SettingsPath, which is checked on its own; anything else is rejected before it is
               // cast to the enum.
               const bool known =
                   (which >= QLibraryInfo::PrefixPath && which <= QLibraryInfo::TestsPath) ||
                   which == QLibraryInfo::SettingsPath;
               if (!known)
                   throw std::invalid_argument("not a QLibraryInfo location: " + std::to_string(which));
               // The folder comes back as a QString, converted to str by the casters.
               return QLibraryInfo::location(QLibraryInfo::LibraryLocation(which));
           },
           py::arg("which"),
           "The folder Qt is installed in for one of the locations (QLibraryInfo.Qml2ImportsPath, "
           "PluginsPath, ExamplesPath, ...).")
        .def_static(
            "version", [] { return QLibraryInfo::version().toString(); },
            "The version of the Qt libraries in use, as \"5.15.8\".")
        .def_static("is_debug_build", &QLibraryInfo::isDebugBuild,
                    "Whether the Qt libraries in use were built for debugging.");
}

} // namespace oxa
