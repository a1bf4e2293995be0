#include "qml/objects.h"

#include "convert/js.h"
#include "convert/strings.h"
#include "module/errors.h"
#include "module/gil.h"
#include "object/js_errors.h"
#include "object/wrap.h"

#include <QHash>
#include <QJSValue>
#include <QMultiHash>
#include <QQmlContext>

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

// Holds a Python object for as long as its Qt parent lives.
class PythonKeeper : public QObject {
public:
    PythonKeeper(QObject *owner, py::handle object)
        : QObject(owner), object_(py::reinterpret_borrow<py::object>(object)) {}
    ~PythonKeeper() override {
        GilGuard lock;
        if (!lock) {
            object_.release(); // the interpreter is gone
            return;
        }
        object_ = py::object();
    }

private:
    py::object object_;
};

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

    // A JavaScript function that calls the named attribute of the map's Python object.
    QJSValue function(quint64 id, const QString &name) {
        if (maker_.isUndefined()) {
            maker_ = engine_->evaluate(
                QStringLiteral(
                    "(function (dispatcher, id, name) { return function () { return "
                    "dispatcher.call(id, name, Array.prototype.slice.call(arguments)); }; })"),
                QStringLiteral("python:call"));
        }
        return maker_.call({engine_->newQObject(this), QJSValue(double(id)), QJSValue(name)});
    }

    Q_INVOKABLE QVariant call(double id, const QString &name, const QVariantList &arguments) {
        GilGuard lock;
        if (!lock) return {};
        const CallbackScope scope;
        try {
            PyObjectMap *map = mapsById().value(quint64(id));
            if (!map) throw std::runtime_error("the Python object behind this function is gone");
            py::tuple values(arguments.size());
            for (int i = 0; i < arguments.size(); ++i)
                values[size_t(i)] = fromQmlValue(arguments.at(i));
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

private:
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
    QJSValue maker_;
};

// Python classes whose instances notify their maps when an attribute is assigned or deleted:
// a subclass with the same name and no new slots, to which a plain object's class is
// switched when a map first stands for it (isinstance still holds).
void notifyMaps(py::handle self, py::handle name) {
    if (!PyUnicode_Check(name.ptr())) return;
    const auto maps = mapsByTarget().values(self.ptr());
    if (maps.isEmpty()) return;
    const QString key = toQString(name.ptr());
    PythonCall call; // bindings may run Python code; its errors are raised here
    for (const QPointer<PyObjectMap> &map :
         QVector<QPointer<PyObjectMap>>(maps.begin(), maps.end())) {
        if (map) map->refresh(key);
    }
    call.raiseCarried();
}

py::dict &notifyingClasses() {
    static auto *classes = new py::dict(); // left to the interpreter's exit on purpose
    return *classes;
}

py::object makeFollowingClass(py::handle cls) {
    const py::object setter = cls.attr("__setattr__");
    const py::object deleter = cls.attr("__delattr__");
    py::dict body;
    body["__slots__"] = py::tuple();
    body["__module__"] = cls.attr("__module__");
    body["__qualname__"] = cls.attr("__qualname__");
    body["__doc__"] = cls.attr("__doc__");
    body["_oxa_follows_assignments"] = true;
    body["__setattr__"] = py::cpp_function(
        [setter](py::handle self, py::handle name, py::handle value) {
            setter(self, name, value);
            notifyMaps(self, name);
        },
        py::name("__setattr__"), py::is_method(cls));
    body["__delattr__"] = py::cpp_function(
        [deleter](py::handle self, py::handle name) {
            deleter(self, name);
            notifyMaps(self, name);
        },
        py::name("__delattr__"), py::is_method(cls));
    const py::handle metaclass(reinterpret_cast<PyObject *>(Py_TYPE(cls.ptr())));
    return metaclass(cls.attr("__name__"), py::make_tuple(cls), body);
}

// Switches a plain object's class to its following subclass. Objects of built-in and
// extension types, and classes whose layout or metaclass do not allow it, are left as they
// are: they are shown as they are now, without following later assignments.
void followAssignments(py::handle target) {
    PyTypeObject *type = Py_TYPE(target.ptr());
    if (!(type->tp_flags & Py_TPFLAGS_HEAPTYPE)) return;
    const py::handle cls(reinterpret_cast<PyObject *>(type));
    if (py::hasattr(cls, "_oxa_follows_assignments")) return;
    try {
        py::dict &classes = notifyingClasses();
        py::object subclass = classes.contains(cls) ? py::object(classes[cls]) : py::object();
        if (!subclass) {
            subclass = makeFollowingClass(cls);
            classes[cls] = subclass;
        }
        if (PyObject_SetAttrString(target.ptr(), "__class__", subclass.ptr()) != 0)
            throw py::error_already_set();
    } catch (py::error_already_set &) {
        // not followed (see above)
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
    mapsById().remove(id_);
    GilGuard lock;
    if (!lock) {
        target_.release(); // the interpreter is gone
        return;
    }
    mapsByTarget().remove(target_.ptr(), this);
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

void keepAlive(QObject *owner, py::handle object) {
    new PythonKeeper(owner, object);
}

void registerObjectMaps() {
    detail::setStandInLookup(&standsFor);
}

} // namespace oxa

#include "objects.moc"
