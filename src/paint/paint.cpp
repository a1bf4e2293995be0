#include "paint/paint.h"

#include "convert/casters.h"
#include "convert/color.h"
#include "convert/geometry.h"
#include "paint/arguments.h"
#include "runtime/errors.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace oxa {

QPainter *PaintPass::painter() const {
    if (!painter_) throw std::runtime_error("QPainter used after its paint pass ended");
    return painter_;
}

py::object wrapPainter(const std::shared_ptr<PaintPass> &pass) {
    return py::cast(PainterObject{pass});
}

namespace {

// Enumerations: "Name.Member" (or "Name.???") as repr, and equality with members of the
// same enumeration or with plain integers; no ordering, no arithmetic.
template <typename E> void defineEnumBehaviour(py::enum_<E> &enumeration) {
    enumeration.attr("__repr__") = enumeration.attr("__str__");
    auto equal = [](const py::object &a, const py::object &b) {
        if (b.is_none()) return false;
        if (!py::type::handle_of(a).is(py::type::handle_of(b)) && !PyLong_Check(b.ptr()))
            return false;
        return py::int_(a).equal(py::int_(b));
    };
    enumeration.attr("__eq__") =
        py::cpp_function(equal, py::is_method(enumeration), py::arg("other"));
    enumeration.attr("__ne__") =
        py::cpp_function([equal](const py::object &a, const py::object &b) { return !equal(a, b); },
                         py::is_method(enumeration), py::arg("other"));
    enumeration.attr("__hash__") = py::cpp_function([](const py::object &a) { return py::int_(a); },
                                                    py::is_method(enumeration));
    // Pickled as a one-element tuple holding the value.
    enumeration.attr("__getstate__") =
        py::cpp_function([](const py::object &self) { return py::make_tuple(py::int_(self)); },
                         py::name("__getstate__"), py::is_method(enumeration));
    enumeration.attr("__setstate__") = py::cpp_function(
        [](py::detail::value_and_holder &holder, const py::tuple &state) {
            if (state.size() != 1) throw std::runtime_error("Invalid state!");
            py::detail::initimpl::setstate<py::class_<E>>(
                holder, static_cast<E>(state[0].cast<std::underlying_type_t<E>>()),
                Py_TYPE(holder.inst) != holder.type->type);
        },
        py::detail::is_new_style_constructor(), py::name("__setstate__"),
        py::is_method(enumeration), py::arg("state"));
}

void registerStyles(py::module_ &m) {
    py::enum_<Qt::PenStyle> pen(m, "PenStyle");
    pen.value("NoPen", Qt::NoPen)
        .value("SolidLine", Qt::SolidLine)
        .value("DashLine", Qt::DashLine)
        .value("DotLine", Qt::DotLine)
        .value("DashDotLine", Qt::DashDotLine)
        .value("DashDotDotLine", Qt::DashDotDotLine);
    defineEnumBehaviour(pen);
    py::enum_<Qt::BrushStyle> brush(m, "BrushStyle");
    brush.value("NoBrush", Qt::NoBrush).value("SolidPattern", Qt::SolidPattern);
    defineEnumBehaviour(brush);
}

void registerBrushAndPen(py::module_ &m) {
    py::class_<BrushObject>(m, "QBrush")
        .def(py::init([] { return new BrushObject(QBrush()); }), "A brush that paints nothing.")
        .def(py::init([](Qt::BrushStyle style) { return new BrushObject(QBrush(style)); }),
             py::arg("style"), py::pos_only(), "A black brush of the style.")
        .def(py::init([](const ColorArg &color) {
                 return new BrushObject(QBrush(color.value, Qt::SolidPattern));
             }),
             py::arg("color"), py::pos_only(), "A solid brush of the color.")
        .def(py::init([](const ColorArg &color, Qt::BrushStyle style) {
                 return new BrushObject(QBrush(color.value, style));
             }),
             py::arg("color"), py::arg("style"), py::pos_only(), "A brush of the color and style.")
        .def_property(
            "color", [](const BrushObject &self) { return colorToArray(self.value().color()); },
            [](BrushObject &self, const ColorArg &color) {
                self.change([&](QBrush &brush) { brush.setColor(color.value); });
            },
            "The color as 4 fractions [r, g, b, a].")
        .def_property(
            "style", [](const BrushObject &self) { return self.value().style(); },
            [](BrushObject &self, const Qt::BrushStyle *style) {
                const Qt::BrushStyle value = required(style, "BrushStyle");
                self.change([&](QBrush &brush) { brush.setStyle(value); });
            },
            "The BrushStyle.");

    py::class_<PenObject>(m, "QPen")
        .def(py::init([] { return new PenObject(QPen()); }), "A solid black pen of width 1.")
        .def(py::init([](const ColorArg &color) { return new PenObject(QPen(color.value)); }),
             py::arg("color"), py::pos_only(), "A solid pen of the color, width 1.")
        .def(py::init([](Qt::PenStyle style) { return new PenObject(QPen(style)); }),
             py::arg("style"), py::pos_only(), "A black pen of the style, width 1.")
        .def_property(
            "color", [](const PenObject &self) { return colorToArray(self.value().color()); },
            [](PenObject &self, const ColorArg &color) {
                self.change([&](QPen &pen) { pen.setColor(color.value); });
            },
            "The color as 4 fractions [r, g, b, a].")
        .def_property(
            "style", [](const PenObject &self) { return self.value().style(); },
            [](PenObject &self, const Qt::PenStyle *style) {
                const Qt::PenStyle value = required(style, "PenStyle");
                self.change([&](QPen &pen) { pen.setStyle(value); });
            },
            "The PenStyle.")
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
}

void registerPainter(py::module_ &m) {
    using P = PainterObject;
    py::class_<P> painter(m, "QPainter");
    refuseConstruction(painter, "QPainter");
    painter
        .def(
            "begin_native_painting", [](P &self) { self.get()->beginNativePainting(); },
            "Hands the surface to raw OpenGL calls until end_native_painting().")
        .def(
            "end_native_painting", [](P &self) { self.get()->endNativePainting(); },
            "Takes the surface back after begin_native_painting().")
        .def(
            "draw_ellipse",
            [](P &self, const RectArg &rect) { self.get()->drawEllipse(rect.value); },
            py::arg("rect"), py::pos_only(),
            "The ellipse inside rect, outlined with the pen, filled with the brush.")
        .def(
            "draw_line",
            [](P &self, const PointArg &from, const PointArg &to) {
                self.get()->drawLine(from.value, to.value);
            },
            py::arg("start"), py::arg("end"), py::pos_only(),
            "A line from start to end with the pen.")
        .def(
            "draw_image",
            [](P &self, const RectArg &rect, const ImageArg &image) {
                self.get()->drawImage(rect.value, image.value);
            },
            py::arg("rect"), py::arg("image"), py::pos_only(),
            "The image array, scaled to fill rect.")
        .def(
            "draw_image",
            [](P &self, const PointArg &at, const ImageArg &image) {
                self.get()->drawImage(at.value, image.value);
            },
            py::arg("point"), py::arg("image"), py::pos_only(),
            "The image array, unscaled, its top left at point.")
        .def(
            "draw_polyline",
            [](P &self, const PointsArg &points) { self.get()->drawPolyline(points.value); },
            py::arg("points"), py::pos_only(),
            "Lines through (N, 2) points with the pen, not closed.")
        .def(
            "draw_text",
            [](P &self, const PointArg &at, const QString &text) {
                self.get()->drawText(at.value, text);
            },
            py::arg("point"), py::arg("text"), py::pos_only(),
            "Text with its baseline starting at point.")
        .def(
            "draw_rect", [](P &self, const RectArg &rect) { self.get()->drawRect(rect.value); },
            py::arg("rect"), py::pos_only(),
            "The rectangle, outlined with the pen, filled with the brush.")
        .def(
            "fill_rect",
            [](P &self, const RectArg &rect, const BrushObject *brush) {
                self.get()->fillRect(rect.value, required(brush, "QBrush").value());
            },
            py::arg("rect"), py::arg("brush"), py::pos_only(),
            "The rectangle filled with a brush, without outline.")
        .def_property(
            "pen",
            [](P &self) {
                self.get();
                return PenObject(self.pass);
            },
            [](P &self, const PenObject *pen) {
                self.get()->setPen(required(pen, "QPen").value());
            },
            "The current pen; changing the QPen read here changes the painter's.")
        .def(
            "set_pen", [](P &self, const ColorArg &color) { self.get()->setPen(color.value); },
            py::arg("color"), py::pos_only(), "A solid pen of the color, width 1.")
        .def_property(
            "brush",
            [](P &self) {
                self.get();
                return BrushObject(self.pass);
            },
            [](P &self, const BrushObject *brush) {
                self.get()->setBrush(required(brush, "QBrush").value());
            },
            "The current brush; changing the QBrush read here changes the painter's.")
        .def_property(
            "opacity", [](P &self) { return self.get()->opacity(); },
            [](P &self, double opacity) { self.get()->setOpacity(opacity); },
            "The opacity of what is drawn next, 0 to 1.")
        .def(
            "reset_transform", [](P &self) { self.get()->resetTransform(); },
            "Back to the identity transform.")
        .def(
            "translate",
            [](P &self, const PointArg &offset) { self.get()->translate(offset.value); },
            py::arg("offset"), py::pos_only(), "Moves the coordinate system by offset (dx, dy).")
        .def(
            "scale", [](P &self, double sx, double sy) { self.get()->scale(sx, sy); },
            py::arg("sx"), py::arg("sy"), py::pos_only(),
            "Scales the coordinate system by sx and sy.")
        .def(
            "rotate", [](P &self, double degrees) { self.get()->rotate(degrees); },
            py::arg("degrees"), py::pos_only(),
            "Rotates the coordinate system clockwise by degrees.")
        .def(
            "shear", [](P &self, double sh, double sv) { self.get()->shear(sh, sv); },
            py::arg("sh"), py::arg("sv"), py::pos_only(),
            "Shears the coordinate system by sh and sv.")
        .def_property(
            "transform", [](P &self) { return TransformType::write(self.get()->transform()); },
            [](P &self, const MatrixArg &matrix) { self.get()->setTransform(matrix.value, false); },
            "The world transform as a 3 x 3 float64 array (assign one to replace it).");
}

} // namespace

void registerPaint(py::module_ &module) {
    registerStyles(module);
    registerBrushAndPen(module);
    registerPainter(module);
    registerDrawing(module);
}

} // namespace oxa
