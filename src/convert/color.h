// Colours: read from a name, three or four fractions, or a packed 0xAARRGGBB integer;
// written as a float64 array [red, green, blue, alpha] of fractions.
#pragma once

#include "convert/value_type.h"

#include <pybind11/pybind11.h>

#include <QColor>

namespace oxa {

namespace py = pybind11;

QColor readColor(py::handle object);
// A str, an int or a sequence of exactly 3 or 4 items; looks at no item, never raises.
bool isColorLike(py::handle object);
py::object colorToArray(const QColor &color);

// A name, three or four fractions or a packed integer; a carried object converts when it looks
// like one of those (isColorLike).
struct ColorType : FunctionsType<ColorType, QColor, isColorLike, readColor, colorToArray> {
    static constexpr const char *constructor = "QColor";
    static TypeWords words() {
        return {"color", "name, #rrggbb, #aarrggbb, 3 or 4 fractions, packed 0xAARRGGBB",
                "float64 [r, g, b, a]", "a str, an int, or a sequence of 3 or 4 items",
                "ValueError: Invalid color name: ...", "_ColorLike"};
    }
};

} // namespace oxa
