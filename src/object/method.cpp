#include "object/method.h"

#include "convert/variant.h"
#include "object/describe.h"
#include "object/keep_alive.h"
#include "runtime/boundary.h"
#include "runtime/errors.h"

#include <QQmlEngine>
#include <QVariant>

#include <cstddef>
#include <stdexcept>

namespace oxa {

Invocable::Invocable(const QMetaMethod &method)
    : index(method.methodIndex()), returnType(method.returnType()), count(method.parameterCount()),
      convertible(true) {
    for (int i = 0; i < count; ++i) {
        const int type = method.parameterType(i);
        if (i < maximumArguments) types[size_t(i)] = type;
        convertible = convertible && canConvertToType(type);
    }
}

namespace {

// The object of a call, as messages name it; it may have gone while arguments were converted.
std::string describeTarget(const ObjectRef &target) {
    const QObject *object = target.peek();
    return object ? describeObject(object) : std::string("a destroyed ") + target.className();
}

// "argument 'who' of greeted(who: str) of QQuickText 'root'"
std::string describeArgument(const ObjectRef &target, const Invocable &invocable, int i) {
    const QObject *object = target.peek();
    if (!object) return "argument " + std::to_string(i + 1) + " of a method of " + describeTarget(target);
    const QMetaMethod method = object->metaObject()->method(invocable.index);
    const QByteArray name = method.parameterNames().value(i);
    return "argument " + (name.isEmpty() ? std::to_string(i + 1) : "'" + name.toStdString() + "'") + " of " +
           methodText(method) + " of " + describeTarget(target);
}

// "greeting(who: Any) -> Any of QQuickText 'root'" for each overload, one a line.
std::string describeOverloads(QObject *object, const Overloads &overloads) {
    std::string text;
    for (const Invocable &overload : overloads) {
        if (!text.empty()) text += "\n";
        text += methodText(object->metaObject()->method(overload.index));
    }
    return text;
}

} // namespace

py::object invoke(const ObjectRef &target, const Invocable &invocable, PyObject *const *args,
                  Py_ssize_t count, bool keywords) {
    target.get(); // a destroyed object raises before anything else
    try {
        if (keywords) throw std::invalid_argument("Keyword arguments not supported.");
        if (count != invocable.count || count > maximumArguments)
            throw std::invalid_argument("Invalid number of arguments.");
    } catch (...) { // the promised text, and what was called in a note
        setErrorFromException();
        addNoteToPendingError("calling " + describeOverloads(target.get(), {invocable}) + " of " +
                              describeTarget(target) + " with " + std::to_string(count) +
                              (count == 1 ? " argument" : " arguments") + (keywords ? " and keywords" : ""));
        throw py::error_already_set();
    }

    // Each argument as a value of its parameter's type; QVariant parameters (everything QML
    // declares) get the variant itself.
    std::array<QVariant, maximumArguments> values;
    std::array<void *, maximumArguments + 1> slots{};
    for (int i = 0; i < int(count); ++i) {
        const int type = invocable.types[size_t(i)];
        if (type == QMetaType::UnknownType) throw std::invalid_argument("Unsupported type");
        try {
            values[size_t(i)] = toVariantOfType(type, args[i]);
        } catch (...) {
            raiseConversionFailure(describeArgument(target, invocable, i), type, args[i]);
        }
        slots[size_t(i) + 1] = type == QMetaType::QVariant ? static_cast<void *>(&values[size_t(i)])
                                                           : values[size_t(i)].data();
    }

    // The result as a value of the declared return type (a result of a type Qt does not
    // know is dropped).
    QVariant result;
    const int returnType = invocable.returnType;
    if (returnType == QMetaType::QVariant) {
        slots[0] = &result;
    } else if (returnType != QMetaType::Void && returnType != QMetaType::UnknownType) {
        result = QVariant(returnType, nullptr);
        slots[0] = result.data();
    }

    // Converting the arguments ran Python code, which may have destroyed the object: the call
    // checks it again. An uncaught JavaScript exception in a QML function (or in QML code the
    // call ran) is reported by the object's engine: it is raised here, not lost on stderr.
    QtCall call(target, QmlErrors::Raise);
    QObject *object = call.object();
    call.run([&] {
        QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, invocable.index, slots.data());
    });
    for (int i = 0; i < int(count); ++i) {
        if (mayHoldObjects(values[size_t(i)])) keepHandedObjects(object, QString(), values[size_t(i)]);
    }
    return fromVariant(result);
}

py::object callMetaMethod(const ObjectRef &target, int index, const py::args &args,
                          const py::kwargs &kwargs) {
    // The method is read from the live object: a QML object's meta-object goes with it.
    const QMetaObject *meta = target.get()->metaObject();
    return invoke(target, Invocable(meta->method(index)), PySequence_Fast_ITEMS(args.ptr()),
                  PyTuple_GET_SIZE(args.ptr()), kwargs && PyDict_GET_SIZE(kwargs.ptr()) > 0);
}

