/*
 * Builds what Python shows of Qt objects and their meta-methods: Python type names for meta-types,
 * the text and inspect.Signature forms of a method, a dir() listing, context added to conversion
 * errors, and per-instance descriptors for a class's __doc__, __signature__, __name__ and
 * __qualname__. pythonTypeName feeds both methodText and methodSignature (through annotation), so
 * the two forms name types alike. The error helpers fetch, normalize and restore the pending
 * Python error, so one must be set when they run. describeInstances puts descriptor objects of a
 * small C type into a class's dict, so that each instance answers through a getter while the class
 * keeps its own values.
 */
#include "object/describe.h"

#include "object/wrap.h"
#include "runtime/errors.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>

#include <cstddef>
#include <cstring>

namespace oxa {

// The switch covers Qt's built-in ids; after it, any pointer to a QObject subclass becomes
// "QObject", QJSValue becomes "Any", and any other type keeps Qt's own name, or "Any" when Qt
// knows no name for the id.
std::string pythonTypeName(int type) {
    switch (type) {
    case QMetaType::Void: return "None";
    case QMetaType::UnknownType:
    case QMetaType::QVariant: return "Any";
    case QMetaType::Bool: return "bool";
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return "int";
    case QMetaType::Double: case QMetaType::Float: return "float";
    case QMetaType::QString: case QMetaType::QUrl: return "str";
    case QMetaType::QByteArray: return "bytes";
    case QMetaType::QVariantList: case QMetaType::QStringList: return "list";
    case QMetaType::QVariantMap: case QMetaType::QVariantHash: return "dict";
    case QMetaType::QDateTime: return "datetime";
    case QMetaType::QObjectStar: return "QObject";
    default: break;
    }
    if (QMetaType::typeFlags(type) & QMetaType::PointerToQObject) return "QObject";
    // The id is looked up by name once, on the first call, and kept in the static.
    static const int jsValue = QMetaType::type("QJSValue");
    if (type == jsValue) return "Any";
    const char *name = QMetaType::typeName(type);
    return name ? name : "Any";
}

std::string describeObject(const QObject *object) {
    // QML derives a class of its own for an object that declares members: "QQuickText_QML_3".
    static const QRegularExpression suffix(QStringLiteral("_QML(TYPE)?_\\d+$"));
    // The pattern also matches the "_QMLTYPE_12" form; "QQuickText_QML_3" with objectName "root"
    // gives "QQuickText 'root'".
    QString text = QString::fromUtf8(object->metaObject()->className()).remove(suffix);
    if (!object->objectName().isEmpty()) text += QStringLiteral(" '%1'").arg(object->objectName());
    return text.toStdString();
}

std::string methodText(const QMetaMethod &method) {
    std::string text = method.name().toStdString() + "(";
    const QList<QByteArray> names = method.parameterNames();
    // names.value(i) yields an empty array when a name is missing, so an unnamed first int
    // parameter of slot f shows as "f(arg0: int) -> None".
    for (int i = 0; i < method.parameterCount(); ++i) {
        const QByteArray name = names.value(i);
        if (i) text += ", ";
        text += (name.isEmpty() ? "arg" + std::to_string(i) : name.toStdString()) + ": " +
                pythonTypeName(method.parameterType(i));
    }
    text += ")";
    if (method.methodType() != QMetaMethod::Signal) text += " -> " + pythonTypeName(method.returnType());
    return text;
}

namespace {

// The annotation of a type name of pythonTypeName(): the Python class where there is one.
py::object annotation(const std::string &name) {
    // "None" maps to py::none() so that inspect prints "-> None"; any name not listed here falls
    // through to a plain string annotation.
    if (name == "None") return py::none();
    if (name == "Any") return py::module_::import("typing").attr("Any");
    if (name == "datetime") return py::module_::import("datetime").attr("datetime");
    if (name == "QObject") return py::module_::import("oxa_").attr("QObject");
    static const char *const builtins[] = {"bool", "int", "float", "str", "bytes", "list", "dict"};
    for (const char *builtin : builtins) {
        if (name == builtin) return py::module_::import("builtins").attr(builtin);
    }
    return py::str(name); // a Qt type without a Python class of its own
}

} // namespace

py::object methodSignature(const QMetaMethod &method) {
    const py::module_ inspect = py::module_::import("inspect");
    const py::object parameter = inspect.attr("Parameter");
    // invoke rejects keyword arguments, so every parameter is made positional-only, which help()
    // shows with a trailing "/".
    const py::object positional = parameter.attr("POSITIONAL_ONLY");
    const QList<QByteArray> names = method.parameterNames();
    py::list parameters;
    for (int i = 0; i < method.parameterCount(); ++i) {
        const QByteArray name = names.value(i);
        parameters.append(parameter(name.isEmpty() ? "arg" + std::to_string(i) : name.toStdString(),
                                    positional, py::arg("annotation") =
                                                    annotation(pythonTypeName(method.parameterType(i)))));
    }
    // A signal's return type is not used; giving it Void makes its signature end in "-> None".
    const int result = method.methodType() == QMetaMethod::Signal ? int(QMetaType::Void) : method.returnType();
    return inspect.attr("Signature")(parameters,
                                     py::arg("return_annotation") = annotation(pythonTypeName(result)));
}

py::list objectDir(py::handle self) {
    // object.__dir__, without asking the object for its __dict__ (a Qt name to look up, and a
    // destroyed object raises): the class's names and those of the instance's own __dict__.
    py::list names = py::module_::import("builtins").attr("dir")(py::type::handle_of(self));
    // The pointer is null when the type has no instance dict, and *dict is null when the instance
    // has not created one yet.
    if (PyObject **dict = _PyObject_GetDictPtr(self.ptr()); dict && *dict) {
        for (const auto &[name, value] : py::reinterpret_borrow<py::dict>(*dict))
            names.append(name);
    }
    QObject *object = refOf(self).peek();
    if (!object) return names; // destroyed: only what the class has
    // What getObjectAttribute resolves: properties, named descendants, methods and signals.
    QSet<QByteArray> found;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        found.insert(QByteArray(meta->property(i).name()));
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Constructor) found.insert(method.name());
    }
    // Recursive, so a named grandchild is listed as well, matching what attribute lookup resolves.
    for (const QObject *child : object->findChildren<QObject *>(QString(), Qt::FindChildrenRecursively)) {
        if (!child->objectName().isEmpty()) found.insert(child->objectName().toUtf8());
    }
    const py::set listed(names); // a Qt name may also be a member of the class ("parent")
    for (const QByteArray &name : found) {
        // The size is passed explicitly so the conversion does not depend on a terminating zero.
        const py::str text(name.constData(), size_t(name.size()));
        if (!listed.contains(text)) names.append(text);
    }
    return names;
}

