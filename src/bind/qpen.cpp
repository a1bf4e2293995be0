// "QPen": how lines and outlines are drawn: a colour, a style and a width.
#include "bind/register.h"
#include "paint/arguments.h"
#include "paint/paint.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace oxa {

void registerQPen(py::module_ &m) {
    py::class_<PenObject> cls(m, "QPen");
    cls        .def(py::init([] { return new PenObject(QPen()); }), "A solid black pen of width 1.")
        .def(py::init([](const ColorArg &color) { return new PenObject(QPen(color.value)); }),
             py::arg("color"), py::pos_only(), "A solid pen of the color, width 1.")
        .def(py::init([](Qt::PenStyle style) { return new PenObject(QPen(style)); }),
             py::arg("style"), py::pos_only(), "A black pen of the style, width 1.")
        .def_property(
            "width", [](const PenObject &self) { return self.value().widthF(); },
            [](PenObject &self, double width) {
                // Qt's strokers never finish a dashed line of NaN or infinite width.
                if (!std::isfinite(width))
                    throw std::invalid_argument("Pen width must be a finite number, got " +
                                                py::repr(py::float_(width)).cast<std::string>());
                self.change([&](QPen &pen) { pen.setWidthF(width); });
            },
            "The width in pixels (0: one pixel whatever the transform).");
    defineColorAndStyle(cls, "PenStyle");
}

} // namespace oxa