namespace {

struct MethodObject {
    PyObject_HEAD PyObject *owner; // the object's wrapper (strong)
    std::shared_ptr<const Overloads> *overloads;
    vectorcallfunc vectorcall;
};

// Called with the arguments as Python has them (no tuple made).
PyObject *callMethod(PyObject *self, PyObject *const *args, size_t nargsf, PyObject *kwnames) {
    auto *method = reinterpret_cast<MethodObject *>(self);
    try {
        if (!method->owner) throw std::runtime_error("the Method's object was collected");
        const ObjectRef &target = refOf(method->owner);
        target.get(); // a destroyed object raises before any overload is looked at
        const Py_ssize_t count = PyVectorcall_NARGS(nargsf);
        const bool keywords = kwnames && PyTuple_GET_SIZE(kwnames) > 0;
        for (const Invocable &overload : **method->overloads) {
            if (overload.count == count && overload.convertible)
                return invoke(target, overload, args, count, keywords).release().ptr();
        }
        // The promised text, and what there was to choose from in a note.
        PyErr_SetString(PyExc_ValueError, "Invalid arguments for methods.");
        QObject *object = target.get();
        addNoteToPendingError("no method fits " + std::to_string(count) +
                              (count == 1 ? " argument" : " arguments") + " among those of " +
                              describeObject(object) + ":\n" + describeOverloads(object, **method->overloads));
        throw py::error_already_set();
    } catch (...) {
        setErrorFromException();
        return nullptr;
    }
}

void deallocMethod(PyObject *self) {
    auto *method = reinterpret_cast<MethodObject *>(self);
    PyObject_GC_UnTrack(self);
    Py_CLEAR(method->owner);
    delete method->overloads;
    PyObject_GC_Del(self);
}

// The owner may lead back to the Method (one kept in an attribute of an instance of a Python
// subclass): the garbage collector sees the link.
int traverseMethod(PyObject *self, visitproc visit, void *arg) {
    Py_VISIT(reinterpret_cast<MethodObject *>(self)->owner);
    return 0;
}

int clearMethod(PyObject *self) {
    Py_CLEAR(reinterpret_cast<MethodObject *>(self)->owner);
    return 0;
}

// What help() shows of a Method: its overloads' Python signatures and its object.
QObject *objectOf(py::handle self) {
    PyObject *owner = reinterpret_cast<MethodObject *>(self.ptr())->owner;
    return owner ? refOf(owner).peek() : nullptr;
}

const Overloads &overloadsOf(py::handle self) {
    return **reinterpret_cast<MethodObject *>(self.ptr())->overloads;
}

py::object methodDoc(py::handle self) {
    QObject *object = objectOf(self);
    if (!object) return py::str("A method of a destroyed object.");
    const Overloads &overloads = overloadsOf(self);
    std::string text = overloads.size() > 1 ? describeOverloads(object, overloads) + "\n\n" : "";
    text += "A method of " + describeObject(object) + ".";
    if (overloads.size() > 1) text += " A call chooses the first whose parameter count fits.";
    return py::str(text);
}

py::object methodSignatureOf(py::handle self) {
    QObject *object = objectOf(self);
    const Overloads &overloads = overloadsOf(self);
    if (!object || overloads.size() != 1) return py::none(); // several: the doc lists them
    return methodSignature(object->metaObject()->method(overloads.front().index));
}

py::object methodName(py::handle self) {
    QObject *object = objectOf(self);
    if (!object) return py::str("method");
    return py::str(object->metaObject()->method(overloadsOf(self).front().index).name().toStdString());
}

// A Method is its own result as an attribute of a class (as a builtin method is), which makes
// pydoc show it as a routine: with its signature.
PyObject *methodItself(PyObject *self, PyObject *, PyObject *) {
    return Py_NewRef(self);
}

PyTypeObject methodType = [] {
    PyTypeObject type{PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = "oxa_.types.Method";
    type.tp_basicsize = sizeof(MethodObject);
    type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_HAVE_VECTORCALL;
    type.tp_vectorcall_offset = offsetof(MethodObject, vectorcall);
    type.tp_traverse = &traverseMethod;
    type.tp_clear = &clearMethod;
    type.tp_doc = "The methods of one name of a Qt object; calling it calls the overload whose "
                  "parameters fit the arguments.";
    type.tp_call = &PyVectorcall_Call;
    type.tp_dealloc = &deallocMethod;
    type.tp_descr_get = &methodItself;
    return type;
}();

} // namespace

py::object makeMethod(py::handle owner, std::shared_ptr<const Overloads> overloads) {
    auto *method = PyObject_GC_New(MethodObject, &methodType);
    if (!method) throw py::error_already_set();
    method->owner = owner.inc_ref().ptr();
    method->overloads = new std::shared_ptr<const Overloads>(std::move(overloads));
    method->vectorcall = &callMethod;
    PyObject_GC_Track(method);
    return py::reinterpret_steal<py::object>(reinterpret_cast<PyObject *>(method));
}

void registerMethodClass(py::module_ &types) {
    if (PyType_Ready(&methodType) != 0) throw py::error_already_set();
    describeInstances(&methodType, &methodDoc, &methodSignatureOf, &methodName);
    // For an instance, as a class made in Python has it (pydoc names the module by it).
    const py::object module = py::handle(reinterpret_cast<PyObject *>(&methodType)).attr("__module__");
    if (PyDict_SetItemString(methodType.tp_dict, "__module__", module.ptr()) != 0)
        throw py::error_already_set();
    types.attr("Method") = py::handle(reinterpret_cast<PyObject *>(&methodType));
}

} // namespace oxa
