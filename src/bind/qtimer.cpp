// "QTimer": a timer object, and single_shot, which hands a call to the main thread.
#include "app/application.h"
#include "bind/register.h"

namespace oxa {

void registerQTimer(py::module_ &module) {
    py::class_<TimerRef, ObjectRef> cls(module, "QTimer");
    registerWrapperClass<QTimer, TimerRef>(cls);
    defineOwningInit<TimerRef>(
        cls, [] { return new QTimer; }, py::doc("A new, stopped timer, owned by Python."));
    cls.def_static("single_shot", &singleShot, py::arg("msec"), py::arg("callback"),
                   "Calls callback() once after msec milliseconds, on the main thread; "
                   "callable from any thread.");
}

} // namespace oxa
