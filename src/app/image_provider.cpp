/*
 * Serves one image request for QML: with the interpreter lock held, it calls the stored callable
 * with the id and the requested size, splits the result into pixels and a natural size, and
 * converts the pixels to a QImage. A failure anywhere inside runCallback leaves the returned image
 * null.
 */
#include "app/image_provider.h"

#include "convert/geometry.h"
#include "convert/image.h"
#include "convert/strings.h"
#include "runtime/errors.h"
#include "runtime/gil.h"

namespace oxa {

namespace {
// Takes over a new reference and turns a null result into the pending Python error.
py::object steal(PyObject *object) {
    if (!object) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(object);
}
} // namespace

QImage PyQuickImageProvider::requestImage(const QString &id, QSize *size,
                                          const QSize &requestedSize) {
    QImage image;
    GilGuard lock;
    if (!lock) return image;
    runCallback([&] {
        // A negative width or height means no size was requested, so Python gets None.
        const py::object requested = requestedSize.width() < 0 || requestedSize.height() < 0
                                         ? py::object(py::none())
                                         : SizeType::write(requestedSize);
        const py::object name = fromQString(id);
        const py::object result = steal(
            PyObject_CallFunctionObjArgs(callable_.ptr(), name.ptr(), requested.ptr(), nullptr));
        const py::object tuple =
            PyTuple_Check(result.ptr()) ? result : steal(PySequence_Tuple(result.ptr()));
        PyObject *pixels = PyTuple_GetItem(tuple.ptr(), 0); // borrowed; IndexError when missing
        PyObject *natural = pixels ? PyTuple_GetItem(tuple.ptr(), 1) : nullptr;
        if (!natural) throw py::error_already_set();
        const QSize naturalSize = SizeType::read(natural);
        if (size) *size = naturalSize;
        image = arrayToImage(pixels);
    });
    return image;
}

} // namespace oxa