void addNoteToPendingError(const std::string &note) {
    PyObject *type, *value, *trace;
    // The error is taken out first so that add_note runs with no error pending; normalizing turns
    // a lazily set error into an instance that has add_note.
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    if (value) {
        PyObject *result = PyObject_CallMethod(value, "add_note", "s", note.c_str());
        if (result) {
            Py_DECREF(result);
        } else {
            // A failing add_note leaves an error of its own, which is cleared here so that only
            // the original is restored.
            PyErr_Clear(); // the note is lost, the error stays
        }
    }
    // Gives the three fetched references back to the interpreter as the pending error.
    PyErr_Restore(type, value, trace);
}

void raiseConversionFailure(const std::string &target, int type, py::handle value) {
    // The interpreter's error for a value of the wrong type says nothing of either.
    static const char *const bareTypeError = "bad argument type for built-in operation";
    // Turns the caught C++ exception into the pending Python error that the checks below inspect.
    setErrorFromException();
    const std::string given = Py_TYPE(value.ptr())->tp_name;
    const std::string expected = pythonTypeName(type);
    if (PyErr_Occurred() && PyErr_ExceptionMatches(PyExc_TypeError)) {
        PyObject *errorType, *error, *trace;
        PyErr_Fetch(&errorType, &error, &trace);
        PyErr_NormalizeException(&errorType, &error, &trace);
        // Only the interpreter's exact bare message is rewritten; a TypeError with any other text
        // keeps it and gets a note.
        const bool bare = error && py::str(error).cast<std::string>() == bareTypeError;
        PyErr_Restore(errorType, error, trace);
        if (bare) { // the same error, saying what was expected, caused by the bare one
            const std::string message = target + " must be " + expected + ", not " + given;
            // Chains the pending bare error as __cause__; e.g. a list given for a QString property
            // yields "property 's' of QQuickText 'root' must be str, not list".
            py::raise_from(PyExc_TypeError, message.c_str());
            throw py::error_already_set();
        }
    }
    // E.g. "while converting list to str for argument 'who' of greet(who: str) -> str of
    // QQuickText 'root'".
    addNoteToPendingError("while converting " + given + " to " + expected + " for " + target);
    throw py::error_already_set();
}

