// Python wrappers of Qt objects and the one rule by which Qt object pointers become them.
//
// A wrapper is a Python object holding an ObjectRef: a guarded pointer to the Qt object
// (so use after the object is gone raises RuntimeError instead of crashing) and whether
// Python owns it. Each registered Python class wraps its own ObjectRef type (RefOf<...>),
// so pybind11 keeps the Python class hierarchy; the Qt object itself is not a pybind11
// instance. One registry maps each live Qt object to its wrapper, so the same object comes
// back as the same Python object, and a new object at an old address never comes back as
// the old wrapper.
#pragma once

#include "runtime/thread_state.h"

#include <pybind11/pybind11.h>

#include <QObject>
#include <QPointer>
#include <QThread>

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace oxa {

namespace py = pybind11;

class AttributeCache;

namespace detail {
// The item a paint pass on this thread paints (its GUI thread waits meanwhile), or nullptr:
// reading it from the render thread is allowed.
inline QObject *&paintedObject() {
    OXA_FAST_THREAD_LOCAL QObject *object = nullptr;
    return object;
}
} // namespace detail

class ObjectRef {
public:
    static constexpr const char *pythonName = "QObject";

    ObjectRef(QObject *object, bool owned, const char *className);
    virtual ~ObjectRef();
    ObjectRef(const ObjectRef &) = delete;
    ObjectRef &operator=(const ObjectRef &) = delete;

    // The object, for use on the calling thread: RuntimeError naming the class when it has
    // been destroyed, or when it lives in another thread (Qt objects are not thread-safe).
    QObject *get() const {
        QObject *object = getFromAnyThread();
        if (object->thread() != QThread::currentThread() && object != detail::paintedObject())
            throwWrongThread();
        return object;
    }
    // The object, for what Qt allows from any thread (connecting and disconnecting signals,
    // passing it along): RuntimeError naming the class when it has been destroyed.
    QObject *getFromAnyThread() const {
        if (QObject *object = object_.data()) return object;
        throwDeleted();
    }
    template <typename T> T *as() const { return static_cast<T *>(get()); }
    // The object or nullptr, without raising.
    QObject *peek() const { return object_.data(); }
    const char *className() const { return className_; }
    bool owned() const { return owned_; }
    // Qt owns the object from now on (its parent, or an engine): the wrapper never deletes it.
    void release() { owned_ = false; }
    quint64 serial() const { return serial_; }
    // What names mean for this object (see attributes.h); made on first use.
    AttributeCache &attributes() const;
    // A part of the object that another subsystem found once (the core of an instance of a
    // class written in Python), kept for it: valid while the object lives, which get() and
    // getFromAnyThread() check.
    void *part() const { return part_; }
    void keepPart(void *part) const { part_ = part; }

private:
    [[noreturn]] void throwDeleted() const;
    [[noreturn]] void throwWrongThread() const;
    QPointer<QObject> object_;
    QObject *address_; // the registry key, also after the object is gone
    const char *className_;
    bool owned_;
    quint64 serial_;
    mutable std::unique_ptr<AttributeCache> attributes_;
    mutable void *part_ = nullptr;
};

// The wrapper type of Python class for Qt class T, deriving from its base's wrapper type.
template <typename T, typename Base = ObjectRef> struct RefOf : Base {
    using Base::Base;
    T *object() const { return this->template as<T>(); }
};

// The wrapping rule: None for null (and for an object in the middle of its destruction);
// otherwise the live wrapper of this object if it is an instance of the class to use, else
// a new non-owning wrapper of that class: the registered class of the object's exact
// run-time class, or else the declared class (QObject unless given).
py::object wrapObject(QObject *object);
py::object wrapObject(QObject *object, const std::type_info &declared);

// The live wrapper that owns the object (Python created it and it has no Qt parent), or
// nullptr. Needs the interpreter lock.
PyObject *owningWrapper(QObject *object);

// Whether the type is one of the module's wrapper classes (not a Python subclass of one).
bool isWrapperClass(PyTypeObject *type);

// The ObjectRef of a wrapper (an instance of a registered wrapper class); raises the binding
// library's error for an instance whose __init__ did not run.
inline ObjectRef &refOf(py::handle wrapper) {
    auto *instance = reinterpret_cast<py::detail::instance *>(wrapper.ptr());
    // Every wrapper type derives from ObjectRef alone, which therefore starts it.
    if (instance->simple_layout && instance->simple_value_holder[0])
        return *static_cast<ObjectRef *>(instance->simple_value_holder[0]);
    return wrapper.cast<ObjectRef &>();
}

// The Qt object of a wrapper, nullptr for None. Anything else raises RuntimeError "Unable to
// cast Python instance to C++ type (compile in debug mode for details)"; a wrapper whose
// object was destroyed raises RuntimeError naming its class.
QObject *unwrapObject(py::handle object);
// The same for a pointer of the given meta-type: the object must be of that pointer's class.
QObject *unwrapObject(py::handle object, int pointerType);

// Registers the Python class of Qt class T (wrapper type Ref) for the wrapping rule.
namespace detail {
using MakeWrapper = py::object (*)(QObject *);
void registerWrapperClass(const std::type_info &qtClass, py::handle pythonClass, MakeWrapper make);
void useFastAttributes(py::handle pythonClass);
void adoptWrapper(PyObject *wrapper, ObjectRef *ref);
// A Qt object that stands in for a Python object (for QML) comes back to Python as that
// object: the lookup returns it (borrowed), or nullptr for any other Qt object.
using StandInLookup = PyObject *(*)(QObject *object);
void setStandInLookup(StandInLookup lookup);
} // namespace detail

template <typename T, typename Ref, typename Class> void registerWrapperClass(Class &cls) {
    detail::useFastAttributes(cls);
    detail::registerWrapperClass(typeid(T), cls, [](QObject *object) {
        return py::cast(new Ref(object, false, Ref::pythonName),
                        py::return_value_policy::take_ownership);
    });
}

// Defines an __init__ that creates the Qt object with make(args...) and gives it to the new
// wrapper, which owns it.
template <typename Ref, typename... Args, typename Class, typename Make, typename... Extra>
void defineOwningInit(Class &cls, Make make, const Extra &...extra) {
    cls.def(
        "__init__",
        [make](py::detail::value_and_holder &self, Args... args) {
            auto *ref = new Ref(make(std::forward<Args>(args)...), true, Ref::pythonName);
            self.value_ptr() = ref;
            detail::adoptWrapper(reinterpret_cast<PyObject *>(self.inst), ref);
        },
        py::detail::is_new_style_constructor(), extra...);
}

// Deletes, in reverse order of creation, the objects that Python created and still owns
// (the application last), while the interpreter is still whole. Runs at interpreter exit.
void deleteOwnedObjects();

} // namespace oxa
