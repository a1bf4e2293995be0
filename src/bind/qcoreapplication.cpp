// "QCoreApplication": the application object of its kind, and its event loop.
#include "app/application.h"
#include "app/signals.h"
#include "bind/register.h"
#include "convert/casters.h"

#include <pybind11/stl.h>

namespace oxa {

void registerQCoreApplication(py::module_ &module) {
    mainThreadIdent(); // looked up once, while the lock is surely held
    py::class_<CoreApplicationRef, ObjectRef> cls(module, "QCoreApplication");
    defineApplication<CoreApplicationRef, QCoreApplication>(cls);
    cls.def_static(
        "add_library_path", [](const QString &path) { QCoreApplication::addLibraryPath(path); },
        py::arg("path"), "Adds a folder where Qt looks for plugins.");
    cls.def_static("process_events", &processEvents, py::arg("max_time") = py::none(),
                   "process_events(max_time=None): handles the events that wait (for at most "
                   "max_time milliseconds) and returns, without waiting for more.");
    cls.def_static(
        "instance", [] { return wrapObject(QCoreApplication::instance()); },
        "The application object (None before there is one).");
}

} // namespace oxa
