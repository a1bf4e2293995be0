#include "qml/follow.h"

#include "runtime/thread_state.h"

#include <QtGlobal>

#include <cstddef>
#include <utility>
#include <vector>

namespace oxa {

namespace {

AssignmentHook hook = nullptr;

// The objects that stand-ins show, each with the number of its stand-ins. Looked up on every
// assignment to an object of a followed class, so the lookup is an open-addressing table
// (power-of-two size, linear probing): no division on the way.
class ShownObjects {
public:
    bool contains(PyObject *object) const {
        if (used_ == 0) return false;
        for (size_t i = home(object);; i = (i + 1) & mask_) {
            if (keys_[i] == object) return true;
            if (!keys_[i]) return false;
        }
    }

    void change(PyObject *object, int by) {
        if (!keys_.empty()) {
            for (size_t i = home(object); keys_[i]; i = (i + 1) & mask_) {
                if (keys_[i] != object) continue;
                counts_[i] += by;
                if (counts_[i] <= 0) erase(i);
                return;
            }
        }
        if (by <= 0) return;
        if (2 * (used_ + 1) > keys_.size()) grow();
        size_t i = home(object);
        while (keys_[i])
            i = (i + 1) & mask_;
        keys_[i] = object;
        counts_[i] = by;
        ++used_;
    }

private:
    size_t home(PyObject *object) const {
        return size_t((quint64(reinterpret_cast<quintptr>(object)) * 0x9E3779B97F4A7C15ull) >>
                      shift_);
    }

    void grow() {
        const std::vector<PyObject *> keys = std::move(keys_);
        const std::vector<int> counts = std::move(counts_);
        const size_t size = keys.empty() ? 16 : 2 * keys.size();
        keys_.assign(size, nullptr);
        counts_.assign(size, 0);
        mask_ = size - 1;
        shift_ = 64;
        for (size_t bits = size; bits > 1; bits >>= 1)
            --shift_;
        used_ = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i]) change(keys[i], counts[i]);
        }
    }

    // Removes slot i, moving back the entries after it that would no longer be found.
    void erase(size_t i) {
        keys_[i] = nullptr;
        counts_[i] = 0;
        --used_;
        for (size_t j = (i + 1) & mask_; keys_[j]; j = (j + 1) & mask_) {
            const size_t wanted = home(keys_[j]);
            // j's entry stays when its home lies cyclically in (i, j].
            const bool stays = i <= j ? (wanted > i && wanted <= j) : (wanted > i || wanted <= j);
            if (stays) continue;
            keys_[i] = keys_[j];
            counts_[i] = counts_[j];
            keys_[j] = nullptr;
            counts_[j] = 0;
            i = j;
        }
    }

    std::vector<PyObject *> keys_;
    std::vector<int> counts_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t used_ = 0;
};

ShownObjects shownObjects;

bool isShown(PyObject *object) {
    return shownObjects.contains(object);
}

// One __setattr__ or __delattr__ of ours, in the dict of the class it was installed on.
struct Follower {
    PyObject_HEAD PyTypeObject *owner; // that class (strong)
    PyObject *wrapped;                 // the class's own function it replaced (strong), or null
    bool deleting;                     // __delattr__
    vectorcallfunc vectorcall;
    // The next function found for instances of one class, while that class's version tag
    // (which changes whenever the class or a base changes) stays the same.
    PyTypeObject *cachedClass;         // borrowed, compared only
    unsigned int cachedVersion;
    PyObject *cachedNext;              // strong, or null for object's own
};

PyObject *dunder(bool deleting) {
    static PyObject *setattr = PyUnicode_InternFromString("__setattr__");
    static PyObject *delattr = PyUnicode_InternFromString("__delattr__");
    return deleting ? delattr : setattr;
}

// What object.__setattr__ and object.__delattr__ are, in object's own dict.
PyObject *objectsOwn(bool deleting) {
    static PyObject *setattr = PyDict_GetItem(PyBaseObject_Type.tp_dict, dunder(false));
    static PyObject *delattr = PyDict_GetItem(PyBaseObject_Type.tp_dict, dunder(true));
    return deleting ? delattr : setattr;
}

// Calls a __setattr__ (or __delattr__) found in a class's dict as Python would: a function or
// method descriptor with the instance first, another descriptor bound to it, anything else
// as it is.
int callFound(PyObject *found, PyObject *instance, PyObject *name, PyObject *value, bool deleting) {
    if (found == objectsOwn(deleting)) return PyObject_GenericSetAttr(instance, name, value);
    PyObject *result;
    PyTypeObject *type = Py_TYPE(found);
    if (PyType_HasFeature(type, Py_TPFLAGS_METHOD_DESCRIPTOR)) {
        PyObject *arguments[] = {instance, name, value};
        result = PyObject_Vectorcall(found, arguments, deleting ? 2 : 3, nullptr);
    } else {
        PyObject *bound = type->tp_descr_get
                              ? type->tp_descr_get(found, instance,
                                                   reinterpret_cast<PyObject *>(Py_TYPE(instance)))
                              : Py_NewRef(found);
        if (!bound) return -1;
        PyObject *arguments[] = {name, value};
        result = PyObject_Vectorcall(bound, arguments, deleting ? 1 : 2, nullptr);
        Py_DECREF(bound);
    }
    if (!result) return -1;
    Py_DECREF(result);
    return 0;
}

