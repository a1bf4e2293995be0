// "QQmlError": an error a QML engine reported, as data.
#include "bind/register.h"
#include "convert/strings.h"
#include "runtime/qml_errors.h"

namespace oxa {

void registerQQmlError(py::module_ &module) {
    // The properties are read-only views of the error. Strings go through fromQString, and level
    // is mapped to a name by messageLevelName from the error's message type.
    py::class_<QQmlError>(module, "QQmlError",
                          "An error a QML engine reported: where it is and what it says.")
        .def_property_readonly(
            "url", [](const QQmlError &e) { return fromQString(e.url().toString()); },
            "The document's URL (empty when unknown).")
        .def_property_readonly("line", &QQmlError::line, "The line, from 1 (or -1 when unknown).")
        .def_property_readonly("column", &QQmlError::column,
                               "The column, from 1 (or -1 when unknown).")
        .def_property_readonly(
            "description", [](const QQmlError &e) { return fromQString(e.description()); },
            "What went wrong.")
        .def_property_readonly(
            "level", [](const QQmlError &e) { return messageLevelName(e.messageType()); },
            "'warning' for most errors; 'debug', 'info', 'critical' or 'fatal'.")
        .def(
            "__str__", [](const QQmlError &e) { return fromQString(e.toString()); },
            "The error as Qt prints it: url:line:column: description.")
        .def(
            "__repr__",
            [](const QQmlError &e) {
                return fromQString(QStringLiteral("<QQmlError %1>").arg(e.toString()));
            },
            "<QQmlError url:line:column: description>.");
}

} // namespace oxa
