// Classes written in Python made known to QML under a module URI and version, so that
// `import Charts 1.0` finds them in every engine: as a type QML creates, an uncreatable type
// (QML reports the reason), a singleton (one instance, or one a factory makes per engine), or
// an anonymous type (every record is one: usable as a property type without a name).
//
// QML makes an instance through a plain function pointer with no room for data, so each
// registered class takes one of a fixed number of such functions (and one for its attached
// properties, if it has them).
#pragma once

#include "types/record.h"

#include <pybind11/pybind11.h>

#include <QString>

#include <string>
#include <vector>

namespace oxa {

namespace py = pybind11;

struct Registration {
    enum Kind { Creatable, Uncreatable, Singleton };
    Kind kind = Creatable;
    std::string uri;
    int major = 1;
    int minor = 0;
    std::string name;
    const TypeRecord *record = nullptr;   // null for a singleton of another object
    const TypeRecord *attached = nullptr; // the class of its attached properties
    std::string reason;                   // an uncreatable type's
};

// Lets go of the Python objects that singletons were registered with; engines asked later
// get none. Run at exit, while the interpreter is whole.
void releaseSingletonSources();

// Registers a record with QML without a name (done for every record as it is made).
void registerAnonymousType(const TypeRecord &record);

// Registers the class: ValueError naming it for a URI or name QML cannot use, a name taken
// in that module and version, or when the fixed number of registrations is used up.
void registerType(const TypeRecord &record, const std::string &uri, int major, int minor,
                  const std::string &name, const QString *uncreatableReason,
                  const TypeRecord *attached);

// Registers a singleton: the object (a Qt object wrapper, or any Python object, which QML
// is shown as it is shown context properties), or what factory(engine) returns, or an
// instance of the record made for each engine. Exactly one of the three is given.
void registerSingleton(const std::string &uri, int major, int minor, const std::string &name,
                       py::object instance, py::object factory, const TypeRecord *record);

// The attached-properties object of the class (registered with attached) for the object:
// made when create and there is none yet; None otherwise.
py::object attachedPropertiesObject(const TypeRecord &attaching, py::handle object, bool create);

// Every registration so far, in order.
const std::vector<Registration> &registrations();

} // namespace oxa
