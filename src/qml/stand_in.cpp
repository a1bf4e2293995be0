#include "qml/stand_in.h"

#include "convert/js.h"
#include "convert/strings.h"
#include "object/keep_alive.h"
#include "object/wrap.h"
#include "qml/follow.h"
#include "qml/trampoline.h"
#include "runtime/boundary.h"
#include "runtime/errors.h"
#include "runtime/gil.h"
#include "runtime/qml_errors.h"

#include <private/qqmldata_p.h>
#include <private/qqmlopenmetaobject_p.h>

#include <QHash>
#include <QVarLengthArray>
#include <QJSValue>
#include <QMetaMethod>
#include <QMultiHash>
#include <QPair>
#include <QQmlContext>
#include <QSet>
#include <QThread>

#include <exception>
#include <string>

namespace oxa {

namespace {

// Every live stand-in, by id (what the JavaScript functions name), by target (whom Python's
// assignments concern) and by engine and target (the memo). Stand-ins live on the
// application's thread; the tables are used with the interpreter lock held.
QHash<quint64, PyObjectMap *> &mapsById() {
    static QHash<quint64, PyObjectMap *> maps;
    return maps;
}
QMultiHash<PyObject *, PyObjectMap *> &mapsByTarget() {
    static QMultiHash<PyObject *, PyObjectMap *> maps;
    return maps;
}
using MemoKey = QPair<QObject *, PyObject *>;
QHash<MemoKey, PyObjectMap *> &memo() {
    static QHash<MemoKey, PyObjectMap *> maps;
    return maps;
}
quint64 nextMapId = 0;

// Attributes that QML sees: public ones, and none that the stand-in's own class has.
bool shown(const QByteArray &name) {
    static const QSet<QByteArray> own = [] {
        QSet<QByteArray> names;
        const QMetaObject &meta = PyObjectMap::staticMetaObject;
        for (int i = 0; i < meta.propertyCount(); ++i)
            names.insert(meta.property(i).name());
        for (int i = 0; i < meta.methodCount(); ++i)
            names.insert(meta.method(i).name());
        return names;
    }();
    return !name.isEmpty() && !name.startsWith('_') && !own.contains(name);
}

py::object steal(PyObject *object) {
    if (!object) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(object);
}

// Python assigned an attribute of an object that stand-ins may stand for: they follow, at
// once on their thread, else through its event loop (a worker thread may assign; the
// stand-in is QML's).
int assigned(PyObject *object, PyObject *name) {
    if (!PyUnicode_Check(name)) return 0;
    const auto &byTarget = mapsByTarget();
    QVarLengthArray<QPointer<PyObjectMap>, 4> maps;
    for (auto found = byTarget.constFind(object); found != byTarget.constEnd() && found.key() == object; ++found)
        maps.append(found.value());
    try {
        std::exception_ptr failed; // every stand-in follows; the first error is raised
        for (const QPointer<PyObjectMap> &map : maps) {
            if (!map) continue;
            if (map->thread() == QThread::currentThread()) {
                try {
                    map->refresh(name);
                } catch (...) {
                    if (!failed) failed = std::current_exception();
                }
                continue;
            }
            Py_ssize_t size;
            const char *utf8 = PyUnicode_AsUTF8AndSize(name, &size);
            if (!utf8) throw py::error_already_set();
            QMetaObject::invokeMethod(
                map.data(),
                [map, key = QByteArray(utf8, int(size))] {
                    GilGuard lock;
                    if (lock && map) runCallback([&] {
                        map->refresh(steal(PyUnicode_DecodeUTF8(key.constData(), key.size(), nullptr)));
                    });
                },
                Qt::QueuedConnection);
        }
        if (failed) std::rethrow_exception(failed);
        return 0;
    } catch (...) {
        setErrorFromException();
        return -1;
    }
}

PyObject *standsFor(QObject *object) {
    if (auto *map = qobject_cast<PyObjectMap *>(object)) return map->target().ptr();
    return nullptr;
}

} // namespace

// The stand-in's dynamic properties, one per attribute: QQmlOpenMetaObject builds the
// meta-object (and makes a property for a name QML asks for, so that a binding on an
// attribute Python adds later follows it); the values are the stand-in's own, read from
// Python when QML first asks for one. They are looked up afresh after every call into Python,
// which may add properties (a getter that assigns, a binding that reads more).
class PyObjectMap::Meta : public QQmlOpenMetaObject {
public:
    explicit Meta(PyObjectMap *map)
        : QQmlOpenMetaObject(map, &PyObjectMap::staticMetaObject, true), map_(map) {}

protected:
    int metaCall(QObject *object, QMetaObject::Call call, int id, void **arguments) override {
        const int offset = type()->propertyOffset();
        if (id >= offset && call == QMetaObject::ReadProperty) {
            *static_cast<QVariant *>(arguments[0]) = map_->value(id - offset);
            return -1;
        }
        if (id >= offset && call == QMetaObject::WriteProperty) {
            map_->assign(id - offset, *static_cast<const QVariant *>(arguments[0]));
            return -1;
        }
        return QQmlOpenMetaObject::metaCall(object, call, id, arguments);
    }

