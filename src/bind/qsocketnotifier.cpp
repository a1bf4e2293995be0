// "QSocketNotifier": tells the event loop's thread when a file descriptor is ready, through
// its activated signal (what an asyncio loop run by Qt's event loop waits on).
#include "app/refs.h"
#include "bind/register.h"

namespace oxa {

void registerQSocketNotifier(py::module_ &module) {
    py::class_<SocketNotifierRef, ObjectRef> cls(module, "QSocketNotifier");
    registerWrapperClass<QSocketNotifier, SocketNotifierRef>(cls);
    defineOwningInit<SocketNotifierRef, int, int>(
        cls,
        [](int descriptor, int type) {
            if (descriptor < 0) throw py::value_error("a file descriptor is not negative");
            if (type < QSocketNotifier::Read || type > QSocketNotifier::Exception)
                throw py::value_error("type is QSocketNotifier.Read, Write or Exception");
            return new QSocketNotifier(qintptr(descriptor), QSocketNotifier::Type(type));
        },
        py::arg("descriptor"), py::arg("type"),
        py::doc("A new notifier of the descriptor (an int) for type (Read, Write or Exception), "
                "enabled, owned by Python; its activated signal fires in the event loop."));
    cls.attr("Read") = int(QSocketNotifier::Read);
    cls.attr("Write") = int(QSocketNotifier::Write);
    cls.attr("Exception") = int(QSocketNotifier::Exception);
}

} // namespace oxa
