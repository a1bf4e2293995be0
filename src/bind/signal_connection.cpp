// "types.SignalConnection": what connect() returns; its disconnect() ends that one connection.
#include "bind/register.h"
#include "object/signal.h"

namespace oxa {

void registerSignalConnection(py::module_ &types) {
    py::class_<ConnectionHandle>(types, "SignalConnection")
        .def("disconnect", &ConnectionHandle::disconnect, "Ends this one connection.");
}

} // namespace oxa
