"""The painter's members for charts: hints, save/restore, fonts and text, polygons, arcs,
paths, clipping; checked in the pixels of a grab."""
import math

import numpy as np
import pytest

import oxa_
from oxa_ import QPainter, QPainterPath, Qt

WHITE = [255, 255, 255, 255]
RED, BLUE = [0, 0, 255, 255], [255, 0, 0, 255]  # b, g, r, a in memory


def grey_levels(pixels):
    return len(np.unique(pixels[..., 1]))


def dark_box(pixels):
    """(left, top, right, bottom) of the pixels darker than mid-grey."""
    ys, xs = np.nonzero(pixels[..., 1] < 128)
    return xs.min(), ys.min(), xs.max(), ys.max()


class TestRenderHints:
    def test_antialiasing_gives_many_grey_levels_on_an_edge(self, canvas):
        def line(antialiased):
            def paint(p):
                hints = p.render_hints
                if antialiased:
                    p.set_render_hint(QPainter.Antialiasing)
                p.set_pen("black", 1.5)
                p.draw_line((0, 3.3), (100, 51.7))
                return hints, p.render_hints
            return paint

        before, _ = canvas.paint(line(False))
        jagged = grey_levels(canvas.pixels)
        _, after = canvas.paint(line(True))
        smooth = grey_levels(canvas.pixels)
        assert not before & QPainter.Antialiasing and after & QPainter.Antialiasing
        assert jagged <= 3 and smooth >= 30, (jagged, smooth)

    def test_hints_are_set_and_cleared(self, canvas):
        def paint(p):
            p.render_hints = QPainter.Antialiasing | QPainter.TextAntialiasing
            both = p.render_hints
            p.set_render_hint(QPainter.Antialiasing, False)
            return both, p.render_hints
        both, one = canvas.paint(paint)
        assert both == 3 and one == QPainter.TextAntialiasing
        assert QPainter.RenderHints is QPainter.RenderHint


def test_the_items_antialiasing_property_turns_the_hint_on(app, tmp_path):
    (tmp_path / "aa.qml").write_text(
        "import QtQuick 2.15\nimport oxa 1.0\nCanvasView { width: 10; height: 10; antialiasing: true }")
    view = oxa_.QQuickView(str(tmp_path / "aa.qml"))
    seen = []
    view.root_object().painter = lambda p: seen.append(p.render_hints)
    view.grab_window()
    assert seen and seen[0] & QPainter.Antialiasing


def test_save_and_restore(canvas):
    def paint(p):
        p.set_pen("red")
        p.save()
        p.set_pen("blue")
        p.translate((5, 5))
        p.opacity = 0.5
        p.set_font(pixel_size=30)
        inside = p.pen.color.tolist(), p.opacity
        p.restore()
        return inside, p.pen.color.tolist(), p.transform[2].tolist(), p.opacity, p.font["pixel_size"]
    inside, pen, translation, opacity, pixel_size = canvas.paint(paint)
    assert inside == ([0.0, 0.0, 1.0, 1.0], 0.5)
    assert pen == [1.0, 0.0, 0.0, 1.0] and translation == [0.0, 0.0, 1.0] and opacity == 1.0
    assert pixel_size != 30


class TestText:
    def test_fonts(self, canvas):
        def paint(p):
            p.set_font(family="DejaVu Sans", point_size=14, bold=True)
            first = p.font
            p.set_font(italic=True)  # the rest stays
            return first, p.font
        first, second = canvas.paint(paint)
        assert first["family"] == "DejaVu Sans" and first["point_size"] == 14 and first["bold"] is True
        assert second["italic"] is True and second["bold"] is True and second["point_size"] == 14

    @pytest.mark.parametrize("kwargs", [{"point_size": 0}, {"point_size": math.nan}, {"pixel_size": -1}])
    def test_bad_sizes(self, canvas, kwargs):
        with pytest.raises(ValueError):
            canvas.paint(lambda p: p.set_font(**kwargs))

    @pytest.mark.parametrize(("flags", "where"), [
        (Qt.AlignCenter, "centre"),
        (Qt.AlignLeft | Qt.AlignTop, "top left"),
        (Qt.AlignRight | Qt.AlignBottom, "bottom right"),
    ])
    def test_text_is_placed_in_its_rectangle(self, canvas, flags, where):
        def paint(p):
            p.set_font(family="DejaVu Sans", pixel_size=16)
            p.set_pen("black")
            p.draw_text((10, 10, 80, 40), "HHHH", flags)
            return p.text_bounds((10, 10, 80, 40), "HHHH", flags)
        bounds = canvas.paint(paint)
        left, top, right, bottom = dark_box(canvas.pixels)
        x, y, w, h = bounds
        assert x - 1 <= left and right <= x + w + 1 and y - 1 <= top and bottom <= y + h + 1
        if where == "centre":
            assert abs((left + right) / 2 - 50) <= 2 and abs((top + bottom) / 2 - 30) <= 3
        elif where == "top left":
            assert left <= 13 and top <= 16
        else:
            assert right >= 86 and bottom >= 44

    def test_word_wrap_and_text_size(self, canvas):
        def paint(p):
            p.set_font(family="DejaVu Sans", pixel_size=12)
            one_line = p.text_size("word word word")
            wrapped = p.text_bounds((0, 0, 40, 60), "word word word", Qt.AlignLeft | Qt.TextWordWrap)
            return one_line, wrapped
        one_line, wrapped = canvas.paint(paint)
        assert one_line[0] > 40 and wrapped[2] <= 40 and wrapped[3] >= 2.5 * one_line[1]


