// Colours: read from a name, three or four fractions, or a packed 0xAARRGGBB integer;
// written as a float64 array [red, green, blue, alpha] of fractions.
#pragma once

#include <pybind11/pybind11.h>

#include <QColor>

namespace oxa {

namespace py = pybind11;

QColor readColor(py::handle object);
// A str, an int or a sequence of exactly 3 or 4 items; looks at no item, never raises.
bool isColorLike(py::handle object);
py::object colorToArray(const QColor &color);

} // namespace oxa