namespace {

// The descriptor of describeInstances().
struct InstanceDescriptor {
    // classValue is a strong reference returned on class access; getter computes the value from
    // each instance.
    PyObject_HEAD PyObject *classValue;
    py::object (*getter)(py::handle);
};

PyObject *describe(PyObject *self, PyObject *instance, PyObject *) {
    auto *descriptor = reinterpret_cast<InstanceDescriptor *>(self);
    // A null or None instance means the attribute was read from the class itself.
    if (!instance || instance == Py_None) return Py_NewRef(descriptor->classValue);
    try {
        // release() hands the new reference to the caller; C++ exceptions are turned into Python
        // errors because they must not cross the C API.
        return descriptor->getter(instance).release().ptr();
    } catch (py::error_already_set &error) {
        error.restore();
    } catch (const std::exception &error) {
        PyErr_SetString(PyExc_RuntimeError, error.what());
    }
    return nullptr;
}

void deallocDescriptor(PyObject *self) {
    Py_XDECREF(reinterpret_cast<InstanceDescriptor *>(self)->classValue);
    // The type lacks the GC flag, so the object came from PyObject_New and is freed with
    // PyObject_Free.
    PyObject_Free(self);
}

// A static type filled in by a lambda; it is readied lazily, on the first makeDescriptor call.
PyTypeObject descriptorType = [] {
    PyTypeObject type{PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = "oxa_.types.InstanceDescriptor";
    type.tp_basicsize = sizeof(InstanceDescriptor);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_doc = "A value read from each instance; the class's own on the class.";
    type.tp_descr_get = &describe;
    type.tp_dealloc = &deallocDescriptor;
    return type;
}();

py::object makeDescriptor(py::handle classValue, py::object (*getter)(py::handle)) {
    // PyType_Ready runs once; ready stays false afterwards if it failed.
    static const bool ready = PyType_Ready(&descriptorType) == 0;
    if (!ready) throw py::error_already_set();
    auto *descriptor = PyObject_New(InstanceDescriptor, &descriptorType);
    if (!descriptor) throw py::error_already_set();
    descriptor->classValue = Py_NewRef(classValue.ptr());
    descriptor->getter = getter;
    // PyObject_New returned a new reference, which the result takes over.
    return py::reinterpret_steal<py::object>(reinterpret_cast<PyObject *>(descriptor));
}

} // namespace

void describeInstances(PyTypeObject *type, py::object (*doc)(py::handle),
                       py::object (*signature)(py::handle), py::object (*name)(py::handle)) {
    const auto cls = py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject *>(type));
    const py::dict dict = py::reinterpret_borrow<py::dict>(type->tp_dict);
    // The class's own __doc__ is read before it is replaced, so the class keeps its doc.
    dict["__doc__"] = makeDescriptor(cls.attr("__doc__"), doc);
    dict["__signature__"] = makeDescriptor(py::none(), signature);
    // On the class, its own __name__ and __qualname__ (its metaclass's) come first.
    dict["__name__"] = makeDescriptor(cls.attr("__name__"), name);
    dict["__qualname__"] = makeDescriptor(cls.attr("__qualname__"), name);
    // The dict was edited directly, so the type's attribute cache must be invalidated for lookups
    // to see the descriptors.
    PyType_Modified(type);
}

} // namespace oxa
