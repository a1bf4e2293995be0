// "QPainter": the painter of one paint pass, handed to a CanvasView's Python painter. Angles are
// in degrees (Qt's own unit for arcs is a sixteenth of a degree), counter-clockwise from three
// o'clock, as Qt draws them.
#include "bind/register.h"
#include "convert/casters.h"
#include "convert/geometry.h"
#include "paint/arguments.h"
#include "paint/paint.h"
#include "runtime/errors.h"

#include <pybind11/stl.h>

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace oxa {

namespace {

using P = PainterObject;

// Turns degrees into the whole sixteenths of a degree that QPainter's arc and pie calls take,
// rejecting NaN and infinity before any arithmetic. The sign is kept: 90 gives 1440, -90 gives
// -1440, and 0.02 rounds to 0.
int sixteenths(double degrees) {
    if (!std::isfinite(degrees)) throw std::invalid_argument("angles must be finite numbers");
    // fmod by 23040 degrees, a whole number of turns, changes no angle's direction. It also keeps
    // the product below 23040 * 16 = 368640 in size, so the int conversion cannot overflow. 23130
    // becomes 90 and so 1440, while a span of 720 stays 11520.
    return int(std::lround(std::fmod(degrees, 360.0 * 64) * 16));
}

// Qt reports the unused size unit as -1. A font sized in points has pixel_size -1, and one sized
// in pixels has point_size -1.
py::dict fontToDict(const QFont &font) {
    py::dict result;
    result["family"] = font.family();
    result["point_size"] = font.pointSizeF();
    result["pixel_size"] = font.pixelSize();
    result["bold"] = font.bold();
    result["italic"] = font.italic();
    return result;
}

void setFont(P &self, const std::optional<QString> &family, const std::optional<double> &pointSize,
             const std::optional<int> &pixelSize, const std::optional<bool> &bold,
             const std::optional<bool> &italic) {
    QPainter *painter = self.get();
    // Works on a copy of the painter's font, so each argument left as None keeps its current
    // value. Nothing reaches the painter until every check below has passed, so a rejected size
    // leaves the painter's font as it was.
    QFont font = painter->font();
    if (family) font.setFamily(*family);
    if (pointSize) {
        // The negated comparison also catches NaN, for which every comparison is false; isfinite
        // then rejects infinity.
        if (!(*pointSize > 0) || !std::isfinite(*pointSize))
            throw std::invalid_argument("point_size must be a positive number");
        font.setPointSizeF(*pointSize);
    }
    // Checked after point_size, so when both are given the pixel size is set last and the font
    // ends up sized in pixels.
    if (pixelSize) {
        if (*pixelSize <= 0) throw std::invalid_argument("pixel_size must be a positive number");
        font.setPixelSize(*pixelSize);
    }
    if (bold) font.setBold(*bold);
    if (italic) font.setItalic(*italic);
    painter->setFont(font);
}

} // namespace

void registerQPainter(py::module_ &m) {
    py::class_<P> painter(m, "QPainter");
    // Python cannot construct a QPainter, so each instance it sees comes from C++ with a pass
    // attached.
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
                // pybind11 tries overloads in the order they are defined. A first argument that
                // converts as a RectArg selects this scaled form before the point form below.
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
                // Qt puts the point on the text's baseline, so text drawn at y = 0 rises above the
                // top edge.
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
                // A None brush arrives as a null pointer and goes to required with the type name
                // before any drawing. Only this fill uses the brush; the painter's own brush is
                // left unchanged.
                self.get()->fillRect(rect.value, required(brush, "QBrush").value());
            },
            py::arg("rect"), py::arg("brush"), py::pos_only(),
            "The rectangle filled with a brush, without outline.")
        .def_property(
            "pen",
            [](P &self) {
                // get() is called only for whatever checks it makes, and its result is discarded.
                // The PenObject is built on the pass itself rather than on a QPen value taken
                // here.
                self.get();
                return PenObject(self.pass);
            },
            [](P &self, const PenObject *pen) {
                // Assigning copies the given pen's value into the painter. None reaches required
                // as a null pointer.
                self.get()->setPen(required(pen, "QPen").value());
            },
            "The current pen; changing the QPen read here changes the painter's.")
        .def(
            "set_pen", [](P &self, const ColorArg &color) { self.get()->setPen(color.value); },
            py::arg("color"), py::pos_only(), "A solid pen of the color, width 1.")
        .def_property(
            "brush",
            [](P &self) {
                // As for pen, get() runs only for its checks, and the BrushObject is built on the
                // pass.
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
            "The world transform as a 3 x 3 float64 array (assign one to replace it).")
        .def_property_readonly(
            "width", [](P &self) { return self.pass->size().width(); },
            "The width of the item painted, as it was when the pass began.")
        .def_property_readonly(
            "height", [](P &self) { return self.pass->size().height(); },
            "The height of the item painted, as it was when the pass began.");

    // For charts: render hints, save and restore, fonts and text laid out in a rectangle,
    // polygons, arcs and pies, paths, clipping.
    painter
        .def_property(
            "render_hints", [](P &self) { return int(self.get()->renderHints()); },
            [](P &self, int hints) {
                // setRenderHints only turns the given flags on or off. Assignment therefore takes
                // two steps, so the result is exactly hints rather than a union with the old ones.
                QPainter *p = self.get();
                // ~RenderHints() has every bit set, so this turns all hints off. Example: with
                // Antialiasing | TextAntialiasing (1 | 2) active, assigning 2 clears both, then
                // sets 2 again, leaving only TextAntialiasing.
                p->setRenderHints(~QPainter::RenderHints(), false);
                p->setRenderHints(QPainter::RenderHints(hints), true);
            },
            "The render hints as an int of QPainter.RenderHint flags (TextAntialiasing by "
            "default; Antialiasing when the item's antialiasing is on).")
        .def(
            "set_render_hint",
            [](P &self, int hint, bool on) {
                // Unlike the render_hints setter, only the bits in hint change. hint may combine
                // several flags, and on=False clears just those.
                self.get()->setRenderHints(QPainter::RenderHints(hint), on);
            },
            py::arg("hint"), py::pos_only(), py::arg("on") = true,
            "set_render_hint(hint, on=True): turns hints (QPainter.Antialiasing, ...) on or off.")
        .def(
            "save", [](P &self) { self.get()->save(); },
            "Saves pen, brush, font, transform, clip, opacity and hints; restore() brings them "
            "back.")
        .def(
            "restore", [](P &self) { self.get()->restore(); },
            "Brings back what the matching save() saved.")
        .def("set_font", &setFont, py::arg("family") = py::none(),
             py::arg("point_size") = py::none(), py::arg("pixel_size") = py::none(),
             py::arg("bold") = py::none(), py::arg("italic") = py::none(),
             "set_font(family=None, point_size=None, pixel_size=None, bold=None, italic=None): "
             "changes what is given of the current font.")
        .def_property_readonly(
            "font", [](P &self) { return fontToDict(self.get()->font()); },
            "The current font as a dict (family, point_size, pixel_size, bold, italic).")
        .def(
            "draw_text",
            [](P &self, const RectArg &rect, const QString &text, int flags) {
                // Qt takes the flags before the text here, the reverse of the Python argument
                // order.
                self.get()->drawText(rect.value, flags, text);
            },
            py::arg("rect"), py::arg("text"), py::pos_only(),
            py::arg("flags") = int(Qt::AlignLeft | Qt::AlignTop),
            "draw_text(rect, text, flags=Qt.AlignLeft | Qt.AlignTop): text laid out in rect, "
            "aligned and wrapped by flags (Qt.AlignCenter, Qt.TextWordWrap, ...).")
        .def(
            "text_bounds",
            [](P &self, const RectArg &rect, const QString &text, int flags) {
                // boundingRect lays the text out with the same rect and flags as drawText, without
                // drawing, so both agree for the current font.
                return RectFType::write(self.get()->boundingRect(rect.value, flags, text));
            },
            py::arg("rect"), py::arg("text"), py::pos_only(),
            py::arg("flags") = int(Qt::AlignLeft | Qt::AlignTop),
            "The rectangle [x, y, width, height] that draw_text(rect, text, flags) would fill.")
        .def(
            "text_size",
            [](P &self, const QString &text) {
                // Measured from the current font alone with no flags, not through the painter, so
                // the world transform plays no part in the size.
                const QSizeF size = QFontMetricsF(self.get()->font()).size(0, text);
                return SizeFType::write(size);
            },
            py::arg("text"), py::pos_only(), "The [width, height] of text in the current font.")
        .def(
            "draw_polygon",
            [](P &self, const PointsArg &points, int fillRule) {
                // Qt.OddEvenFill is 0 and Qt.WindingFill is 1. Masking with 1 keeps only the
                // lowest bit, so every int maps to one of the two: 3 gives WindingFill and 2 gives
                // OddEvenFill.
                self.get()->drawPolygon(points.value, Qt::FillRule(fillRule & 1));
            },
            py::arg("points"), py::pos_only(), py::arg("fill_rule") = int(Qt::OddEvenFill),
            "A closed polygon through (N, 2) points, outlined with the pen, filled with the brush.")
        .def(
            "draw_points",
            [](P &self, const PointsArg &points) { self.get()->drawPoints(points.value); },
            py::arg("points"), py::pos_only(), "A dot of the pen at each of (N, 2) points.")
        .def(
            "draw_rounded_rect",
            [](P &self, const RectArg &rect, double xRadius, double yRadius) {
                // The radii are in the rectangle's own units (Qt's default AbsoluteSize mode), not
                // percentages of its size.
                self.get()->drawRoundedRect(rect.value, xRadius, yRadius);
            },
            py::arg("rect"), py::arg("x_radius"), py::arg("y_radius"), py::pos_only(),
            "A rectangle with rounded corners.")
        .def(
            "draw_arc",
            [](P &self, const RectArg &rect, double start, double span) {
                // Both angles go through sixteenths. Start 0 and span 90 become 0 and 1440, the
                // quarter from 3 o'clock to 12 o'clock; a negative span runs clockwise.
                self.get()->drawArc(rect.value, sixteenths(start), sixteenths(span));
            },
            py::arg("rect"), py::arg("start"), py::arg("span"), py::pos_only(),
            "An arc of the ellipse in rect (degrees, counter-clockwise from 3 o'clock).")
        .def(
            "draw_pie",
            [](P &self, const RectArg &rect, double start, double span) {
                // Same conversion as draw_arc. The pie also joins both arc ends to the ellipse's
                // centre and fills the shape with the brush.
                self.get()->drawPie(rect.value, sixteenths(start), sixteenths(span));
            },
            py::arg("rect"), py::arg("start"), py::arg("span"), py::pos_only(),
            "A pie slice of the ellipse in rect (degrees, counter-clockwise from 3 o'clock).")
        .def(
            "draw_path", [](P &self, const QPainterPath &path) { self.get()->drawPath(path); },
            py::arg("path"), py::pos_only(),
            "The path, outlined with the pen and filled with the brush.")
        .def(
            "fill_path",
            [](P &self, const QPainterPath &path, const BrushObject *brush) {
                self.get()->fillPath(path, required(brush, "QBrush").value());
            },
            py::arg("path"), py::arg("brush"), py::pos_only(),
            "The path filled with a brush, without outline.")
        .def(
            "fill_path",
            [](P &self, const QPainterPath &path, const ColorArg &color) {
                // Registered after the brush form, so an argument that did not match it is tried
                // here as a color. The temporary QBrush built from a color is solid.
                self.get()->fillPath(path, QBrush(color.value));
            },
            py::arg("path"), py::arg("color"), py::pos_only(),
            "The path filled with a color, without outline.")
        .def(
            "stroke_path",
            [](P &self, const QPainterPath &path, const PenObject *pen) {
                // strokePath uses the given pen for this path only; the painter's own pen stays as
                // it was.
                self.get()->strokePath(path, required(pen, "QPen").value());
            },
            py::arg("path"), py::arg("pen"), py::pos_only(),
            "The path's outline drawn with a pen, not filled.")
        .def(
            "set_brush", [](P &self, const ColorArg &color) { self.get()->setBrush(color.value); },
            py::arg("color"), py::pos_only(), "A solid brush of the color.")
        .def(
            "set_pen",
            [](P &self, const ColorArg &color, double width) {
                // NaN fails isfinite, so it is rejected along with infinity and negative widths. A
                // width of 0 passes, and Qt draws such a pen as a cosmetic one-pixel line whatever
                // the transform.
                if (!std::isfinite(width) || width < 0)
                    throw std::invalid_argument("Pen width must be a finite number >= 0");
                QPen pen(color.value);
                pen.setWidthF(width);
                self.get()->setPen(pen);
            },
            py::arg("color"), py::arg("width"), py::pos_only(),
            "A solid pen of the color and width.")
        .def(
            "set_clip_rect",
            [](P &self, const RectArg &rect, int operation) {
                // The int goes straight to Qt::ClipOperation: Qt.NoClip is 0, Qt.ReplaceClip 1 and
                // Qt.IntersectClip 2. Setting a clip rect also turns clipping on.
                self.get()->setClipRect(rect.value, Qt::ClipOperation(operation));
            },
            py::arg("rect"), py::pos_only(), py::arg("operation") = int(Qt::ReplaceClip),
            "Draws only inside rect from now on (Qt.IntersectClip narrows the current clip).")
        .def(
            "set_clip_path",
            [](P &self, const QPainterPath &path, int operation) {
                // Takes the same operation values as set_clip_rect, and setting the path likewise
                // turns clipping on.
                self.get()->setClipPath(path, Qt::ClipOperation(operation));
            },
            py::arg("path"), py::pos_only(), py::arg("operation") = int(Qt::ReplaceClip),
            "Draws only inside the path from now on.")
        .def_property(
            "clipping", [](P &self) { return self.get()->hasClipping(); },
            [](P &self, bool on) { self.get()->setClipping(on); },
            "Whether clipping is on; False draws everywhere again.");
}

} // namespace oxa
