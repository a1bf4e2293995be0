// Python objects carried inside QVariant, under the meta-types "ObjectHolder" and
// "py::object". Copies and destruction take the interpreter lock themselves, so a QVariant
// holding a Python object may be copied or destroyed on any thread.
#pragma once

#include "runtime/errors.h"
#include "runtime/gil.h"

#include <pybind11/pybind11.h>

#include <QMetaType>
#include <QVariant>

#include <utility>

namespace oxa {

namespace py = pybind11;

// One strong reference to a Python object, possibly empty.
class ObjectHolder {
public:
    ObjectHolder() noexcept = default;
    // Takes a new reference; needs the interpreter lock.
    explicit ObjectHolder(py::handle object) : object_(object.inc_ref().ptr()) {}
    ObjectHolder(const ObjectHolder &other);
    ObjectHolder(ObjectHolder &&other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ObjectHolder &operator=(ObjectHolder other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ObjectHolder();

    PyObject *ptr() const { return object_; }
    // A new reference (empty for an empty holder); needs the interpreter lock.
    py::object object() const { return py::reinterpret_borrow<py::object>(object_); }

    // Qt's conversion of a held object to To (registered per target type, see converters.h):
    // Read accepts the object and fills in the value, or refuses it and leaves To's default.
    // Runs with the interpreter lock, from whatever thread Qt converts on; an error is
    // carried back to the Python call under way, or reported, and the conversion fails.
    template <typename To, bool (*Read)(PyObject *held, To &out)> To convertTo(bool *ok) const {
        *ok = false;
        To value{};
        if (!object_) return value;
        GilGuard lock;
        if (!lock) return value;
        const Attempt attempt{object_, qMetaTypeId<To>()};
        if (repeatsFailure(attempt)) return value;
        if (!runCallback([&] { *ok = Read(object_, value); })) failed(attempt);
        if (!*ok) value = To{};
        return value;
    }

private:
    // QVariant::convert tries a failed custom conversion a second time at once, and QML tries
    // a value it is given up to three times, on copies: a conversion of the same object to the
    // same type as one that just raised is refused without running Python again, so the error
    // is raised or reported once. Inside a call from Python that carries errors back, every
    // such attempt of that call is refused; elsewhere, the one that follows at once.
    struct Attempt {
        PyObject *object;
        int type;
    };
    static bool repeatsFailure(const Attempt &attempt);
    static void failed(const Attempt &attempt);

    PyObject *object_ = nullptr;
};

// Meta-type ids, registered on first use.
int holderTypeId();   // "ObjectHolder"
int pyObjectTypeId(); // "py::object"

// A QVariant of type "ObjectHolder" carrying the object; needs the interpreter lock.
QVariant holdObject(py::handle object);
// The object held by a QVariant of type "ObjectHolder" or "py::object" (empty for an empty
// holder); needs the interpreter lock.
py::object heldObject(const QVariant &value);

// Registers both meta-types and the converter from "ObjectHolder" to "py::object".
void registerHolderTypes();

} // namespace oxa

template <> struct QMetaTypeId<oxa::ObjectHolder> {
    enum { Defined = 1 };
    static int qt_metatype_id() { return oxa::holderTypeId(); }
};

template <> struct QMetaTypeId<pybind11::object> {
    enum { Defined = 1 };
    static int qt_metatype_id() { return oxa::pyObjectTypeId(); }
};