// The next __setattr__ after owner in the method resolution order of the instance's class
// (borrowed), or null for object's own; -1 with an error set.
int findNext(PyTypeObject *owner, PyTypeObject *type, bool deleting, PyObject **next) {
    *next = nullptr;
    PyObject *mro = type->tp_mro;
    const Py_ssize_t count = mro ? PyTuple_GET_SIZE(mro) : 0;
    Py_ssize_t i = 0;
    while (i < count && PyTuple_GET_ITEM(mro, i) != reinterpret_cast<PyObject *>(owner))
        ++i;
    for (++i; i < count; ++i) {
        auto *base = reinterpret_cast<PyTypeObject *>(PyTuple_GET_ITEM(mro, i));
        PyObject *found = PyDict_GetItemWithError(base->tp_dict, dunder(deleting)); // borrowed
        if (found) {
            *next = found == objectsOwn(deleting) ? nullptr : found;
            return 0;
        }
        if (PyErr_Occurred()) return -1;
    }
    return 0;
}

// What the instance's class would do without the follower: the next __setattr__ after the
// follower's class in the instance's method resolution order.
int callNext(Follower *self, PyObject *instance, PyObject *name, PyObject *value) {
    PyTypeObject *type = Py_TYPE(instance);
    PyObject *next;
    if (type == self->cachedClass && type->tp_version_tag == self->cachedVersion &&
        PyType_HasFeature(type, Py_TPFLAGS_VALID_VERSION_TAG)) {
        next = self->cachedNext;
    } else {
        if (findNext(self->owner, type, self->deleting, &next) < 0) return -1;
        if (PyType_HasFeature(type, Py_TPFLAGS_VALID_VERSION_TAG)) {
            Py_XSETREF(self->cachedNext, Py_XNewRef(next));
            self->cachedClass = type;
            self->cachedVersion = type->tp_version_tag;
        }
    }
    if (!next) return PyObject_GenericSetAttr(instance, name, value);
    Py_INCREF(next); // the class may lose it while it runs
    const int status = callFound(next, instance, name, value, self->deleting);
    Py_DECREF(next);
    return status;
}

// The assignments under way on this thread: a __setattr__ that calls another one (super())
// tells QML once, from the outermost.
OXA_FAST_THREAD_LOCAL std::vector<std::pair<PyObject *, PyObject *>> underWay;

PyObject *callFollower(PyObject *callable, PyObject *const *args, size_t nargsf,
                       PyObject *kwnames) {
    auto *self = reinterpret_cast<Follower *>(callable);
    const Py_ssize_t count = PyVectorcall_NARGS(nargsf);
    const Py_ssize_t wanted = self->deleting ? 2 : 3;
    if ((kwnames && PyTuple_GET_SIZE(kwnames) > 0) || count != wanted) {
        PyErr_Format(PyExc_TypeError, "%U expected %zd arguments, got %zd", dunder(self->deleting),
                     wanted, count);
        return nullptr;
    }
    PyObject *instance = args[0];
    PyObject *name = args[1];
    PyObject *value = self->deleting ? nullptr : args[2];
    if (!PyObject_TypeCheck(instance, self->owner)) {
        PyErr_Format(PyExc_TypeError, "descriptor '%U' for '%s' objects doesn't apply to a '%s' object",
                     dunder(self->deleting), self->owner->tp_name, Py_TYPE(instance)->tp_name);
        return nullptr;
    }
    const auto assign = [&] {
        return self->wrapped ? callFound(self->wrapped, instance, name, value, self->deleting)
                             : callNext(self, instance, name, value);
    };
    if (!isShown(instance)) { // nobody to tell
        if (assign() < 0) return nullptr;
        Py_RETURN_NONE;
    }
    bool outermost = true;
    for (const auto &[object, attribute] : underWay)
        outermost = outermost && !(object == instance && attribute == name);
    underWay.emplace_back(instance, name);
    const int status = assign();
    underWay.pop_back();
    if (status < 0) return nullptr;
    if (outermost && hook && hook(instance, name) < 0) return nullptr;
    Py_RETURN_NONE;
}

