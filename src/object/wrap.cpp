#include "object/wrap.h"

#include "object/attributes.h"
#include "runtime/errors.h"
#include "runtime/gil.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace oxa {

namespace {

struct WrapperClass {
    PyTypeObject *type;
    detail::MakeWrapper make;
};

struct Entry {
    PyObject *wrapper; // borrowed: the wrapper removes itself when it goes
    ObjectRef *ref;
};

std::unordered_map<std::type_index, WrapperClass> &classes() {
    static std::unordered_map<std::type_index, WrapperClass> map;
    return map;
}

std::unordered_set<PyTypeObject *> &wrapperTypes() {
    static std::unordered_set<PyTypeObject *> types;
    return types;
}

std::unordered_map<QObject *, Entry> &registry() {
    static std::unordered_map<QObject *, Entry> map;
    return map;
}

quint64 nextSerial = 0;

detail::StandInLookup standInLookup = nullptr;

// An application whose wrapper went while other Python-owned objects were alive: deleting
// it under them would leave them without their application. It goes last, at exit.
QPointer<QObject> &orphanedApplication() {
    static QPointer<QObject> application;
    return application;
}

// QObject keeps its private data behind a protected pointer; reading the public flag that
// marks an object in the middle of its destruction needs no more than this.
struct PrivateAccess : QObject {
    static bool beingDestroyed(QObject *object) {
        return (object->*(&PrivateAccess::d_ptr))->wasDeleted;
    }
};

const WrapperClass &classFor(QObject *object, const std::type_info &declared) {
    auto &map = classes();
    auto exact = map.find(std::type_index(typeid(*object)));
    if (exact != map.end()) return exact->second;
    auto fallback = map.find(std::type_index(declared));
    if (fallback == map.end()) fallback = map.find(std::type_index(typeid(QObject)));
    return fallback->second;
}

// Deletes a Qt object that Python owns: without the interpreter lock (a window waits for
// its render thread, which may call into Python), and on the object's own thread.
void deleteObject(QObject *object) {
    // Inside a callback the object may be the one whose code is calling us (a view that
    // emits "closing"): deleting it there would pull it away under that code.
    if (object->thread() != QThread::currentThread() || insideCallback()) {
        object->deleteLater();
        return;
    }
    GilRelease unlocked;
    delete object;
}

bool otherOwnedObjectsAlive(const ObjectRef *except) {
    for (const auto &[address, entry] : registry()) {
        if (entry.ref != except && entry.ref->owned() && entry.ref->peek()) return true;
    }
    return false;
}

} // namespace

ObjectRef::ObjectRef(QObject *object, bool owned, const char *className)
    : object_(object), address_(object), className_(className), owned_(owned),
      serial_(++nextSerial) {}

AttributeCache &ObjectRef::attributes() const {
    if (!attributes_) attributes_ = std::make_unique<AttributeCache>();
    return *attributes_;
}

ObjectRef::~ObjectRef() {
    auto &map = registry();
    auto entry = map.find(address_);
    if (entry != map.end() && entry->second.ref == this) map.erase(entry);
    QObject *object = object_.data();
    if (!owned_ || !object || object->parent()) return; // a Qt parent owns it now
    if (qobject_cast<QCoreApplication *>(object) && otherOwnedObjectsAlive(this)) {
        orphanedApplication() = object;
        return;
    }
    deleteObject(object);
}

void ObjectRef::throwWrongThread() const {
    throw std::runtime_error(
        std::string(className_) +
        " is used from a thread it does not live in: a Qt object may be used only from its own "
        "thread (the main thread, for everything QML makes); hand the call to that thread with "
        "QTimer.single_shot(0, callable)");
}

void ObjectRef::throwDeleted() const {
    throw std::runtime_error(std::string("wrapped C/C++ object of type ") + className_ +
                             " has been deleted");
}

