// The Python class "QObject": fixed members, and attribute access that finds, by name and
// at the time of the call, a property, a named child, the methods or a signal.
#include "convert/casters.h"
#include "convert/strings.h"
#include "convert/variant.h"
#include "module/errors.h"
#include "module/gil.h"
#include "object/metaobject.h"
#include "object/method.h"
#include "object/register.h"
#include "object/signal.h"
#include "object/wrap.h"

#include <QMetaMethod>
#include <QQmlProperty>

#include <cstring>
#include <vector>

namespace oxa {

namespace {

py::object getAttribute(const py::object &self, const py::str &name) {
    QObject *object = self.cast<ObjectRef &>().get();
    Py_ssize_t length;
    const char *utf8 = PyUnicode_AsUTF8AndSize(name.ptr(), &length);
    if (!utf8) throw py::error_already_set();
    const QString qname = QString::fromUtf8(utf8, int(length));

    const QQmlProperty property(object, qname);
    if (property.isProperty()) return fromVariant(property.read());

    if (QObject *child = object->findChild<QObject *>(qname, Qt::FindChildrenRecursively))
        return wrapObject(child);

    const QMetaObject *meta = object->metaObject();
    std::vector<QMetaMethod> methods;
    int signal = -1;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QByteArray methodName = method.name();
        if (methodName.size() != length ||
            std::memcmp(methodName.constData(), utf8, size_t(length)) != 0)
            continue;
        if (method.methodType() == QMetaMethod::Method ||
            method.methodType() == QMetaMethod::Slot) {
            methods.push_back(method);
        } else if (method.methodType() == QMetaMethod::Signal && signal < 0) {
            signal = i;
        }
    }
    if (!methods.empty()) return py::cast(Method(self, std::move(methods)));
    if (signal >= 0) return py::cast(Signal(self, meta->method(signal)));
    throw py::attribute_error(std::string(utf8, size_t(length)));
}

void setAttribute(ObjectRef &self, const py::str &name, const py::object &value) {
    QObject *object = self.get();
    QQmlProperty property(object, toQString(name.ptr()));
    if (!property.isValid()) throw py::attribute_error(name.cast<std::string>());
    switch (property.propertyTypeCategory()) {
    case QQmlProperty::Object:
        throw py::attribute_error("Cannot assign property of type QObject");
    case QQmlProperty::List:
        throw py::attribute_error("Cannot assign property of type QQmlListProperty");
    case QQmlProperty::Normal: {
        const QVariant converted = toVariantOfType(property.propertyType(), value);
        PythonCall call;
        {
            GilRelease unlocked;
            property.write(converted);
        }
        call.raiseCarried();
        break;
    }
    default:
        break;
    }
}

py::list findChildren(ObjectRef &self, const QString &name, bool recursive) {
    const auto children = self.get()->findChildren<QObject *>(
        name, recursive ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly);
    py::list result;
    for (QObject *child : children)
        result.append(wrapObject(child));
    return result;
}

bool setProperty(ObjectRef &self, const char *name, const QVariant &value) {
    QObject *object = self.get();
    PythonCall call;
    bool written;
    {
        GilRelease unlocked;
        written = object->setProperty(name, value);
    }
    call.raiseCarried();
    return written;
}

} // namespace

void registerQObject(py::module_ &module) {
    py::class_<ObjectRef> cls(module, "QObject");
    registerWrapperClass<QObject, ObjectRef>(cls);
    defineOwningInit<ObjectRef>(cls, [] { return new QObject; });
    cls.def("meta_object", [](ObjectRef &self) { return wrapMetaObject(self.get()->metaObject()); })
        .def_property(
            "parent", [](ObjectRef &self) { return wrapObject(self.get()->parent()); },
            [](ObjectRef &self, ObjectRef *parent) {
                self.get()->setParent(parent ? parent->get() : nullptr);
            })
        .def("property",
             [](ObjectRef &self, const char *name) { return self.get()->property(name); })
        .def("set_property", &setProperty)
        .def("find_children", &findChildren)
        .def("__getattr__", &getAttribute)
        .def("__setattr__", &setAttribute);
}

void registerMethodAndSignalClasses(py::module_ &types) {
    py::class_<Method>(types, "Method").def("__call__", &Method::call);
    py::class_<Signal>(types, "Signal")
        .def("__call__", &Signal::call)
        .def("connect", &Signal::connect)
        .def("disconnect", &Signal::disconnect)
        .def("disconnect", &Signal::disconnectAll);
    py::class_<SignalConnection>(types, "SignalConnection")
        .def("disconnect", &SignalConnection::disconnect);
}

} // namespace oxa