class TestShapes:
    def test_filled_polygon(self, canvas):
        def paint(p):
            p.set_brush("red")
            p.set_pen("red")
            p.draw_polygon(np.array([[10, 50], [90, 50], [50, 10]]))
        canvas.paint(paint)
        assert canvas.pixels[40, 50].tolist() == RED and canvas.pixels[15, 15].tolist() == WHITE

    @pytest.mark.parametrize(("rule", "centre"), [(Qt.OddEvenFill, WHITE), (Qt.WindingFill, RED)])
    def test_fill_rules(self, canvas, rule, centre):
        star = [[50 + 25 * math.sin(k * 4 * math.pi / 5), 30 - 25 * math.cos(k * 4 * math.pi / 5)]
                for k in range(5)]
        def paint(p):
            p.set_pen("red")
            p.set_brush("red")
            p.draw_polygon(star, rule)
        canvas.paint(paint)
        assert canvas.pixels[30, 50].tolist() == centre

    @pytest.mark.parametrize(("start", "span", "red_at", "white_at"), [
        (0, 90, (20, 70), (40, 30)),      # the top right quarter
        (90, 90, (20, 30), (20, 70)),     # the top left quarter
        (-90, 180, (40, 70), (30, 30)),   # the right half
    ])
    def test_pies(self, canvas, start, span, red_at, white_at):
        def paint(p):
            p.set_pen("red")
            p.set_brush("red")
            p.draw_pie((25, 5, 50, 50), start, span)
        canvas.paint(paint)
        assert canvas.pixels[red_at].tolist() == RED and canvas.pixels[white_at].tolist() == WHITE

    def test_arcs_rounded_rects_and_points(self, canvas):
        def paint(p):
            p.set_pen("blue", 3)
            p.draw_arc((10, 10, 40, 40), 0, 180)
            p.draw_rounded_rect((60, 10, 30, 30), 5, 5)
            p.draw_points([[5, 55], [95, 55]])
        canvas.paint(paint)
        assert canvas.pixels[10, 30].tolist() == BLUE  # top of the arc
        assert canvas.pixels[50, 30].tolist() == WHITE  # its lower half is not drawn
        assert canvas.pixels[25, 60].tolist() == BLUE and canvas.pixels[55, 95].tolist() == BLUE

    @pytest.mark.parametrize("bad", [math.nan, math.inf])
    def test_angles_must_be_finite(self, canvas, bad):
        with pytest.raises(ValueError):
            canvas.paint(lambda p: p.draw_pie((0, 0, 10, 10), bad, 90))

    def test_fill_rect_still_takes_only_a_brush(self, canvas):
        with pytest.raises(TypeError):
            canvas.paint(lambda p: p.fill_rect((0, 0, 10, 10), "red"))


class TestPaths:
    def test_building_a_path(self, app):
        path = QPainterPath()
        assert path.is_empty
        path.move_to((0, 0))
        path.line_to((10, 0))
        path.cubic_to((10, 10), (0, 10), (0, 0))
        path.close_subpath()
        assert path.element_count == 5 and path.contains((5, 3)) and not path.contains((5, -1))
        np.testing.assert_allclose(path.bounding_rect(), [0, 0, 10, 7.5])
        copy = QPainterPath(path)
        copy.add_rect((20, 20, 5, 5))
        assert path.element_count == 5 and copy.element_count == 10

    def test_fill_stroke_and_draw(self, canvas):
        def paint(p):
            path = QPainterPath()
            path.add_ellipse((5, 5, 30, 30))
            p.fill_path(path, "red")
            ring = QPainterPath()
            ring.add_ellipse((40, 5, 30, 30))
            pen = oxa_.QPen("blue")
            pen.width = 4
            p.stroke_path(ring, pen)
            shape = QPainterPath()
            shape.add_rect((75, 5, 20, 20))
            p.set_brush("red")
            p.draw_path(shape)
            quad = QPainterPath()
            quad.move_to((0, 59))
            quad.quad_to((50, 40), (100, 59))
            p.fill_path(quad, oxa_.QBrush("blue"))
        canvas.paint(paint)
        px = canvas.pixels
        assert px[20, 20].tolist() == RED  # filled
        assert px[20, 55].tolist() == WHITE and px[5, 55].tolist() == BLUE  # stroked only
        assert px[15, 85].tolist() == RED and px[57, 50].tolist() == BLUE


class TestClipping:
    def test_clip_rect(self, canvas):
        def paint(p):
            p.set_clip_rect((0, 0, 50, 60))
            clipped = p.clipping
            p.fill_rect((0, 0, 100, 60), oxa_.QBrush("red"))
            p.set_clip_rect((25, 0, 50, 60), Qt.IntersectClip)
            p.fill_rect((0, 0, 100, 60), oxa_.QBrush("blue"))
            return clipped
        assert canvas.paint(paint) is True
        row = canvas.pixels[30]
        assert row[10].tolist() == RED and row[30].tolist() == BLUE and row[60].tolist() == WHITE

    def test_clip_path_and_clipping_off(self, canvas):
        def paint(p):
            circle = QPainterPath()
            circle.add_ellipse((0, 0, 60, 60))
            p.set_clip_path(circle)
            p.fill_rect((0, 0, 100, 60), oxa_.QBrush("red"))
            p.clipping = False
            p.fill_rect((80, 0, 20, 60), oxa_.QBrush("blue"))
        canvas.paint(paint)
        assert canvas.pixels[30, 30].tolist() == RED and canvas.pixels[2, 2].tolist() == WHITE
        assert canvas.pixels[30, 90].tolist() == BLUE
