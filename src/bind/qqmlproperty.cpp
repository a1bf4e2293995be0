// "QQmlProperty": one property of one object, as QML hands it to a property value source
// (set_target): read it, write it.
#include "bind/register.h"
#include "convert/variant.h"
#include "object/describe.h"
#include "object/keep_alive.h"
#include "object/wrap.h"
#include "qml/qml_property.h"
#include "runtime/boundary.h"

#include <QPointer>
#include <QQmlProperty>

#include <stdexcept>
#include <string>

namespace oxa {

namespace {

// Pairs a QQmlProperty with a QPointer to its object. The QPointer becomes null when the object is
// destroyed, which lets every access check for deletion before touching the property.
struct PropertyHandle {
    QQmlProperty property;
    QPointer<QObject> object;

    // As a boundary call's target: the object, alive and on this thread.
    QObject *getFromAnyThread() const {
        // Deletion is checked here before any thread check, so a deleted object always gives this
        // message.
        if (!object) throw std::runtime_error("the object of this QQmlProperty has been deleted");
        return object.data();
    }
    QObject *get() const {
        QObject *alive = getFromAnyThread();
        // Unlike getFromAnyThread, this also requires the caller's thread to be the one the object
        // lives in.
        if (alive->thread() != QThread::currentThread())
            throw std::runtime_error("QQmlProperty is used from a thread its object does not live in");
        return alive;
    }
};

} // namespace

// The object is captured from the property when it is wrapped; from then on, the QPointer alone
// tells whether it is still alive.
py::object wrapQmlProperty(const QQmlProperty &property) {
    return py::cast(PropertyHandle{property, property.object()});
}

void registerQQmlProperty(py::module_ &module) {
    py::class_<PropertyHandle>(module, "QQmlProperty",
                               "One property of one object (what a property value source is given).")
        .def_property_readonly(
            "object", [](const PropertyHandle &self) { return wrapObject(self.object.data()); },
            "The object (None once it is gone).")
        .def_property_readonly(
            "name", [](const PropertyHandle &self) { return self.property.name(); },
            "The property's name.")
        .def(
            "read",
            [](const PropertyHandle &self) {
                QtCall call(self);
                // The read runs inside a QtCall on the handle. fromVariant then converts the
                // returned QVariant to Python.
                return fromVariant(call.run([&] { return self.property.read(); }));
            },
            "The property's value.")
        .def(
            "write",
            [](const PropertyHandle &self, py::handle value) {
                // Checks first that the object is alive and on this thread, so a write to a
                // deleted object fails before any conversion work.
                self.get();
                QVariant converted;
                try {
                    // The value is converted to the property's own type, not guessed from the
                    // Python value.
                    converted = toVariantOfType(self.property.propertyType(), value);
                } catch (...) {
                    // Any conversion error is replaced by one that names the property and its
                    // object. The object is described only while the QPointer still holds it.
                    raiseConversionFailure("property '" + self.property.name().toStdString() + "' of " +
                                               (self.object ? describeObject(self.object) : "a destroyed object"),
                                           self.property.propertyType(), value);
                }
                QtCall call(self);
                const bool written = call.run([&] { return self.property.write(converted); });
                // Handed objects are recorded against the object and the property name only when
                // Qt accepted the write, so a refused write records nothing.
                if (written) keepHandedObjects(call.object(), self.property.name(), converted);
                return written;
            },
            py::arg("value"),
            "Writes the property (the value converted to its type); False when Qt refused it.")
        .def(
            "__repr__",
            [](const PropertyHandle &self) {
            // Uses the object's class name while it lives and "a deleted object" once the QPointer
            // is null.
            return "<QQmlProperty " + self.property.name().toStdString() + " of " +
                   (self.object ? std::string(self.object->metaObject()->className()) : "a deleted object") + ">";
        },
            "The property's name and its object's class.");
}

} // namespace oxa
