// Calling Qt and QML methods (and emitting signals) from Python.
#pragma once

#include "object/wrap.h"

#include <QMetaMethod>

#include <array>
#include <memory>
#include <vector>

namespace oxa {

constexpr int maximumArguments = 10;

// One method, slot or signal as it is called: its parameter and return types, read once.
struct Invocable {
    explicit Invocable(const QMetaMethod &method);
    int index; // in the object's meta-object (a QMetaMethod would point into it)
    int returnType;
    int count;                                 // parameters
    std::array<int, maximumArguments> types{}; // the first min(count, 10) parameter types
    bool convertible;                          // canConvertToType holds for every parameter
};
using Overloads = std::vector<Invocable>;

// Invokes one meta-method directly on the calling thread: the count arguments converted to
// the parameters' own types, the result read as the declared return type. The interpreter
// lock is released while Qt runs; an error raised by a Python callback meanwhile is raised
// here, and so is an uncaught JavaScript exception of a QML function (JavaScriptError).
py::object invoke(const ObjectRef &target, const Invocable &method, PyObject *const *args,
                  Py_ssize_t count, bool keywords);
py::object callMetaMethod(const ObjectRef &target, int index, const py::args &args,
                          const py::kwargs &kwargs);

// "Method": the methods and slots of one name of an object, chosen among at call time. A
// plain Python type (made and called often: no binding-library instance behind it).
py::object makeMethod(py::handle owner, std::shared_ptr<const Overloads> overloads);
// Adds the class "Method" to the submodule.
void registerMethodClass(py::module_ &types);

} // namespace oxa
