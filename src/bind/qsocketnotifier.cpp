// "QSocketNotifier": tells the event loop's thread when a file descriptor is ready, through
// its activated signal (what an asyncio loop run by Qt's event loop waits on).
#include "app/refs.h"
#include "asyncio/loop.h"
#include "bind/register.h"
#include "convert/holder.h"
#include "runtime/errors.h"
#include "runtime/gil.h"

#include <memory>

namespace oxa {

void registerQSocketNotifier(py::module_ &module) {
    py::class_<SocketNotifierRef, ObjectRef> cls(module, "QSocketNotifier");
    registerWrapperClass<QSocketNotifier, SocketNotifierRef>(cls);
    defineOwningInit<SocketNotifierRef, int, int, py::object>(
        cls,
        [](int descriptor, int type, py::object callback) {
            if (descriptor < 0) throw py::value_error("a file descriptor is not negative");
            if (type < QSocketNotifier::Read || type > QSocketNotifier::Exception)
                throw py::value_error("type is QSocketNotifier.Read, Write or Exception");
            if (!PyCallable_Check(callback.ptr())) throw py::type_error("callback must be callable");
            auto *notifier = new QSocketNotifier(qintptr(descriptor), QSocketNotifier::Type(type));
            // The callback is called with no arguments (the descriptor's own signal carries a
            // type that Python has no form for); it lives as long as the notifier.
            auto held = std::make_shared<ObjectHolder>(callback);
            QObject::connect(notifier, &QSocketNotifier::activated, notifier, [held](QSocketDescriptor, QSocketNotifier::Type) {
                GilGuard lock;
                if (!lock) return;
                runCallback([&] {
                    PyObject *result = PyObject_CallNoArgs(held->ptr());
                    if (!result) throw py::error_already_set();
                    finishHandler(result);
                });
            });
            return notifier;
        },
        py::arg("descriptor"), py::arg("type"), py::arg("callback"),
        py::doc("A new notifier of the descriptor (an int) for type (Read, Write or Exception), "
                "enabled, owned by Python: callback() runs in the event loop when the descriptor is ready."));
    cls.attr("Read") = int(QSocketNotifier::Read);
    cls.attr("Write") = int(QSocketNotifier::Write);
    cls.attr("Exception") = int(QSocketNotifier::Exception);
}

} // namespace oxa
