// Qt object pointers in conversions. How they cross is the object model's business (the
// wrapping rule, wrappers, meta-object wrappers); it supplies these functions when it
// registers, so that value conversion does not depend on it.
#pragma once

#include <pybind11/pybind11.h>

#include <QObject>

namespace oxa {

namespace py = pybind11;

struct QtObjectCrossing {
    py::object (*wrap)(QObject *object);                    // the wrapping rule
    py::object (*wrapMeta)(const QMetaObject *meta);        // a "QMetaObject" wrapper
    QObject *(*unwrap)(py::handle object, int pointerType); // None: nullptr; else raises
    QObject *(*wrapped)(py::handle object); // a wrapper's object; nullptr for others
};

void setQtObjectCrossing(const QtObjectCrossing &crossing);
const QtObjectCrossing &qtObjectCrossing();

} // namespace oxa
