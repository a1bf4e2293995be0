#include "object/metaobject.h"

#include "convert/strings.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace oxa {

namespace {

py::list toList(const std::vector<QByteArray> &names) {
    py::list list;
    for (const QByteArray &name : names)
        list.append(fromQString(QString::fromLatin1(name)));
    return list;
}

} // namespace

py::object wrapMetaObject(const QMetaObject *meta) {
    if (!meta) return py::none();
    MetaObjectInfo info;
    info.className = meta->className();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        switch (method.methodType()) {
        case QMetaMethod::Method:
        case QMetaMethod::Slot:
            info.methods.push_back(method.methodSignature());
            break;
        case QMetaMethod::Signal:
            info.signals.push_back(method.methodSignature());
            break;
        default:
            break;
        }
    }
    for (int i = 0; i < meta->propertyCount(); ++i)
        info.properties.push_back(meta->property(i).name());
    info.superClass = wrapMetaObject(meta->superClass());
    return py::cast(std::move(info));
}

void registerMetaObject(py::module_ &module) {
    py::class_<MetaObjectInfo>(module, "QMetaObject")
        .def_property_readonly(
            "class_name",
            [](const MetaObjectInfo &self) { return py::str(self.className.constData()); })
        .def_property_readonly("super_class",
                               [](const MetaObjectInfo &self) { return self.superClass; })
        .def("methods", [](const MetaObjectInfo &self) { return toList(self.methods); })
        .def("signals", [](const MetaObjectInfo &self) { return toList(self.signals); })
        .def("properties", [](const MetaObjectInfo &self) { return toList(self.properties); });
}

} // namespace oxa
