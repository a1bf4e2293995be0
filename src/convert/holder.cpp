#include "convert/holder.h"

#include "runtime/gil.h"

#include <new>

namespace oxa {

ObjectHolder::ObjectHolder(const ObjectHolder &other) : object_(other.object_) {
    if (!object_) return;
    GilGuard lock;
    if (lock) {
        Py_INCREF(object_);
    } else {
        object_ = nullptr; // the interpreter is gone: nothing to share
    }
}

// The last reference may go here, under Qt's code that destroys a QVariant: a Python-owned
// Qt object that goes with it is deleted later, as in any callback.
ObjectHolder::~ObjectHolder() {
    if (!object_) return;
    GilGuard lock;
    if (!lock) return; // without the interpreter the reference is left behind
    const CallbackScope scope;
    Py_DECREF(object_);
}

namespace {
// The last failed conversion of this thread. The object is held (a reference, taken and
// dropped with the interpreter lock), so that another object at its address is not taken
// for it.
thread_local PyObject *failedObject = nullptr;
thread_local int failedType = 0;
thread_local quint64 failedCall = 0; // the carrying call it failed in, 0 for none
} // namespace

bool ObjectHolder::repeatsFailure(const Attempt &attempt) {
    const bool repeated = failedObject == attempt.object && failedType == attempt.type;
    if (repeated && failedCall && failedCall == carryingCall()) return true; // and keep it
    Py_CLEAR(failedObject);
    failedType = 0;
    failedCall = 0;
    return repeated;
}

void ObjectHolder::failed(const Attempt &attempt) {
    Py_XINCREF(attempt.object);
    Py_XSETREF(failedObject, attempt.object);
    failedType = attempt.type;
    failedCall = carryingCall();
}

namespace {

// Meta-type functions for a type whose only member is one PyObject* reference (both
// ObjectHolder and py::object): in-place copy and destruction under the lock.
template <typename T> void destructHeld(void *where) {
    static_cast<T *>(where)->~T();
}

template <> void destructHeld<py::object>(void *where) {
    auto *object = static_cast<py::object *>(where);
    if (!object->ptr()) return;
    GilGuard lock;
    if (!lock) {
        object->release(); // the interpreter is gone: leave the reference behind
        return;
    }
    const CallbackScope scope; // as for ObjectHolder
    object->~object();
}

template <typename T> void *constructHeld(void *where, const void *copy) {
    if (!copy) return new (where) T();
    return new (where) T(*static_cast<const T *>(copy));
}

template <> void *constructHeld<py::object>(void *where, const void *copy) {
    if (!copy || !static_cast<const py::object *>(copy)->ptr()) return new (where) py::object();
    GilGuard lock;
    if (!lock) return new (where) py::object();
    return new (where) py::object(*static_cast<const py::object *>(copy));
}

template <typename T> int registerHeldType(const char *name) {
    static_assert(sizeof(T) == sizeof(void *), "a held object is one pointer");
    return QMetaType::registerNormalizedType(
        QMetaObject::normalizedType(name), destructHeld<T>, constructHeld<T>, int(sizeof(T)),
        QMetaType::NeedsConstruction | QMetaType::NeedsDestruction |
            QMetaType::WasDeclaredAsMetaType,
        nullptr);
}

} // namespace

int holderTypeId() {
    static const int id = registerHeldType<ObjectHolder>("ObjectHolder");
    return id;
}

int pyObjectTypeId() {
    static const int id = registerHeldType<py::object>("py::object");
    return id;
}

QVariant holdObject(py::handle object) {
    const ObjectHolder holder(object);
    return QVariant(holderTypeId(), &holder);
}

py::object heldObject(const QVariant &value) {
    // Both meta-types are one PyObject* laid out the same way.
    return py::reinterpret_borrow<py::object>(*static_cast<PyObject *const *>(value.constData()));
}

namespace {
bool readSameObject(PyObject *held, py::object &out) {
    out = py::reinterpret_borrow<py::object>(held);
    return true;
}
} // namespace

void registerHolderTypes() {
    holderTypeId();
    pyObjectTypeId();
    QMetaType::registerConverter<ObjectHolder, py::object>(
        &ObjectHolder::convertTo<py::object, readSameObject>);
}

} // namespace oxa
