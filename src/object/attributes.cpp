#include "object/attributes.h"

#include "convert/holder.h"
#include "convert/value_type.h"
#include "convert/variant.h"
#include "object/describe.h"
#include "object/method.h"
#include "object/signal.h"
#include "object/keep_alive.h"
#include "object/wrap.h"
#include "runtime/boundary.h"
#include "runtime/errors.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace oxa {

void AttributeCache::forgetUnless(const QMetaObject *meta) {
    if (meta == meta_) return;
    entries_.clear();
    interned_.clear();
    names_.clear();
    meta_ = meta;
}

namespace {

// Reads the property straight into a value of its type when QQmlProperty::read() would only
// wrap QMetaProperty::read() (a plain property of a type with a conversion of its own).
void chooseStraightRead(AttributeCache::Resolution &resolution) {
    const QQmlProperty &property = resolution.property;
    if (resolution.category != QQmlProperty::Normal) return;
    const int type = resolution.type;
    if (type == QMetaType::UnknownType || type == QMetaType::QVariant || property.property().isEnumType() ||
        QMetaType::sizeOf(type) > int(AttributeCache::readStorage))
        return;
    const ValueTypeRow *row = valueTypeOf(type);
    if (!row || !row->toPython) return;
    resolution.readType = type;
    resolution.readIndex = property.index();
    resolution.toPython = row->toPython;
}

} // namespace

std::shared_ptr<AttributeCache::Resolution>
AttributeCache::resolve(QObject *object, const char *utf8, Py_ssize_t length) {
    const QMetaObject *meta = object->metaObject();
    forgetUnless(meta);
    const QByteArray key = QByteArray::fromRawData(utf8, int(length));
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        const std::shared_ptr<Resolution> &known = found.value();
        if (known->isProperty || (known->propertyCount == meta->propertyCount() &&
                                  known->methodCount == meta->methodCount()))
            return known;
        entries_.erase(found); // the meta-object has grown since
    }
    auto resolution = std::make_shared<Resolution>();
    resolution->name = QString::fromUtf8(utf8, int(length));
    resolution->property = QQmlProperty(object, resolution->name);
    resolution->isProperty = resolution->property.isProperty();
    if (resolution->property.isValid()) {
        resolution->category = resolution->property.propertyTypeCategory();
        resolution->type = resolution->property.propertyType();
    }
    if (resolution->isProperty) chooseStraightRead(*resolution);
    resolution->propertyCount = meta->propertyCount();
    resolution->methodCount = meta->methodCount();
    entries_.insert(QByteArray(utf8, int(length)), resolution);
    return resolution;
}

std::shared_ptr<AttributeCache::Resolution> AttributeCache::resolve(QObject *object, py::handle name) {
    const bool interned = PyUnicode_CHECK_INTERNED(name.ptr());
    if (interned) {
        const QMetaObject *meta = object->metaObject();
        forgetUnless(meta);
        const auto found = interned_.constFind(name.ptr());
        if (found != interned_.constEnd()) {
            const std::shared_ptr<Resolution> &known = found.value();
            if (known->isProperty || (known->propertyCount == meta->propertyCount() &&
                                      known->methodCount == meta->methodCount()))
                return known;
        }
    }
    Py_ssize_t length;
    const char *utf8 = PyUnicode_AsUTF8AndSize(name.ptr(), &length);
    if (!utf8) throw py::error_already_set();
    auto resolution = resolve(object, utf8, length);
    if (interned) {
        if (!interned_.contains(name.ptr())) names_.push_back(py::reinterpret_borrow<py::object>(name));
        interned_.insert(name.ptr(), resolution);
    }
    return resolution;
}

void AttributeCache::resolveMethods(QObject *object, Resolution &resolution) {
    if (resolution.methodsResolved) return;
    const QByteArray name = resolution.name.toUtf8();
    const QMetaObject *meta = object->metaObject();
    auto methods = std::make_shared<Overloads>();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name) continue;
        if (method.methodType() == QMetaMethod::Method ||
            method.methodType() == QMetaMethod::Slot) {
            methods->emplace_back(method);
        } else if (method.methodType() == QMetaMethod::Signal && resolution.signal < 0) {
            resolution.signal = i;
        }
    }
    if (!methods->empty()) resolution.methods = std::move(methods);
    resolution.methodsResolved = true;
}


// A value of a meta-type made in place, destroyed with its holder.
class ValueInPlace {
public:
    explicit ValueInPlace(int type) : type_(type), value_(QMetaType::construct(type, storage_, nullptr)) {}
    ~ValueInPlace() { QMetaType::destruct(type_, value_); }
    ValueInPlace(const ValueInPlace &) = delete;
    ValueInPlace &operator=(const ValueInPlace &) = delete;
    void *get() const { return value_; }

private:
    int type_;
    alignas(std::max_align_t) unsigned char storage_[AttributeCache::readStorage];
    void *value_;
};