PyObject *getFollower(PyObject *self, PyObject *instance, PyObject *) {
    if (!instance || instance == Py_None) return Py_NewRef(self);
    return PyMethod_New(self, instance);
}

int traverseFollower(PyObject *self, visitproc visit, void *arg) {
    auto *follower = reinterpret_cast<Follower *>(self);
    Py_VISIT(follower->owner);
    Py_VISIT(follower->wrapped);
    Py_VISIT(follower->cachedNext);
    return 0;
}

int clearFollower(PyObject *self) {
    auto *follower = reinterpret_cast<Follower *>(self);
    Py_CLEAR(follower->owner);
    Py_CLEAR(follower->wrapped);
    Py_CLEAR(follower->cachedNext);
    follower->cachedClass = nullptr;
    return 0;
}

void deallocFollower(PyObject *self) {
    PyObject_GC_UnTrack(self);
    clearFollower(self);
    PyObject_GC_Del(self);
}

PyObject *reprFollower(PyObject *self) {
    auto *follower = reinterpret_cast<Follower *>(self);
    return PyUnicode_FromFormat("<%U of '%s' objects, followed for QML>", dunder(follower->deleting),
                                follower->owner ? follower->owner->tp_name : "?");
}

PyObject *followerName(PyObject *self, void *) {
    return Py_NewRef(dunder(reinterpret_cast<Follower *>(self)->deleting));
}

PyObject *followerWrapped(PyObject *self, void *) {
    auto *follower = reinterpret_cast<Follower *>(self);
    return Py_NewRef(follower->wrapped ? follower->wrapped : Py_None);
}

PyGetSetDef followerMembers[] = {
    {"__name__", &followerName, nullptr, nullptr, nullptr},
    {"__wrapped__", &followerWrapped, nullptr,
     "The class's own function that this one calls (None: the next class's).", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr}};

PyTypeObject followerType = [] {
    PyTypeObject type{PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = "oxa_.types.AssignmentFollower";
    type.tp_basicsize = sizeof(Follower);
    type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_METHOD_DESCRIPTOR |
                    Py_TPFLAGS_HAVE_VECTORCALL;
    type.tp_doc = "__setattr__ or __delattr__ of a class whose objects QML shows: does what the "
                  "class did, then tells QML.";
    type.tp_vectorcall_offset = offsetof(Follower, vectorcall);
    type.tp_call = &PyVectorcall_Call;
    type.tp_descr_get = &getFollower;
    type.tp_traverse = &traverseFollower;
    type.tp_clear = &clearFollower;
    type.tp_dealloc = &deallocFollower;
    type.tp_repr = &reprFollower;
    type.tp_getset = followerMembers;
    return type;
}();

bool isFollower(PyObject *object) {
    return object && Py_IS_TYPE(object, &followerType);
}

// Installs one follower in the class's dict, around the function the class itself defines
// there, if any. False when the class refuses it.
bool install(PyTypeObject *type, bool deleting) {
    PyObject *own = PyDict_GetItemWithError(type->tp_dict, dunder(deleting)); // borrowed
    if (!own && PyErr_Occurred()) return false;
    auto *follower = PyObject_GC_New(Follower, &followerType);
    if (!follower) return false;
    follower->owner = reinterpret_cast<PyTypeObject *>(Py_NewRef(type));
    follower->wrapped = Py_XNewRef(own);
    follower->deleting = deleting;
    follower->vectorcall = &callFollower;
    follower->cachedClass = nullptr;
    follower->cachedVersion = 0;
    follower->cachedNext = nullptr;
    PyObject_GC_Track(follower);
    const int status =
        PyObject_SetAttr(reinterpret_cast<PyObject *>(type), dunder(deleting),
                         reinterpret_cast<PyObject *>(follower));
    Py_DECREF(follower);
    return status == 0;
}

} // namespace

void setAssignmentHook(AssignmentHook assigned) {
    hook = assigned;
}

void countShown(PyObject *object, int change) {
    shownObjects.change(object, change);
}

bool followAssignments(py::handle object) {
    PyTypeObject *type = Py_TYPE(object.ptr());
    if (!PyType_HasFeature(type, Py_TPFLAGS_HEAPTYPE) ||
        PyType_HasFeature(type, Py_TPFLAGS_IMMUTABLETYPE))
        return false;
    for (const bool deleting : {false, true}) {
        // Followed already when what the class resolves to is one of ours (its own, or a
        // base's: that one calls on along the instance's own order, then tells QML).
        if (isFollower(_PyType_Lookup(type, dunder(deleting)))) continue;
        if (!install(type, deleting)) {
            PyErr_Clear(); // a class that refuses new attributes: shown as it is
            return false;
        }
    }
    return true;
}

void registerFollowing() {
    if (PyType_Ready(&followerType) != 0) throw py::error_already_set();
}

} // namespace oxa
