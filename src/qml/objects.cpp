#include "qml/objects.h"

#include "convert/js.h"
#include "convert/strings.h"
#include "runtime/errors.h"
#include "runtime/gil.h"
#include "runtime/qml_errors.h"
#include "object/keep_alive.h"
#include "object/wrap.h"

#include <QHash>
#include <QJSValue>
#include <QMultiHash>
#include <QQmlContext>
#include <QThread>

#include <string>

namespace oxa {

namespace {

// Every live map, by id (what the JavaScript functions name) and by target (whom Python's
// assignments concern). Maps live on the application's thread.
QHash<quint64, PyObjectMap *> &mapsById() {
    static QHash<quint64, PyObjectMap *> maps;
    return maps;
}
QMultiHash<PyObject *, PyObjectMap *> &mapsByTarget() {
    static QMultiHash<PyObject *, PyObjectMap *> maps;
    return maps;
}
quint64 nextMapId = 0;

// Keys that QQmlPropertyMap keeps for itself.
bool reservedKey(const QString &name) {
    static const QStringList reserved = {QStringLiteral("keys"),
                                         QStringLiteral("valueChanged"),
                                         QStringLiteral("QObject"),
                                         QStringLiteral("destroyed"),
                                         QStringLiteral("deleteLater"),
                                         QStringLiteral("objectName"),
                                         QStringLiteral("objectNameChanged")};
    return reserved.contains(name);
}

// One per engine, a child of it: what the JavaScript functions of the maps call.
class Dispatcher : public QObject {
    Q_OBJECT
public:
    explicit Dispatcher(QQmlEngine *engine) : QObject(engine), engine_(engine) {
        setObjectName(QStringLiteral("_oxa_dispatcher"));
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    }

    static Dispatcher *of(QQmlEngine *engine) {
        static const QString name = QStringLiteral("_oxa_dispatcher");
        if (auto *found = engine->findChild<Dispatcher *>(name, Qt::FindDirectChildrenOnly))
            return found;
        return new Dispatcher(engine);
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
            PyObjectMap *map = mapsById().value(quint64(id));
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
            return toQmlValue(result, engine_, nullptr);
        } catch (...) {
            setErrorFromException();
        }
        if (PyErr_ExceptionMatches(PyExc_KeyboardInterrupt) ||
            PyErr_ExceptionMatches(PyExc_SystemExit)) {
            callbackFailed(); // ends the event loop, as from any callback
            return {};
        }
        const QString message = describePending();
        rememberPythonError(engine_, message);
        engine_->throwError(message);
        return {};
    }

    // "TypeName: message" of the pending Python error, leaving it pending.
    static QString describePending() {
        PyObject *type, *value, *trace;
        PyErr_Fetch(&type, &value, &trace);
        PyErr_NormalizeException(&type, &value, &trace);
        QString text = QString::fromUtf8(reinterpret_cast<PyTypeObject *>(type)->tp_name);
        if (PyObject *shown = value ? PyObject_Str(value) : nullptr) {
            const char *utf8 = PyUnicode_AsUTF8(shown);
            if (utf8 && *utf8) text += QStringLiteral(": ") + QString::fromUtf8(utf8);
            Py_DECREF(shown);
        }
        PyErr_Clear();
        PyErr_Restore(type, value, trace);
        return text;
    }

    QQmlEngine *engine_;
    QJSValue self_;
    QJSValue call_;
};

// Assignments to the attributes of an object that maps stand for reach the maps: at once on
// the maps' thread, else queued to it (a worker thread may assign; the map is QML's).
void notifyMaps(py::handle self, py::handle name) {
    if (!PyUnicode_Check(name.ptr())) return;
    const auto maps = mapsByTarget().values(self.ptr());
    if (maps.isEmpty()) return;
    const QString key = toQString(name.ptr());
    PythonCall call; // bindings may run Python code; its errors are raised here
    for (const QPointer<PyObjectMap> &map :
         QVector<QPointer<PyObjectMap>>(maps.begin(), maps.end())) {
        if (!map) continue;
        if (map->thread() == QThread::currentThread()) {
            map->refresh(key);
            continue;
        }
        QMetaObject::invokeMethod(
            map.data(),
            [map, key] {
                GilGuard lock;
                if (lock && map) runCallback([&] { map->refresh(key); });
            },
            Qt::QueuedConnection);
    }
    call.raiseCarried();
}

// Makes the object's class tell its maps about assignments and deletions of attributes:
// __setattr__ and __delattr__ of the class (its own or inherited) are wrapped once, in
// place, so the object keeps its class (identity, pickling and equality stay as they were).
// Objects of built-in and extension types, whose classes cannot be changed, are shown as
// they are now, without following later assignments.
void followAssignments(py::handle target) {
    PyTypeObject *type = Py_TYPE(target.ptr());
    if (!(type->tp_flags & Py_TPFLAGS_HEAPTYPE)) return;
    const py::handle cls(reinterpret_cast<PyObject *>(type));
    if (py::hasattr(cls, "_oxa_follows_assignments")) return; // this class or a base
    try {
        const py::object setter = cls.attr("__setattr__");
        const py::object deleter = cls.attr("__delattr__");
        py::setattr(cls, "__setattr__",
                    py::cpp_function(
                        [setter](py::handle self, py::handle name, py::handle value) {
                            setter(self, name, value);
                            notifyMaps(self, name);
                        },
                        py::name("__setattr__"), py::is_method(cls)));
        py::setattr(cls, "__delattr__",
                    py::cpp_function(
                        [deleter](py::handle self, py::handle name) {
                            deleter(self, name);
                            notifyMaps(self, name);
                        },
                        py::name("__delattr__"), py::is_method(cls)));
        py::setattr(cls, "_oxa_follows_assignments", py::bool_(true));
    } catch (py::error_already_set &) {
        // a class that refuses new attributes: not followed (see above)
    }
}

PyObject *standsFor(QObject *object) {
    if (auto *map = qobject_cast<PyObjectMap *>(object)) return map->target().ptr();
    return nullptr;
}

} // namespace

