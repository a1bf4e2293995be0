// The JavaScript functions through which QML calls the methods (and other callables) of the
// Python objects it is shown: each is the engine's one trampoline's call() bound to the
// stand-in's id and the attribute's name, so that it leaves no frame of its own and an
// exception it throws points at the QML code that called it.
#include "qml/trampoline.h"

#include "convert/strings.h"
#include "qml/stand_in.h"
#include "runtime/errors.h"
#include "runtime/gil.h"
#include "runtime/qml_errors.h"

#include <QJSValue>
#include <QQmlEngine>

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

    // A JavaScript function that calls the named attribute of the map's Python object: this
    // object's call() bound to the map and the name. Being bound, not wrapped, it leaves no
    // frame of its own, so an exception it throws points at the QML code that called it.
    QJSValue function(quint64 id, const QString &name) {
        if (call_.isUndefined()) {
            self_ = engine_->newQObject(this);
            call_ = self_.property(QStringLiteral("call"));
        }
        return call_.property(QStringLiteral("bind"))
            .callWithInstance(call_, {self_, QJSValue(double(id)), QJSValue(name)});
    }

    // One overload per number of arguments, up to eight; a ninth means too many (JavaScript
    // would drop the extra ones silently, and Python would not see them).
    Q_INVOKABLE QVariant call(double id, const QString &name) { return dispatch(id, name, {}); }
    Q_INVOKABLE QVariant call(double id, const QString &name, const QJSValue &a) {
        return dispatch(id, name, {a});
    }
    Q_INVOKABLE QVariant call(double id, const QString &name, const QJSValue &a,
                              const QJSValue &b) {
        return dispatch(id, name, {a, b});
    }
    Q_INVOKABLE QVariant call(double id, const QString &name, const QJSValue &a, const QJSValue &b,
                              const QJSValue &c) {
        return dispatch(id, name, {a, b, c});
    }
    Q_INVOKABLE QVariant call(double id, const QString &name, const QJSValue &a, const QJSValue &b,
                              const QJSValue &c, const QJSValue &d) {
        return dispatch(id, name, {a, b, c, d});
    }
    Q_INVOKABLE QVariant call(double id, const QString &name, const QJSValue &a, const QJSValue &b,
                              const QJSValue &c, const QJSValue &d, const QJSValue &e) {
        return dispatch(id, name, {a, b, c, d, e});
    }
    Q_INVOKABLE QVariant call(double id, const QString &name, const QJSValue &a, const QJSValue &b,
                              const QJSValue &c, const QJSValue &d, const QJSValue &e,
                              const QJSValue &f) {
        return dispatch(id, name, {a, b, c, d, e, f});
    }
    Q_INVOKABLE QVariant call(double id, const QString &name, const QJSValue &a, const QJSValue &b,
                              const QJSValue &c, const QJSValue &d, const QJSValue &e,
                              const QJSValue &f, const QJSValue &g) {
        return dispatch(id, name, {a, b, c, d, e, f, g});
    }
    Q_INVOKABLE QVariant call(double id, const QString &name, const QJSValue &a, const QJSValue &b,
                              const QJSValue &c, const QJSValue &d, const QJSValue &e,
                              const QJSValue &f, const QJSValue &g, const QJSValue &h) {
        return dispatch(id, name, {a, b, c, d, e, f, g, h});
    }
    Q_INVOKABLE QVariant call(double, const QString &, const QJSValue &, const QJSValue &,
                              const QJSValue &, const QJSValue &, const QJSValue &,
                              const QJSValue &, const QJSValue &, const QJSValue &,
                              const QJSValue &) {
        engine_->throwError(QJSValue::TypeError,
                            QStringLiteral("a Python method takes at most 8 arguments from QML"));
        return {};
    }

private:
    QVariant dispatch(double id, const QString &name, std::initializer_list<QJSValue> arguments) {
        GilGuard lock;
        if (!lock) return {};
        const CallbackScope scope;
        try {
            PyObjectMap *map = PyObjectMap::withId(quint64(id));
            if (!map) throw std::runtime_error("the Python object behind this function is gone");
            py::tuple values(arguments.size());
            size_t i = 0;
            for (const QJSValue &argument : arguments) {
                if (argument.isCallable())
                    throw py::type_error("a JavaScript function cannot be passed to Python");
                values[i++] = fromQmlValue(argument.toVariant());
            }
            const py::object callable = map->target().attr(fromQString(name));
            const py::object result = callable(*values);
            // A Python-owned Qt object in the result is kept by the object that gave it.
            return toQmlValue(result, engine_, map, QString());
        } catch (...) {
            setErrorFromException();
        }
        failIntoQml(engine_);
        return {};
    }

    QQmlEngine *engine_;
    QJSValue self_;
    QJSValue call_;
};

} // namespace

QJSValue pythonFunction(QQmlEngine *engine, quint64 standIn, const QString &name) {
    return Trampoline::of(engine)->function(standIn, name);
}

} // namespace oxa

#include "trampoline.moc"
