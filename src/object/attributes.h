// What a name means for a Qt object, resolved once per wrapper and name and reused while the
// object's meta-object stays the same; and the type slots through which Python reaches it.
//
// The lookup order is fixed: a property, then a child of that name (children come and go,
// so they are searched at every access and never cached), then the methods, then the signal.
// A resolution belongs to one wrapper, so to one object, and is dropped when the object's
// meta-object is another one than it was made for. A name found to be no property is checked
// again when the meta-object has gained properties or methods since (objects whose
// meta-object grows, as QQmlPropertyMap's does).
#pragma once

#include "object/method.h"

#include <pybind11/pybind11.h>

#include <QByteArray>
#include <QHash>
#include <QMetaMethod>
#include <QQmlProperty>
#include <QString>

#include <memory>
#include <vector>

namespace oxa {

namespace py = pybind11;

class AttributeCache {
public:
    struct Resolution {
        QString name;
        QQmlProperty property; // may be invalid
        bool isProperty = false;
        bool methodsResolved = false;
        std::shared_ptr<const Overloads> methods; // methods and slots of the name, or null
        int signal = -1;                          // the first signal of the name, or -1
        int propertyCount = 0;                    // of the meta-object when resolved
        int methodCount = 0;
        // A property whose value is read straight into a value of its type and converted from
        // there (no QVariant between): its type (0: read through the QQmlProperty), index
        // and conversion.
        int readType = 0;
        int readIndex = -1;
        // The property's category and type, as QQmlProperty tells them (asked once).
        QQmlProperty::PropertyTypeCategory category = QQmlProperty::InvalidCategory;
        int type = QMetaType::UnknownType;
        py::object (*toPython)(const void *) = nullptr;
    };
    // The largest value read straight (readType).
    static constexpr size_t readStorage = 64;

    // The resolution of the name (UTF-8) for the object, which must be this wrapper's. It
    // stays valid while the caller holds it, also when Python code run meanwhile changes the
    // cache.
    std::shared_ptr<Resolution> resolve(QObject *object, const char *utf8, Py_ssize_t length);
    // The same for a name given as a str; an interned one (names written in code are) is found
    // again by identity. Needs the interpreter lock.
    std::shared_ptr<Resolution> resolve(QObject *object, py::handle name);
    // Fills in the methods and signal of a resolution, once.
    static void resolveMethods(QObject *object, Resolution &resolution);

private:
    void forgetUnless(const QMetaObject *meta);
    const QMetaObject *meta_ = nullptr;
    QHash<QByteArray, std::shared_ptr<Resolution>> entries_;
    QHash<PyObject *, std::shared_ptr<Resolution>> interned_; // by interned name, held in names_
    std::vector<py::object> names_;
};

// Makes attribute reads and writes of instances of a wrapper class go straight to the
// object: names the class itself defines (its methods, properties and constants) and those
// in an instance's __dict__ keep Python's rules; every other name is looked up on the object.
// __getattr__ and __setattr__ stay callable as members.
void useFastAttributes(PyTypeObject *type);
// The same for a class that Python code derives from wrapperBase (one of the wrapper classes),
// as long as it keeps their __getattr__ and __setattr__ (and object's __getattribute__).
void inheritFastAttributes(PyTypeObject *subclass, PyTypeObject *wrapperBase);

// The object-side lookup and assignment of one name, as __getattr__ and __setattr__ do it.
py::object getObjectAttribute(py::handle self, py::handle name);
void setObjectAttribute(py::handle self, py::handle name, py::handle value);
// An assignment as Python makes it: on an instance of a Python subclass, names that its
// classes define or that its __dict__ holds, and new names that are no property of the
// object, keep Python's rules; every other name is written to the object.
void setAttribute(py::handle self, py::handle name, py::handle value);

} // namespace oxa
