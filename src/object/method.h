// Calling Qt and QML methods (and emitting signals) from Python.
#pragma once

#include "object/wrap.h"

#include <QMetaMethod>

#include <vector>

namespace oxa {

// Invokes one meta-method directly on the calling thread: arguments converted to the
// parameters' own types, the result read as the declared return type. The interpreter lock
// is released while Qt runs; an error raised by a Python callback meanwhile is raised here.
py::object callMetaMethod(const ObjectRef &target, const QMetaMethod &method, const py::args &args,
                          const py::kwargs &kwargs);

// "Method": the methods and slots of one name of an object, chosen among at call time.
class Method {
public:
    Method(py::object owner, std::vector<QMetaMethod> overloads)
        : owner_(std::move(owner)), overloads_(std::move(overloads)) {}
    py::object call(const py::args &args, const py::kwargs &kwargs) const;

private:
    py::object owner_; // the object's wrapper
    std::vector<QMetaMethod> overloads_;
};

} // namespace oxa
