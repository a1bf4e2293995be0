// "QPainterPath": a shape made of lines and curves, to draw, fill, stroke or clip to.
#include "bind/register.h"
#include "convert/casters.h"
#include "convert/geometry.h"
#include "paint/arguments.h"

#include <QPainterPath>

#include <cmath>
#include <stdexcept>
#include <string>

namespace oxa {

// Adds the QPainterPath class to module m; each binding unpacks its PointArg, RectArg or PointsArg
// argument through .value, calls the QPainterPath method of the same meaning, and converts
// geometry results back with RectFType::write.
void registerQPainterPath(py::module_ &m) {
    // Python objects of this class hold a QPainterPath itself rather than a reference to a Qt
    // object, so every drawing method below changes that path in place.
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
                // The curve runs from the current position, the end of the previous element, to
                // point; control1 pulls its start and control2 pulls its end.
                self.cubicTo(c1.value, c2.value, to.value);
            },
            py::arg("control1"), py::arg("control2"), py::arg("point"),
            "A cubic Bezier curve to point.")
        .def(
            "quad_to",
            [](QPainterPath &self, const PointArg &c, const PointArg &to) {
                // One control point shapes both ends of the curve, unlike cubic_to.
                self.quadTo(c.value, to.value);
            },
            py::arg("control"), py::arg("point"), "A quadratic Bezier curve to point.")
        .def(
            "arc_to",
            [](QPainterPath &self, const RectArg &rect, double start, double sweep) {
                // Qt measures start from the 3 o'clock position and counts positive sweep
                // counter-clockwise. For rect [0, 0, 100, 100], start 0 and sweep 90, the arc runs
                // from (100, 50) up to (50, 0). Qt also joins the current position to the arc's
                // start with a line.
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
                // The radii are in the rect's own units, which is Qt's default size mode; a radius
                // of 0 or less gives a plain rectangle.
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
                // The test uses the path's fill rule, which is odd-even unless changed. With two
                // nested rectangles as subpaths, a point inside the inner one counts as outside.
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
                // A cubic curve adds three elements (two control points and its end), so move_to
                // followed by cubic_to reports 4 elements. An empty path reports 0.
                return "<QPainterPath with " + std::to_string(self.elementCount()) + " elements>";
            },
            "<QPainterPath with N elements>.");
}

} // namespace oxa