py::object getObjectAttribute(py::handle self, py::handle name) {
    ObjectRef &ref = refOf(self);
    QObject *object = ref.get();
    const auto found = ref.attributes().resolve(object, name);
    AttributeCache::Resolution &resolution = *found;
    if (resolution.isProperty) {
        // A read may run QML (a lazily evaluated value, a stand-in that asks Python).
        QtCall call(ref);
        if (!resolution.readType)
            return fromVariant(call.run([&] { return resolution.property.read(); }));
        // As QMetaProperty::read() does it, into a value of the type rather than a QVariant.
        const ValueInPlace value(resolution.readType);
        QVariant instead; // where a meta-call that says so put the value
        int status = -1;
        void *arguments[] = {value.get(), &instead, &status};
        call.run([&] {
            QMetaObject::metacall(call.object(), QMetaObject::ReadProperty, resolution.readIndex, arguments);
        });
        if (status != -1) return fromVariant(instead);
        return resolution.toPython(arguments[0]); // a meta-call may point at a value of its own
    }

    if (QObject *child = object->findChild<QObject *>(resolution.name, Qt::FindChildrenRecursively))
        return wrapObject(child);

    AttributeCache::resolveMethods(object, resolution);
    const auto owner = py::reinterpret_borrow<py::object>(self);
    if (resolution.methods) return makeMethod(owner, resolution.methods);
    if (resolution.signal >= 0)
        return py::cast(Signal(owner, resolution.signal));
    throw py::attribute_error(resolution.name.toStdString());
}

namespace {

// A view's model given a Python object that reaches QML carried, not converted (a list, a
// ListModel or another Qt object's wrapper): the view would show nothing, silently. Said once
// per place in the program, as Python's warnings are.
void warnOfCarriedModel(const QString &name, int type, const QVariant &value, py::handle given) {
    if (name != QLatin1String("model") || type != QMetaType::QVariant) return;
    if (value.userType() != holderTypeId() && value.userType() != pyObjectTypeId()) return;
    const std::string message =
        "a Python object of type " + std::string(Py_TYPE(given.ptr())->tp_name) +
        " assigned to model reaches QML as an opaque Python object, and the view shows no rows "
        "of it; assign oxa_.js(value) (a list, a dict, a ListModel or another Qt object)";
    if (PyErr_WarnEx(PyExc_RuntimeWarning, message.c_str(), 1) != 0)
        throw py::error_already_set();
}

} // namespace

void setObjectAttribute(py::handle self, py::handle name, py::handle value) {
    ObjectRef &ref = refOf(self);
    QObject *object = ref.get();
    // Converting the value may run Python code that changes the cache or destroys the
    // object: the resolution is held, the object checked again before writing.
    const auto resolution = ref.attributes().resolve(object, name);
    const QQmlProperty &property = resolution->property;
    switch (resolution->category) { // no property at all: invalid, as a signal handler's name
    case QQmlProperty::Object:
        throw py::attribute_error("Cannot assign property of type QObject");
    case QQmlProperty::List:
        throw py::attribute_error("Cannot assign property of type QQmlListProperty");
    case QQmlProperty::Normal: {
        QVariant converted;
        try {
            converted = toVariantOfType(resolution->type, value);
        } catch (...) {
            const QObject *now = ref.peek(); // the conversion may have run Python code
            raiseConversionFailure("property '" + resolution->name.toStdString() + "' of " +
                                       (now ? describeObject(now) : std::string("a destroyed object")),
                                   resolution->type, value);
        }
        warnOfCarriedModel(resolution->name, resolution->type, converted, value);
        QtCall call(ref);
        call.run([&] { property.write(converted); });
        if (mayKeepHandedObjects(call.object(), converted))
            keepHandedObjects(call.object(), resolution->name, converted);
        break;
    }
    default: // a signal handler's name (onWidthChanged): no property
        throw py::attribute_error(resolution->name.toStdString());
    }
}

