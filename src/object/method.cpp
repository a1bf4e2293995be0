#include "object/method.h"

#include "convert/variant.h"
#include "module/errors.h"
#include "module/gil.h"
#include "object/js_errors.h"

#include <QQmlEngine>
#include <QVariant>

#include <array>
#include <stdexcept>

namespace oxa {

namespace {
constexpr int maximumArguments = 10;
}

py::object callMetaMethod(const ObjectRef &target, const QMetaMethod &method, const py::args &args,
                          const py::kwargs &kwargs) {
    target.get(); // a destroyed object raises before anything else
    if (kwargs && PyDict_Size(kwargs.ptr()) > 0)
        throw std::invalid_argument("Keyword arguments not supported.");
    const Py_ssize_t count = PyTuple_GET_SIZE(args.ptr());
    if (count != method.parameterCount() || count > maximumArguments) {
        throw std::invalid_argument("Invalid number of arguments.");
    }

    // Each argument as a value of its parameter's type; QVariant parameters (everything QML
    // declares) get the variant itself.
    std::array<QVariant, maximumArguments> values;
    std::array<void *, maximumArguments + 1> slots{};
    for (int i = 0; i < int(count); ++i) {
        const int type = method.parameterType(i);
        if (type == QMetaType::UnknownType) throw std::invalid_argument("Unsupported type");
        values[size_t(i)] = toVariantOfType(type, PyTuple_GET_ITEM(args.ptr(), i));
        slots[size_t(i) + 1] = type == QMetaType::QVariant ? static_cast<void *>(&values[size_t(i)])
                                                           : values[size_t(i)].data();
    }

    // The result as a value of the declared return type (a result of a type Qt does not
    // know is dropped).
    QVariant result;
    const int returnType = method.returnType();
    if (returnType == QMetaType::QVariant) {
        slots[0] = &result;
    } else if (returnType != QMetaType::Void && returnType != QMetaType::UnknownType) {
        result = QVariant(returnType, nullptr);
        slots[0] = result.data();
    }

    // Converting the arguments ran Python code, which may have destroyed the object.
    QObject *object = target.get();
    // An uncaught JavaScript exception in a QML function (or in QML code the call ran) is
    // reported by the object's engine: it is raised here, not lost on stderr.
    QmlErrorCapture errors(qmlEngine(object));
    PythonCall call;
    {
        GilRelease unlocked;
        QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, method.methodIndex(),
                              slots.data());
    }
    call.raiseCarried();
    errors.raiseIfAny();
    return fromVariant(result);
}

py::object Method::call(const py::args &args, const py::kwargs &kwargs) const {
    const ObjectRef &target = owner_.cast<ObjectRef &>();
    target.get(); // a destroyed object raises before any overload is looked at
    const int count = int(PyTuple_GET_SIZE(args.ptr()));
    for (const QMetaMethod &method : overloads_) {
        if (method.parameterCount() != count) continue;
        bool convertible = true;
        for (int i = 0; i < count && convertible; ++i)
            convertible = canConvertToType(method.parameterType(i));
        if (convertible) return callMetaMethod(target, method, args, kwargs);
    }
    throw std::invalid_argument("Invalid arguments for methods.");
}

} // namespace oxa
