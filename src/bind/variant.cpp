// "Variant": a QVariant of a definite Qt type, made by the typed
// constructor functions and passed through unchanged wherever a value enters Qt.
#include "bind/register.h"
#include "convert/strings.h"
#include "convert/variant.h"

namespace oxa {

namespace {

// Returns the Qt type name of the held value, or an empty QString when QVariant reports no name (a
// null pointer, as for an invalid value), so fromUtf8 is never handed null.
QString typeName(const QVariant &value) {
    const char *name = value.typeName();
    return name ? QString::fromUtf8(name) : QString();
}

} // namespace

// Binds VariantHolder as the Python class "Variant". The finished class object goes to
// setVariantClass only after every method and property has been defined on it.
void registerVariant(py::module_ &module) {
    py::class_<VariantHolder> cls(module, "Variant");
    cls.def(py::init<>(), "An invalid (empty) Variant.")
        .def(py::init<const VariantHolder &>(), py::arg("other"), "A copy of another Variant.")
        .def(
            "get", [](const VariantHolder &self) { return fromVariant(QVariant(self.value)); },
            "The value as Python reads it (None when invalid).")
        .def(
            "clear",
            [](VariantHolder &self) {
                // Emptying the value alone would leave the holder keeping a reference to its
                // owners.
                self.value.clear();
                // Resetting owners to an empty handle drops the Python reference it held.
                self.owners = py::object();
            },
            "Makes the Variant invalid (empty).")
        .def_property_readonly(
            "type", [](const VariantHolder &self) { return fromQString(typeName(self.value)); },
            "The name of the Qt type held.")
        .def_property_readonly(
            "is_valid", [](const VariantHolder &self) { return self.value.isValid(); },
            "False for an empty Variant.")
        .def(
            "__str__",
            [](const VariantHolder &self) {
                // Shows the C++ struct name with the held Qt type name, for example
                // "VariantHolder(QColor)". An invalid value has an empty type name and gives
                // "VariantHolder()".
                return fromQString(QStringLiteral("VariantHolder(%1)").arg(typeName(self.value)));
            },
            "VariantHolder(<type name>).");
    setVariantClass(cls);
}

} // namespace oxa
