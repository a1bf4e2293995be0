// "QMetaObject": a read-only view of what a Qt meta-object declares.
#include "bind/register.h"
#include "convert/strings.h"
#include "object/metaobject.h"

namespace oxa {

namespace {

// Each name is read as Latin-1 into a QString and then turned into a Python str, in the vector's
// order, so the base-first order is kept.
py::list toList(const std::vector<QByteArray> &names) {
    py::list list;
    for (const QByteArray &name : names)
        list.append(fromQString(QString::fromLatin1(name)));
    return list;
}

} // namespace

void registerQMetaObject(py::module_ &module) {
    // No py::init is defined, so these objects only come from C++. class_name builds a str from
    // the stored bytes; methods, signals and properties are methods rather than properties, so
    // each call builds a new list.
    py::class_<MetaObjectInfo>(module, "QMetaObject")
        .def_property_readonly(
            "class_name",
            [](const MetaObjectInfo &self) { return py::str(self.className.constData()); },
            "The name of the Qt class.")
        .def_property_readonly(
            "super_class", [](const MetaObjectInfo &self) { return self.superClass; },
            "The QMetaObject of the base class (None for QObject).")
        .def(
            "methods", [](const MetaObjectInfo &self) { return toList(self.methods); },
            "The signatures of the methods and slots, base classes first.")
        .def(
            "signals", [](const MetaObjectInfo &self) { return toList(self.signals); },
            "The signatures of the signals, base classes first.")
        .def(
            "properties", [](const MetaObjectInfo &self) { return toList(self.properties); },
            "The names of the properties, base classes first.");
}

} // namespace oxa
