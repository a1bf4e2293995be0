// The JavaScript functions through which QML calls the methods (and other callables) of the
// Python objects it is shown: each is the engine's one trampoline's call() bound to the
// stand-in's id and the attribute's name, so that it leaves no frame of its own and an
// exception it throws points at the QML code that called it.
#include "qml/trampoline.h"

#include "asyncio/loop.h"
#include "convert/strings.h"
#include "qml/promise.h"
#include "qml/stand_in.h"
#include "runtime/errors.h"
#include "runtime/gil.h"
#include "runtime/qml_errors.h"

#include <QJSValue>
#include <QQmlEngine>

// Arguments from JavaScript as they are, and results handed back as JavaScript values
// (QQmlV4Function and the engine's values: Qt has no public interface for either).
#include <private/qjsvalue_p.h>
#include <private/qv4engine_p.h>

#include <limits>
#include <stdexcept>

namespace oxa {

namespace {

// One per engine, a child of it: what the JavaScript functions of the stand-ins call.
class Trampoline : public QObject {
    Q_OBJECT
public:
    explicit Trampoline(QQmlEngine *engine) : QObject(engine), engine_(engine) {
        setObjectName(QStringLiteral("_oxa_trampoline"));
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    }

    static Trampoline *of(QQmlEngine *engine) {
        static const QString name = QStringLiteral("_oxa_trampoline");
        if (auto *found = engine->findChild<Trampoline *>(name, Qt::FindDirectChildrenOnly))
            return found;
        return new Trampoline(engine);
    }

    // A JavaScript function that calls an attribute of the map's Python object: this object's
    // call() bound to the map's id and the attribute's property index. Being bound, not
    // wrapped, it leaves no frame of its own, so an exception it throws points at the QML code
    // that called it.
    QJSValue function(quint64 id, int attribute) {
        if (call_.isUndefined()) {
            self_ = engine_->newQObject(this);
            call_ = self_.property(QStringLiteral("call"));
        }
        return call_.property(QStringLiteral("bind"))
            .callWithInstance(call_, {self_, QJSValue(double(id)), QJSValue(attribute)});
    }

    // Takes JavaScript's arguments as they are (the id, the attribute, then the caller's), so
    // that QML neither chooses among overloads nor converts them on the way.
    Q_INVOKABLE void call(QQmlV4Function *arguments) {
        QV4::ExecutionEngine *v4 = arguments->v4engine();
        const int count = arguments->length() - 2;
        if (count > 8) {
            // JavaScript would drop the extra ones silently, and Python would not see them.
            v4->throwTypeError(QStringLiteral("a Python method takes at most 8 arguments from QML"));
            return;
        }
        GilGuard lock;
        if (!lock) return;
        const CallbackScope scope;
        try {
            const QV4::Value id = QV4::Value::fromReturnedValue((*arguments)[0]);
            const QV4::Value attribute = QV4::Value::fromReturnedValue((*arguments)[1]);
            PyObjectMap *map = PyObjectMap::withId(quint64(id.toNumber()));
            if (!map) throw std::runtime_error("the Python object behind this function is gone");
            const py::handle name = map->attributeName(attribute.toInt32());
            if (!name) throw std::runtime_error("the Python object behind this function is gone");
            py::object values[9]; // the target, then the arguments
            PyObject *stack[9];
            values[0] = map->target();
            stack[0] = values[0].ptr();
            for (int i = 0; i < count; ++i) {
                values[i + 1] = fromJs(v4, QV4::Value::fromReturnedValue((*arguments)[i + 2]));
                stack[i + 1] = values[i + 1].ptr();
            }
            PyObject *result = PyObject_VectorcallMethod(name.ptr(), stack, size_t(count + 1), nullptr);
            if (!result) throw py::error_already_set();
            arguments->setReturnValue(toJs(v4, map, py::reinterpret_steal<py::object>(result)));
            return;
        } catch (...) {
            setErrorFromException();
        }
        failIntoQml(engine_);
    }

private:
    // An argument as Python gets it: numbers and booleans at once, anything else as
    // QJSValue::toVariant() gives it.
    static py::object fromJs(QV4::ExecutionEngine *v4, const QV4::Value &value) {
        if (value.isInteger()) return py::reinterpret_steal<py::object>(PyLong_FromLong(value.integerValue()));
        if (value.isBoolean()) return py::bool_(value.booleanValue());
        QJSValue argument;
        QJSValuePrivate::setValue(&argument, v4, value);
        if (argument.isCallable()) throw py::type_error("a JavaScript function cannot be passed to Python");
        return fromQmlValue(argument.toVariant());
    }

    // A result as JavaScript gets it: as toQmlValue() converts it, with the common scalars
    // encoded at once. A Python-owned Qt object in it is kept by the object that gave it.
    QV4::ReturnedValue toJs(QV4::ExecutionEngine *v4, PyObjectMap *map, const py::object &result) {
        PyObject *value = result.ptr();
        if (PyBool_Check(value)) return QV4::Encode(value == Py_True);
        if (PyLong_CheckExact(value)) {
            int overflow = 0;
            const long number = PyLong_AsLongAndOverflow(value, &overflow);
            if (!overflow && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                return QV4::Encode(int(number));
        }
        if (PyFloat_CheckExact(value)) return QV4::Encode(PyFloat_AS_DOUBLE(value));
        if (isAwaitable(value))
            return QJSValuePrivate::convertedToValue(v4, promiseFor(engine_, map, result));
        return v4->fromVariant(toQmlValue(result, engine_, map, QString()));
    }

    QQmlEngine *engine_;
    QJSValue self_;
    QJSValue call_;
};

} // namespace

QJSValue pythonFunction(QQmlEngine *engine, quint64 standIn, int attribute) {
    return Trampoline::of(engine)->function(standIn, attribute);
}

} // namespace oxa

#include "trampoline.moc"