namespace detail {

void registerWrapperClass(const std::type_info &qtClass, py::handle pythonClass, MakeWrapper make) {
    auto *type = reinterpret_cast<PyTypeObject *>(pythonClass.ptr());
    classes()[std::type_index(qtClass)] = {type, make};
    wrapperTypes().insert(type);
}

void adoptWrapper(PyObject *wrapper, ObjectRef *ref) {
    registry()[ref->peek()] = {wrapper, ref};
}

void useFastAttributes(py::handle pythonClass) {
    oxa::useFastAttributes(reinterpret_cast<PyTypeObject *>(pythonClass.ptr()));
}

void setStandInLookup(StandInLookup lookup) {
    standInLookup = lookup;
}

} // namespace detail

PyObject *owningWrapper(QObject *object) {
    if (!object || object->parent()) return nullptr;
    const auto found = registry().find(object);
    if (found == registry().end() || !found->second.ref->owned() ||
        found->second.ref->peek() != object)
        return nullptr;
    return found->second.wrapper;
}

bool isWrapperClass(PyTypeObject *type) {
    return wrapperTypes().count(type) != 0;
}

py::object wrapObject(QObject *object) {
    return wrapObject(object, typeid(QObject));
}

py::object wrapObject(QObject *object, const std::type_info &declared) {
    if (!object || PrivateAccess::beingDestroyed(object)) return py::none();
    if (standInLookup) {
        if (PyObject *standsFor = standInLookup(object))
            return py::reinterpret_borrow<py::object>(standsFor);
    }
    const WrapperClass &cls = classFor(object, declared);
    auto &map = registry();
    auto found = map.find(object);
    if (found != map.end() && found->second.ref->peek() == object &&
        PyObject_TypeCheck(found->second.wrapper, cls.type)) {
        return py::reinterpret_borrow<py::object>(found->second.wrapper);
    }
    py::object wrapper = cls.make(object);
    auto &ref = wrapper.cast<ObjectRef &>();
    map[object] = {wrapper.ptr(), &ref};
    return wrapper;
}

namespace {
[[noreturn]] void throwCannotCast() {
    throw std::runtime_error(
        // The binding library's own message for this case; kept on purpose.
        "Unable to cast Python instance to C++ type (compile in debug mode for details)");
}
} // namespace

QObject *unwrapObject(py::handle object) {
    if (object.is_none()) return nullptr;
    if (!py::isinstance<ObjectRef>(object)) throwCannotCast();
    return object.cast<ObjectRef &>().getFromAnyThread();
}

QObject *unwrapObject(py::handle object, int pointerType) {
    QObject *unwrapped = unwrapObject(object);
    if (!unwrapped || pointerType == QMetaType::QObjectStar) return unwrapped;
    // A slot declared for a subclass reads the pointer as that subclass.
    const QMetaObject *required = QMetaType::metaObjectForType(pointerType);
    if (required && !required->cast(unwrapped)) throwCannotCast();
    return unwrapped;
}

void deleteOwnedObjects() {
    std::vector<ObjectRef *> owned;
    for (const auto &[address, entry] : registry()) {
        if (entry.ref->owned() && entry.ref->peek()) owned.push_back(entry.ref);
    }
    std::sort(owned.begin(), owned.end(), [](ObjectRef *a, ObjectRef *b) {
        const bool aIsApp = qobject_cast<QCoreApplication *>(a->peek()) != nullptr;
        const bool bIsApp = qobject_cast<QCoreApplication *>(b->peek()) != nullptr;
        if (aIsApp != bIsApp) return bIsApp; // the application last
        return a->serial() > b->serial();
    });
    std::vector<QPointer<QObject>> objects;
    for (ObjectRef *ref : owned)
        objects.emplace_back(ref->peek());
    for (const QPointer<QObject> &object : objects) {
        if (object && !object->parent()) deleteObject(object.data());
    }
    if (QObject *application = orphanedApplication().data()) deleteObject(application);
}

} // namespace oxa