namespace {

// Python's rule for the names a class defines, and for an instance's own __dict__.
bool pythonHas(PyObject *self, PyObject *name, PyObject **found) {
    *found = nullptr;
    PyTypeObject *type = Py_TYPE(self);
    if (_PyType_Lookup(type, name)) return true;
    if (type->tp_dictoffset == 0) return false;
    PyObject **dict = _PyObject_GetDictPtr(self);
    if (!dict || !*dict) return false;
    *found = PyDict_GetItemWithError(*dict, name);
    return *found != nullptr || PyErr_Occurred();
}

PyObject *getAttro(PyObject *self, PyObject *name) {
    if (!PyUnicode_Check(name)) return PyObject_GenericGetAttr(self, name);
    PyObject *own;
    if (pythonHas(self, name, &own)) {
        if (PyErr_Occurred()) return nullptr;
        return own ? Py_NewRef(own) : PyObject_GenericGetAttr(self, name);
    }
    try {
        PyObject *value = getObjectAttribute(self, name).release().ptr();
        // An empty value (a "py::object" property never set) is refused as the binding
        // library refuses such a result of __getattr__.
        if (!value) {
            PyErr_SetString(PyExc_TypeError,
                            "Unable to convert function return value to a Python type! The "
                            "signature was\n\t(self: oxa_.QObject, name: str) -> object");
        }
        return value;
    } catch (...) {
        setErrorFromException();
        return nullptr;
    }
}

// Whether a class that Python code defined (a subclass of a wrapper class, or a base mixed in
// with one) has the name: such names keep Python's rules. The module's own classes do not
// count: assigning one of their members' names writes the Qt property of that name.
bool definedInPython(PyTypeObject *type, PyObject *name) {
    PyObject *mro = type->tp_mro;
    if (!mro) return false;
    const auto *instanceBase = py::detail::get_internals().instance_base;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(mro); ++i) {
        auto *base = reinterpret_cast<PyTypeObject *>(PyTuple_GET_ITEM(mro, i));
        if (base == &PyBaseObject_Type || reinterpret_cast<PyObject *>(base) == instanceBase ||
            isWrapperClass(base))
            continue;
        if (PyDict_GetItemWithError(base->tp_dict, name)) return true;
        if (PyErr_Occurred()) throw py::error_already_set();
    }
    return false;
}

// In the instance's own __dict__ (only instances of Python subclasses have one).
bool inInstanceDict(PyObject *self, PyObject *name) {
    PyObject **dict = _PyObject_GetDictPtr(self);
    if (!dict || !*dict) return false;
    if (PyDict_GetItemWithError(*dict, name)) return true;
    if (PyErr_Occurred()) throw py::error_already_set();
    return false;
}

int setAttro(PyObject *self, PyObject *name, PyObject *value) {
    if (!value || !PyUnicode_Check(name)) return PyObject_GenericSetAttr(self, name, value);
    try {
        setAttribute(self, name, value);
        return 0;
    } catch (...) {
        setErrorFromException();
        return -1;
    }
}

} // namespace

void setAttribute(py::handle self, py::handle name, py::handle value) {
    PyTypeObject *type = Py_TYPE(self.ptr());
    if (isWrapperClass(type)) {
        setObjectAttribute(self, name, value);
        return;
    }
    // An instance of a Python subclass: names its classes define, and those in its __dict__,
    // keep Python's rules.
    auto generic = [&] {
        if (PyObject_GenericSetAttr(self.ptr(), name.ptr(), value.ptr()) != 0)
            throw py::error_already_set();
    };
    if (definedInPython(type, name.ptr()) || inInstanceDict(self.ptr(), name.ptr()))
        return generic();
    try {
        setObjectAttribute(self, name, value);
    } catch (py::attribute_error &error) {
        // A new name that the object has no property of, and that no class defines (the
        // module's classes' members, "parent" for one, stay Qt's), becomes the instance's own
        // attribute, as Python has it.
        const char *utf8 = PyUnicode_AsUTF8(name.ptr());
        if (!_PyObject_GetDictPtr(self.ptr()) || !utf8 || std::strcmp(utf8, error.what()) != 0 ||
            _PyType_Lookup(type, name.ptr()))
            throw;
        generic();
    }
}

void useFastAttributes(PyTypeObject *type) {
    type->tp_getattro = &getAttro;
    type->tp_setattro = &setAttro;
}

void inheritFastAttributes(PyTypeObject *subclass, PyTypeObject *wrapperBase) {
    static PyObject *const setattrName = PyUnicode_InternFromString("__setattr__");
    static PyObject *const getattrName = PyUnicode_InternFromString("__getattr__");
    static PyObject *const getattributeName = PyUnicode_InternFromString("__getattribute__");
    // Python gave the class slots that call __setattr__ and __getattr__ as Python functions;
    // where they are still the wrapper classes' own, the slots they stand for do the same.
    if (_PyType_Lookup(subclass, setattrName) == _PyType_Lookup(wrapperBase, setattrName))
        subclass->tp_setattro = &setAttro;
    if (_PyType_Lookup(subclass, getattrName) == _PyType_Lookup(wrapperBase, getattrName) &&
        _PyType_Lookup(subclass, getattributeName) == _PyType_Lookup(&PyBaseObject_Type, getattributeName))
        subclass->tp_getattro = &getAttro;
}

} // namespace oxa