    int createProperty(const char *name, const char *) override {
        const int index = map_->property(QByteArray(name), true);
        return index < 0 ? -1 : type()->propertyOffset() + index;
    }

private:
    PyObjectMap *map_;
};

PyObjectMap *PyObjectMap::of(py::handle target, QQmlEngine *engine) {
    PyObjectMap *known = memo().value(MemoKey(engine, target.ptr()));
    // One that the JavaScript engine let go of is on its way out.
    if (known && !QQmlData::wasDeleted(known)) return known;
    return new PyObjectMap(target, engine);
}

PyObjectMap::PyObjectMap(py::handle target, QQmlEngine *engine)
    : meta_(new Meta(this)), target_(py::reinterpret_borrow<py::object>(target)),
      engine_(engine), memoEngine_(engine), id_(++nextMapId) {
    QQmlEngine::setObjectOwnership(this, QQmlEngine::JavaScriptOwnership);
    followAssignments(target_);
    const auto names = steal(PyObject_Dir(target_.ptr()));
    for (const py::handle name : names) {
        if (!PyUnicode_Check(name.ptr())) continue;
        property(toQString(name.ptr()).toUtf8(), true);
    }
    // Known only once nothing above can throw: a constructor that throws runs no destructor.
    mapsById().insert(id_, this);
    mapsByTarget().insert(target_.ptr(), this);
    countShown(target_.ptr(), 1);
    memo().insert(MemoKey(engine, target_.ptr()), this);
}

PyObjectMap::~PyObjectMap() {
    GilGuard lock; // the tables are used under the interpreter lock
    mapsById().remove(id_);
    if (mapsByTarget().remove(target_.ptr(), this)) countShown(target_.ptr(), -1);
    const MemoKey key(memoEngine_, target_.ptr());
    auto found = memo().find(key);
    if (found != memo().end() && found.value() == this) memo().erase(found);
    if (!lock) { // the interpreter is gone: nothing to release
        target_.release();
        for (Value &value : values_) {
            value.value.clear(); // a carried object is left behind by its own destructor
            value.key.release();
        }
        for (py::object &name : hidden_) name.release();
        return;
    }
    const CallbackScope scope; // what the object owns goes later, not under Qt's code
    values_.clear();
    hidden_.clear();
    target_ = py::object();
}

PyObjectMap *PyObjectMap::withId(quint64 id) {
    return mapsById().value(id);
}

py::handle PyObjectMap::attributeName(int index) {
    if (index < 0 || size_t(index) >= values_.size()) return {};
    Value &value = values_[size_t(index)];
    if (!value.key) {
        PyObject *key = PyUnicode_DecodeUTF8(value.name.constData(), value.name.size(), nullptr);
        if (!key) throw py::error_already_set();
        PyUnicode_InternInPlace(&key);
        value.key = steal(key);
        interned_.insert(key, index);
    }
    return value.key;
}

QJSValue PyObjectMap::jsValue() {
    return engine_ ? engine_->newQObject(this) : QJSValue();
}

int PyObjectMap::property(const QByteArray &name, bool create) {
    const auto found = properties_.constFind(name);
    if (found != properties_.constEnd()) return found.value();
    if (!create || !shown(name) || name.contains('\0')) return -1;
    const int index = meta_->type()->createProperty(name) - meta_->type()->propertyOffset();
    properties_.insert(name, index);
    if (size_t(index) >= values_.size()) values_.resize(size_t(index) + 1);
    values_[size_t(index)].name = name;
    return index;
}

int PyObjectMap::property(py::handle name) {
    const bool interned = PyUnicode_CHECK_INTERNED(name.ptr());
    if (interned) {
        const auto found = interned_.constFind(name.ptr());
        if (found != interned_.constEnd()) return found.value();
    }
    Py_ssize_t size;
    const char *utf8 = PyUnicode_AsUTF8AndSize(name.ptr(), &size);
    if (!utf8) throw py::error_already_set();
    const int index = property(QByteArray(utf8, int(size)), true);
    if (!interned) return index;
    if (index < 0) {
        hidden_.push_back(py::reinterpret_borrow<py::object>(name));
    } else if (!values_[size_t(index)].key) {
        values_[size_t(index)].key = py::reinterpret_borrow<py::object>(name);
    } else {
        return index; // known by another str of the same text
    }
    interned_.insert(name.ptr(), index);
    return index;
}

QVariant PyObjectMap::valueFor(const QByteArray &name, py::handle value) {
    if (isJsData(value)) {
        QVariant converted = toJsVariant(value);
        // A plain value lets go of nothing unless some value before held objects.
        if (handedObjects_ || mayHoldObjects(converted)) {
            handedObjects_ = true;
            keepHandedObjects(this, QString::fromUtf8(name), converted);
        }
        return converted;
    }
    if (!engine_) return {};
    if (PyCallable_Check(value.ptr()))
        return QVariant::fromValue(pythonFunction(engine_, id_, properties_.value(name, -1)));
    return QVariant::fromValue(PyObjectMap::of(value, engine_)->jsValue());
}

// The attribute's value for QML now. An attribute that is not there is undefined; one that
// fails to read otherwise (a property that raises) is undefined too (false), and its error goes
// the way of callback errors (raised by the Python call under way, or reported; SystemExit and
// KeyboardInterrupt end the event loop). Needs the interpreter lock.
bool PyObjectMap::current(int index, QVariant &result) {
    result = QVariant();
    return runCallback([&] {
        const py::handle key = attributeName(index);
        PyObject *value = PyObject_GetAttr(target_.ptr(), key.ptr());
        if (!value) {
            if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw py::error_already_set();
            PyErr_Clear();
            return;
        }
        result = valueFor(values_[size_t(index)].name, steal(value));
    });
}

// A value that failed to read is read again when QML next asks for it.
void PyObjectMap::store(int index, const QVariant &value, bool read) {
    Value &slot = values_[size_t(index)];
    slot.value = value;
    slot.state = read ? Value::Read : Value::Failed;
    const int type = value.userType();
    slot.object = type == QMetaType::QObjectStar ||
                          (QMetaType::typeFlags(type) & QMetaType::PointerToQObject)
                      ? *static_cast<QObject *const *>(value.constData())
                      : nullptr;
}

void PyObjectMap::notify(int index) {
    QMetaObject::activate(this, meta_->type()->signalOffset() + index, nullptr);
}

// Asked for by QML, perhaps from a binding that a call from Python runs, without the lock.
QVariant PyObjectMap::value(int index) {
    if (index < 0 || size_t(index) >= values_.size()) return {};
    if (values_[size_t(index)].state != Value::Read) {
        GilGuard lock;
        if (!lock) return {};
        QVariant read;
        const bool ok = current(index, read); // Python may add properties meanwhile
        if (values_[size_t(index)].state != Value::Read) store(index, read, ok);
    }
    const Value &slot = values_[size_t(index)];
    if (slot.object.isNull() && slot.value.userType() != QMetaType::Nullptr &&
        (QMetaType::typeFlags(slot.value.userType()) & QMetaType::PointerToQObject))
        return QVariant::fromValue<QObject *>(nullptr); // a Qt object that is gone
    return slot.value;
}

// QML assigned the attribute. If Python refuses it, the error goes the way of callback errors
// and the property keeps its value; else it shows what Python stored.
void PyObjectMap::assign(int index, const QVariant &input) {
    if (index < 0 || size_t(index) >= values_.size()) return;
    const QByteArray name = values_[size_t(index)].name;
    QVariant stored;
    bool ok;
    {
        GilGuard lock;
        if (!lock) return;
        const QByteArray outer = writing_;
        writing_ = name;
        const bool done = runCallback([&] {
            const auto key = steal(PyUnicode_DecodeUTF8(name.constData(), name.size(), nullptr));
            if (PyObject_SetAttr(target_.ptr(), key.ptr(), fromQmlValue(input).ptr()) != 0)
                throw py::error_already_set();
        });
        writing_ = outer;
        if (!done) return;
        ok = current(index, stored);
    }
    store(index, stored, ok);
    notify(index);
}

void PyObjectMap::refresh(py::handle name) {
    const int index = property(name); // a new attribute is read when asked for
    if (index < 0 || values_[size_t(index)].state == Value::Unread) return;
    if (!writing_.isNull() && values_[size_t(index)].name == writing_) return;
    QVariant now;
    const bool ok = current(index, now);
    store(index, now, ok);
    const QPointer<PyObjectMap> self(this);
    QtCall call(QtCall::NoObject{}); // bindings run, and may call Python
    call.run([&] {
        if (self) notify(index);
    });
}

QVariant toQmlValue(py::handle value, QQmlEngine *engine, QObject *holder, const QString &slot) {
    if (isJsData(value)) {
        QVariant converted = toJsVariant(value);
        if (holder) keepHandedObjects(holder, slot, converted);
        return converted;
    }
    if (!engine) throw std::runtime_error("no QML engine to hand the object to");
    PyObjectMap *map = PyObjectMap::of(value, engine);
    const QJSValue js = map->jsValue();
    // A result given to JavaScript: JavaScript holds it from here on.
    if (!holder || slot.isEmpty()) return QVariant::fromValue(js);
    keepHandedObjects(holder, slot, QVariant(), js);
    return QVariant::fromValue<QObject *>(map);
}

QVariantMap initialValues(const py::dict &values, QQmlEngine *engine) {
    QVariantMap map;
    for (const auto &item : values) {
        if (!PyUnicode_Check(item.first.ptr())) throw py::type_error("property names must be str");
        const QString name = toQString(item.first.ptr());
        map.insert(name, toQmlValue(item.second, engine, engine->rootContext(),
                                    QStringLiteral("initial ") + name));
    }
    return map;
}

py::object fromQmlValue(const QVariant &value) {
    return fromJsVariant(value);
}

void registerObjectMaps() {
    registerFollowing();
    setAssignmentHook(&assigned);
    detail::setStandInLookup(&standsFor);
}

} // namespace oxa

