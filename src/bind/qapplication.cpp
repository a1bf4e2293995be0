// "QApplication": the application object of its kind, and its event loop.
#include "app/application.h"
#include "bind/register.h"
#include "convert/casters.h"

namespace oxa {

void registerQApplication(py::module_ &module) {
    py::class_<ApplicationRef, GuiApplicationRef> cls(module, "QApplication");
    defineApplication<ApplicationRef, QApplication>(cls);
}

} // namespace oxa
