#include "items/canvas_item.h"

#include "runtime/errors.h"
#include "paint/paint.h"

#include <QtQml>

namespace py = pybind11;

void CanvasItem::setPainter(const py::object &painter) {
    {
        oxa::GilGuard lock;
        if (!lock) return;
        if (!painter || !PyCallable_Check(painter.ptr())) {
            PyErr_SetString(PyExc_ValueError, "Object not callable");
            oxa::callbackFailed(); // raised by the Python write that brought it, else reported
            return;
        }
        painter_ = oxa::ObjectHolder(painter);
    }
    Q_EMIT callbackChanged();
    update();
}

// Runs on the scene graph's render thread with the threaded render loop.
void CanvasItem::paint(QPainter *painter) {
    oxa::GilGuard lock;
    if (!lock || !painter_.ptr()) return;
    const py::object callable = painter_.object();
    auto pass = std::make_shared<oxa::PaintPass>(painter, size());
    {
        const oxa::PaintingScope painting;
        // A failing painter is reported; the frame keeps what was drawn, and the next
        // update calls it again.
        oxa::PythonCall frame(oxa::PythonCall::Report);
        oxa::runCallback([&] {
            const py::object argument = oxa::wrapPainter(pass);
            PyObject *result =
                PyObject_CallFunctionObjArgs(callable.ptr(), argument.ptr(), nullptr);
            if (!result) throw py::error_already_set();
            Py_DECREF(result);
        });
    }
    pass->close();
}

namespace oxa {
void registerCanvasView() {
    qmlRegisterType<CanvasItem>("oxa", 1, 0, "CanvasView");
}
} // namespace oxa

#include "moc_canvas_item.cpp"
