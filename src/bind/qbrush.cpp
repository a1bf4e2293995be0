// "QBrush": how shapes are filled: a colour and a style.
#include "bind/register.h"
#include "paint/arguments.h"
#include "paint/paint.h"

namespace oxa {

void registerQBrush(py::module_ &m) {
    py::class_<BrushObject> cls(m, "QBrush");
    // pybind11 tries these constructors in order: with no argument the brush is empty, and a
    // single argument is tried as a BrushStyle before a colour. pos_only makes every argument
    // positional.
    cls        .def(py::init([] { return new BrushObject(QBrush()); }), "A brush that paints nothing.")
        .def(py::init([](Qt::BrushStyle style) { return new BrushObject(QBrush(style)); }),
             py::arg("style"), py::pos_only(), "A black brush of the style.")
        .def(py::init([](const ColorArg &color) {
                 // A colour alone gives SolidPattern explicitly.
                 return new BrushObject(QBrush(color.value, Qt::SolidPattern));
             }),
             py::arg("color"), py::pos_only(), "A solid brush of the color.")
        .def(py::init([](const ColorArg &color, Qt::BrushStyle style) {
                 return new BrushObject(QBrush(color.value, style));
             }),
             py::arg("color"), py::arg("style"), py::pos_only(), "A brush of the color and style.");
    // Passed the Python name of the style enum bound elsewhere.
    defineColorAndStyle(cls, "BrushStyle");
}

} // namespace oxa
