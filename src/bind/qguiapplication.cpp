// "QGuiApplication": the application object of its kind, and its event loop.
#include "app/application.h"
#include "bind/register.h"
#include "convert/casters.h"

namespace oxa {

void registerQGuiApplication(py::module_ &module) {
    py::class_<GuiApplicationRef, CoreApplicationRef> cls(module, "QGuiApplication");
    defineApplication<GuiApplicationRef, QGuiApplication>(cls);
}

} // namespace oxa
