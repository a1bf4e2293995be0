#include "object/keep_alive.h"

#include "object/wrap.h"
#include "runtime/errors.h"
#include "runtime/gil.h"

#include <QHash>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace oxa {

namespace {

// Holds Python objects for as long as its Qt parent lives (or until replaced).
class PythonKeeper : public QObject {
public:
    PythonKeeper(QObject *owner, std::vector<py::object> objects, bool registered = false,
                 QString slot = QString())
        : QObject(owner), objects_(std::move(objects)), registered_(registered),
          slot_(std::move(slot)) {
        setObjectName(QStringLiteral("_oxa_keeper"));
    }
    ~PythonKeeper() override;

    void add(py::handle object) {
        for (const py::object &kept : objects_) {
            if (kept.ptr() == object.ptr()) return;
        }
        objects_.push_back(py::reinterpret_borrow<py::object>(object));
    }
    void add(const QJSValue &js) {
        if (!js.isUndefined()) values_.append(js);
    }

private:
    std::vector<py::object> objects_;
    QList<QJSValue> values_; // stand-ins of Python objects, among others
    bool registered_; // in keepers(), under its parent and slot
    QString slot_;
};

// The keeper of each holder and slot, on the holders' thread (the application's). Looked up
// on every property write: by holder first, which most objects are not.
QHash<QObject *, QHash<QString, PythonKeeper *>> &keepers() {
    static QHash<QObject *, QHash<QString, PythonKeeper *>> map;
    return map;
}

PythonKeeper::~PythonKeeper() {
    if (registered_) {
        auto holder = keepers().find(parent());
        if (holder != keepers().end() && holder->value(slot_) == this) {
            holder->remove(slot_);
            if (holder->isEmpty()) keepers().erase(holder);
        }
    }
    values_.clear();
    if (objects_.empty()) return;
    GilGuard lock;
    if (!lock) { // the interpreter is gone: nothing to release
        for (py::object &object : objects_)
            object.release();
        return;
    }
    // The objects go under Qt's code that destroys the holder: what they own goes later.
    const CallbackScope scope;
    objects_.clear();
}

void collect(const QVariant &value, std::vector<py::object> &into, int depth = 0) {
    const int type = value.userType();
    if (type == QMetaType::QObjectStar || (QMetaType::typeFlags(type) & QMetaType::PointerToQObject)) {
        QObject *object = *static_cast<QObject *const *>(value.constData());
        if (PyObject *wrapper = owningWrapper(object)) {
            into.push_back(py::reinterpret_borrow<py::object>(wrapper));
            // Said out loud, so that QML never takes it for its own (a QObject a function
            // returns becomes JavaScript's otherwise, and its garbage collector deletes it).
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        }
        return;
    }
    if (depth > 64) return; // deeper data is no model handed over
    if (type == QMetaType::QVariantList) {
        for (const QVariant &item : *static_cast<const QVariantList *>(value.constData()))
            collect(item, into, depth + 1);
    } else if (type == QMetaType::QVariantMap) {
        for (const QVariant &item : *static_cast<const QVariantMap *>(value.constData()))
            collect(item, into, depth + 1);
    }
}

} // namespace

py::object ownersIn(const QVariant &value) {
    std::vector<py::object> found;
    if (mayHoldObjects(value)) collect(value, found);
    if (found.empty()) return py::none();
    py::tuple owners(found.size());
    for (size_t i = 0; i < found.size(); ++i)
        owners[i] = found[i];
    return std::move(owners);
}

void keepAlive(QObject *owner, py::handle object) {
    new PythonKeeper(owner, {py::reinterpret_borrow<py::object>(object)});
}

bool mayKeepHandedObjects(QObject *holder, const QVariant &value) {
    return mayHoldObjects(value) || keepers().contains(holder);
}

void keepHandedObjects(QObject *holder, const QString &slot, const QVariant &value,
                       const QJSValue &js) {
    std::vector<py::object> found;
    if (mayHoldObjects(value)) collect(value, found);
    const bool nothing = found.empty() && js.isUndefined();
    auto &map = keepers();
    if (nothing && (slot.isEmpty() || !map.contains(holder))) return;
    PythonKeeper *keeper = map.value(holder).value(slot);
    if (!slot.isEmpty() && keeper) { // the slot holds another value now
        delete keeper; // leaves the table
        keeper = nullptr;
    }
    if (nothing) return;
    if (!keeper) {
        keeper = new PythonKeeper(holder, {}, true, slot);
        map[holder].insert(slot, keeper);
    }
    for (const py::object &object : found)
        keeper->add(object);
    keeper->add(js);
}

} // namespace oxa