PyObjectMap::PyObjectMap(py::handle target, QQmlEngine *engine, QObject *parent)
    : QQmlPropertyMap(this, parent), target_(py::reinterpret_borrow<py::object>(target)),
      engine_(engine), id_(++nextMapId) {
    if (!parent) QQmlEngine::setObjectOwnership(this, QQmlEngine::JavaScriptOwnership);
    followAssignments(target_);
    const auto names = py::reinterpret_steal<py::list>(PyObject_Dir(target_.ptr()));
    if (!names) throw py::error_already_set();
    for (const py::handle name : names) {
        const QString key = toQString(name.ptr());
        if (key.startsWith('_') || reservedKey(key)) continue;
        PyObject *value = PyObject_GetAttr(target_.ptr(), name.ptr());
        if (!value) { // an attribute that fails to read (a property) is left out
            PyErr_Clear();
            continue;
        }
        insert(key, valueFor(key, py::reinterpret_steal<py::object>(value)));
    }
    // Known only once nothing above can throw: a constructor that throws runs no destructor.
    mapsById().insert(id_, this);
    mapsByTarget().insert(target_.ptr(), this);
}

PyObjectMap::~PyObjectMap() {
    GilGuard lock; // the registries are used under the interpreter lock
    mapsById().remove(id_);
    mapsByTarget().remove(target_.ptr(), this);
    if (!lock) {
        target_.release(); // the interpreter is gone
        return;
    }
    target_ = py::object();
}

QVariant PyObjectMap::valueFor(const QString &name, py::handle value) {
    if (isJsData(value)) return toJsVariant(value);
    if (PyCallable_Check(value.ptr())) {
        if (!engine_) return {};
        return QVariant::fromValue(Dispatcher::of(engine_)->function(id_, name));
    }
    return QVariant::fromValue<QObject *>(new PyObjectMap(value, engine_, this));
}

void PyObjectMap::refresh(const QString &name) {
    if (name.startsWith('_') || reservedKey(name) || name == writing_) return;
    PyObject *value = PyObject_GetAttr(target_.ptr(), fromQString(name).ptr());
    if (!value) {
        PyErr_Clear();
        if (contains(name)) clear(name);
        return;
    }
    const QVariant old = this->value(name);
    if (QObject *child = old.value<QObject *>()) {
        if (qobject_cast<PyObjectMap *>(child) && child->parent() == this) child->deleteLater();
    }
    insert(name, valueFor(name, py::reinterpret_steal<py::object>(value)));
}

// QML assigned a key: the Python object's attribute gets the value. If Python refuses it,
// the error goes the way of callback errors and the key keeps its value.
QVariant PyObjectMap::updateValue(const QString &key, const QVariant &input) {
    GilGuard lock;
    if (!lock) return value(key);
    const QString outer = writing_;
    writing_ = key;
    const bool done =
        runCallback([&] { py::setattr(target_, fromQString(key), fromQmlValue(input)); });
    writing_ = outer;
    return done ? input : value(key);
}

QVariant toQmlValue(py::handle value, QQmlEngine *engine, QObject *owner) {
    if (py::isinstance<ObjectRef>(value)) {
        auto &ref = value.cast<ObjectRef &>();
        QObject *object = ref.getFromAnyThread();
        if (ref.owned() && owner && !object->parent()) keepAlive(owner, value);
        return QVariant::fromValue(object);
    }
    if (isJsData(value)) return toJsVariant(value);
    if (!engine) throw std::runtime_error("no QML engine to hand the object to");
    return QVariant::fromValue<QObject *>(new PyObjectMap(value, engine, owner));
}

py::object fromQmlValue(const QVariant &value) {
    return fromJsVariant(value);
}

void registerObjectMaps() {
    detail::setStandInLookup(&standsFor);
}

} // namespace oxa

#include "objects.moc"
