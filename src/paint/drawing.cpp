// What charts need beside the painter's first members: render hints, save and restore, fonts
// and text laid out in a rectangle, polygons, arcs and pies, paths, clipping. Angles are in
// degrees (Qt's own unit for arcs is a sixteenth of a degree), counter-clockwise from three
// o'clock, as Qt draws them.
#include "convert/casters.h"
#include "convert/geometry.h"
#include "paint/arguments.h"
#include "paint/paint.h"

#include <pybind11/stl.h>

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace oxa {

namespace {

using P = PainterObject;

int sixteenths(double degrees) {
    // An infinite angle would make fmod return NaN, and lround of NaN has no defined result.
    // Refusing it here raises ValueError before the painter is touched.
    if (!std::isfinite(degrees)) throw std::invalid_argument("angles must be finite numbers");
    return int(std::lround(std::fmod(degrees, 360.0 * 64) * 16));
}

// QPainterPath is bound as a plain value type, not as an ObjectRef wrapper, so a path has no
// thread or lifetime checks. Points and rectangles come through the argument casters in
// arguments.h. An unreadable argument makes pybind11 try the next overload or raise TypeError.
void registerPath(py::module_ &m) {
    py::class_<QPainterPath>(m, "QPainterPath",
                             "A shape made of lines and curves, to draw, fill, stroke or clip to.")
        .def(py::init<>(), "An empty path.")
        .def(py::init<const QPainterPath &>(), py::arg("other"), "A copy of another path.")
        .def(
            "move_to", [](QPainterPath &self, const PointArg &to) { self.moveTo(to.value); },
            py::arg("point"), "Starts a new subpath at point.")
        .def(
            "line_to", [](QPainterPath &self, const PointArg &to) { self.lineTo(to.value); },
            py::arg("point"), "A straight line to point.")
        .def(
            "cubic_to",
            [](QPainterPath &self, const PointArg &c1, const PointArg &c2, const PointArg &to) {
                // Qt takes both control points first and the end point last, in the same order as
                // the Python arguments.
                self.cubicTo(c1.value, c2.value, to.value);
            },
            py::arg("control1"), py::arg("control2"), py::arg("point"),
            "A cubic Bezier curve to point.")
        .def(
            "quad_to",
            [](QPainterPath &self, const PointArg &c, const PointArg &to) {
                // The curve starts at the path's current position, so move_to should come first.
                self.quadTo(c.value, to.value);
            },
            py::arg("control"), py::arg("point"), "A quadratic Bezier curve to point.")
        .def(
            "arc_to",
            [](QPainterPath &self, const RectArg &rect, double start, double sweep) {
                // QPainterPath::arcTo takes degrees as they are, so no conversion to sixteenths is
                // needed here, unlike draw_arc and draw_pie.
                self.arcTo(rect.value, start, sweep);
            },
            py::arg("rect"), py::arg("start"), py::arg("sweep"),
            "An arc of the ellipse in rect, angles in degrees.")
        .def("close_subpath", &QPainterPath::closeSubpath,
             "A line back to the start of the subpath, closing it.")
        .def(
            "add_rect", [](QPainterPath &self, const RectArg &rect) { self.addRect(rect.value); },
            py::arg("rect"), "A closed rectangle as a new subpath.")
        .def(
            "add_ellipse",
            [](QPainterPath &self, const RectArg &rect) { self.addEllipse(rect.value); },
            py::arg("rect"), "A closed ellipse inside rect as a new subpath.")
        .def(
            "add_rounded_rect",
            [](QPainterPath &self, const RectArg &rect, double xRadius, double yRadius) {
                // Qt's default size mode applies, so the radii are in the same units as rect, not
                // percentages.
                self.addRoundedRect(rect.value, xRadius, yRadius);
            },
            py::arg("rect"), py::arg("x_radius"), py::arg("y_radius"),
            "A rectangle with rounded corners as a new subpath.")
        .def(
            "add_polygon",
            [](QPainterPath &self, const PointsArg &points) { self.addPolygon(points.value); },
            py::arg("points"), "An (N, 2) array of points as a new (open) subpath.")
        .def(
            "bounding_rect",
            [](const QPainterPath &self) { return RectFType::write(self.boundingRect()); },
            "The bounding rectangle [x, y, width, height] of the path.")
        .def(
            "contains",
            [](const QPainterPath &self, const PointArg &point) {
                // The test follows the path's fill rule, which is Qt's default OddEvenFill,
                // because this binding never sets one.
                return self.contains(point.value);
            },
            py::arg("point"), "Whether the point is inside the filled path.")
        .def("length", &QPainterPath::length, "The length of the outline.")
        .def_property_readonly("is_empty", &QPainterPath::isEmpty,
                               "True when the path has no elements.")
        .def_property_readonly("element_count", &QPainterPath::elementCount,
                               "The number of elements (moves, lines and curve points).")
        .def(
            "__repr__",
            [](const QPainterPath &self) {
                // Every curve point counts as an element. For example, move_to followed by
                // cubic_to gives "<QPainterPath with 4 elements>".
                return "<QPainterPath with " + std::to_string(self.elementCount()) + " elements>";
            },
            "<QPainterPath with N elements>.");
}

// Qt keeps either a point size or a pixel size. The one that was not set reads as -1, so exactly
// one of the two entries is meaningful.
py::dict fontToDict(const QFont &font) {
    py::dict result;
    result["family"] = font.family();
    result["point_size"] = font.pointSizeF();
    result["pixel_size"] = font.pixelSize();
    result["bold"] = font.bold();
    result["italic"] = font.italic();
    return result;
}

// Changes only the fields that are given, starting from a copy of the painter's current font.
// Every check runs before setFont, so a refused value leaves the painter's font as it was.
void setFont(P &self, const std::optional<QString> &family, const std::optional<double> &pointSize,
             const std::optional<int> &pixelSize, const std::optional<bool> &bold,
             const std::optional<bool> &italic) {
    QPainter *painter = self.get();
    QFont font = painter->font();
    if (family) font.setFamily(*family);
    if (pointSize) {
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // refused along with zero and negative values. isfinite refuses infinity.
        if (!(*pointSize > 0) || !std::isfinite(*pointSize))
            throw std::invalid_argument("point_size must be a positive number");
        font.setPointSizeF(*pointSize);
    }
    // This is applied after the point size, so when both are given the pixel size wins: Qt then
    // reports the point size as -1.
    if (pixelSize) {
        if (*pixelSize <= 0) throw std::invalid_argument("pixel_size must be a positive number");
        font.setPixelSize(*pixelSize);
    }
    if (bold) font.setBold(*bold);
    if (italic) font.setItalic(*italic);
    painter->setFont(font);
}

// Adds members to the QPainter class that is already on the module, by borrowing it through
// m.attr. That class must be registered before this runs. Every member reaches the painter through
// get(), which raises when the painter is gone or is used from the wrong thread.
void registerPainterMembers(py::module_ &m) {
    auto painter = py::reinterpret_borrow<py::class_<P>>(m.attr("QPainter"));
    painter
        .def_property(
            "render_hints", [](P &self) { return int(self.get()->renderHints()); },
            [](P &self, int hints) {
                QPainter *p = self.get();
                // Clearing every hint first makes the setter replace the whole set instead of
                // adding to it. For example, assigning 1 leaves only Antialiasing on.
                p->setRenderHints(~QPainter::RenderHints(), false);
                p->setRenderHints(QPainter::RenderHints(hints), true);
            },
            "The render hints as an int of QPainter.RenderHint flags (TextAntialiasing by "
            "default; Antialiasing when the item's antialiasing is on).")
        .def(
            "set_render_hint",
            [](P &self, int hint, bool on) {
                // The int may combine several flags, and all of them are switched together.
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
                // Qt takes the flags before the text, which is the reverse of the Python argument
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
                // Uses the same rect, flags and font as draw_text would. The result can be larger
                // than rect when the text does not fit.
                return RectFType::write(self.get()->boundingRect(rect.value, flags, text));
            },
            py::arg("rect"), py::arg("text"), py::pos_only(),
            py::arg("flags") = int(Qt::AlignLeft | Qt::AlignTop),
            "The rectangle [x, y, width, height] that draw_text(rect, text, flags) would fill.")
        .def(
            "text_size",
            [](P &self, const QString &text) {
                // With no flags, newlines in the text still break lines, so the height grows by
                // one line per newline.
                const QSizeF size = QFontMetricsF(self.get()->font()).size(0, text);
                return SizeFType::write(size);
            },
            py::arg("text"), py::pos_only(), "The [width, height] of text in the current font.")
        .def(
            "draw_polygon",
            [](P &self, const PointsArg &points, int fillRule) {
                // Only the lowest bit is kept, so any int maps to OddEvenFill (even numbers) or
                // WindingFill (odd numbers). For example, 3 means WindingFill.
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
                self.get()->drawRoundedRect(rect.value, xRadius, yRadius);
            },
            py::arg("rect"), py::arg("x_radius"), py::arg("y_radius"), py::pos_only(),
            "A rectangle with rounded corners.")
        .def(
            "draw_arc",
            [](P &self, const RectArg &rect, double start, double span) {
                // Both angles are converted separately. A negative span draws clockwise from
                // start.
                self.get()->drawArc(rect.value, sixteenths(start), sixteenths(span));
            },
            py::arg("rect"), py::arg("start"), py::arg("span"), py::pos_only(),
            "An arc of the ellipse in rect (degrees, counter-clockwise from 3 o'clock).")
        .def(
            "draw_pie",
            [](P &self, const RectArg &rect, double start, double span) {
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
                // None passed as the brush raises "None is not a QBrush" before anything is drawn.
                self.get()->fillPath(path, required(brush, "QBrush").value());
            },
            py::arg("path"), py::arg("brush"), py::pos_only(),
            "The path filled with a brush, without outline.")
        .def(
            "fill_path",
            [](P &self, const QPainterPath &path, const ColorArg &color) {
                // pybind11 tries overloads in the order they were defined, so a brush object
                // matches the overload above. Anything the color caster accepts, which never
                // includes bytes, ends up here as a solid brush.
                self.get()->fillPath(path, QBrush(color.value));
            },
            py::arg("path"), py::arg("color"), py::pos_only(),
            "The path filled with a color, without outline.")
        .def(
            "stroke_path",
            [](P &self, const QPainterPath &path, const PenObject *pen) {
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
                // NaN fails isfinite and is refused too. A width of 0 is allowed and gives Qt's
                // cosmetic pen, one device pixel wide.
                if (!std::isfinite(width) || width < 0)
                    throw std::invalid_argument("Pen width must be a finite number >= 0");
                // The pen is built from scratch, so it replaces the previous pen's style, cap and
                // join as well as its color.
                QPen pen(color.value);
                pen.setWidthF(width);
                self.get()->setPen(pen);
            },
            py::arg("color"), py::arg("width"), py::pos_only(),
            "A solid pen of the color and width.")
        .def(
            "set_clip_rect",
            [](P &self, const RectArg &rect, int operation) {
                // The int goes straight to Qt::ClipOperation. ReplaceClip, the default, discards
                // any earlier clip.
                self.get()->setClipRect(rect.value, Qt::ClipOperation(operation));
            },
            py::arg("rect"), py::pos_only(), py::arg("operation") = int(Qt::ReplaceClip),
            "Draws only inside rect from now on (Qt.IntersectClip narrows the current clip).")
        .def(
            "set_clip_path",
            [](P &self, const QPainterPath &path, int operation) {
                // The path's own fill rule decides which parts are inside.
                self.get()->setClipPath(path, Qt::ClipOperation(operation));
            },
            py::arg("path"), py::pos_only(), py::arg("operation") = int(Qt::ReplaceClip),
            "Draws only inside the path from now on.")
        .def_property(
            "clipping", [](P &self) { return self.get()->hasClipping(); },
            [](P &self, bool on) { self.get()->setClipping(on); },
            "Whether clipping is on; False draws everywhere again.");
}

} // namespace

// The path class is registered first, so that when the painter members taking a QPainterPath are
// defined, their generated signatures can name the type as QPainterPath.
void registerDrawing(py::module_ &module) {
    registerPath(module);
    registerPainterMembers(module);
}

} // namespace oxa
