"""The painter handed to CanvasView painters."""
import gc

import numpy as np
import pytest

import oxa_
from oxa_ import BrushStyle, PenStyle, QBrush, QPen

WHITE, BLACK = [255, 255, 255, 255], [0, 0, 0, 255]
RED, GREEN, BLUE = [0, 0, 255, 255], [0, 255, 0, 255], [255, 0, 0, 255]  # b, g, r, a in memory


def test_no_constructor():
    with pytest.raises(TypeError) as raised:
        oxa_.QPainter()
    assert str(raised.value) == "QPainter: No constructor defined!"


class TestState:
    def test_transform_reads_and_replaces(self, canvas):
        def paint(p):
            p.reset_transform()
            p.translate((5, 7))
            after_translate = p.transform
            p.transform = np.eye(3)
            return after_translate, p.transform

        after_translate, replaced = canvas.paint(paint)
        assert after_translate.dtype == np.float64 and after_translate.shape == (3, 3)
        np.testing.assert_array_equal(after_translate[2], [5.0, 7.0, 1.0])
        np.testing.assert_array_equal(replaced, np.eye(3))

    def test_scale_rotate_shear(self, canvas):
        def paint(p):
            p.scale(2, 3)
            scaled = p.transform
            p.reset_transform()
            p.rotate(90)
            rotated = p.transform
            p.reset_transform()
            p.shear(0.5, 0)
            return scaled, rotated, p.transform

        scaled, rotated, sheared = canvas.paint(paint)
        np.testing.assert_allclose(scaled, np.diag([2, 3, 1]))
        np.testing.assert_allclose(rotated[:2, :2], [[0, 1], [-1, 0]], atol=1e-12)
        np.testing.assert_allclose(sheared[:2, :2], [[1, 0], [0.5, 1]])

    def test_pen_brush_and_opacity(self, canvas):
        def paint(p):
            p.set_pen("red")
            pen = p.pen
            first = (pen.color.tolist(), pen.width, pen.style)
            pen.width = 4  # changes the painter's own pen
            p.brush = QBrush("blue")
            p.opacity = 1
            return first, p.pen.width, p.brush.color.tolist(), p.opacity

        first, width, brush, opacity = canvas.paint(paint)
        assert first == ([1.0, 0.0, 0.0, 1.0], 1.0, PenStyle.SolidLine)
        assert width == 4.0 and brush == [0, 0, 1, 1] and opacity == 1.0 and type(opacity) is float

    def test_setters_copy(self, canvas):
        pen = QPen("green")

        def paint(p):
            p.pen = pen
            pen.width = 9  # the painter keeps its copy
            return p.pen.width

        assert canvas.paint(paint) == 1.0

    @pytest.mark.parametrize(
        ("call", "error"),
        [
            (lambda p: p.draw_image((1, 2, 3), np.zeros((2, 2))), TypeError),
            (lambda p: p.draw_polyline([1, 2, 3, 4]), TypeError),
            (lambda p: p.draw_polyline(np.zeros((3, 3))), TypeError),
            (lambda p: p.draw_text((0, 0), b"bytes"), TypeError),
            (lambda p: p.fill_rect((0, 0, 1, 1), "red"), TypeError),
            (lambda p: setattr(p, "transform", np.zeros((2, 3))), TypeError),
            (lambda p: p.draw_line((0, "x"), (1, 1)), ValueError),
            (lambda p: p.set_pen("nocolour"), ValueError),
            (lambda p: p.draw_rect((0, 0, 1)), TypeError),
            (lambda p: p.set_pen(b"red"), TypeError),  # bytes are not a colour
        ],
    )
    def test_argument_refusals(self, canvas, call, error):
        with pytest.raises(error):
            canvas.paint(call)

    @pytest.mark.parametrize(
        ("call", "message"),
        [
            (lambda p: setattr(p, "pen", None), "None is not a QPen"),
            (lambda p: setattr(p, "brush", None), "None is not a QBrush"),
            (lambda p: p.fill_rect((0, 0, 10, 10), None), "None is not a QBrush"),
        ],
    )
    def test_none_for_a_pen_or_brush_is_a_null_reference(self, canvas, call, message):
        def paint(p):
            p.pen = QPen("red")
            p.brush = QBrush("blue")
            with pytest.raises(RuntimeError) as raised:
                call(p)
            return str(raised.value), p.pen.color.tolist(), p.brush.color.tolist()

        assert canvas.paint(paint) == (message, [1, 0, 0, 1], [0, 0, 1, 1])  # nothing changed

    def test_painter_pen_and_brush_die_with_the_pass(self, canvas):
        kept = canvas.paint(lambda p: (p, p.pen, p.brush))
        for use in [lambda: kept[0].draw_rect((0, 0, 1, 1)), lambda: kept[0].transform,
                    lambda: kept[1].width, lambda: setattr(kept[2], "color", "red")]:
            with pytest.raises(RuntimeError, match="^QPainter used after its paint pass ended$"):
                use()
        np.testing.assert_array_equal(QPen("red").color, [1, 0, 0, 1])  # own pens are unaffected


@pytest.mark.render
class TestDrawing:
    def test_fill_rect(self, canvas):
        canvas.paint(lambda p: p.fill_rect((10, 20, 30, 10), QBrush("red")))
        px = canvas.pixels
        np.testing.assert_array_equal(px[25, 20], RED)
        np.testing.assert_array_equal(px[25, 39], RED)
        np.testing.assert_array_equal(px[25, 40], WHITE)
        np.testing.assert_array_equal(px[19, 20], WHITE)

    def test_rect_and_ellipse_use_pen_and_brush(self, canvas):
        def paint(p):
            p.pen = QPen(PenStyle.NoPen)
            p.brush = QBrush("blue")
            p.draw_rect((0, 0, 20, 20))
            p.draw_ellipse((40, 0, 40, 40))

        canvas.paint(paint)
        np.testing.assert_array_equal(canvas.pixels[10, 10], BLUE)
        np.testing.assert_array_equal(canvas.pixels[20, 60], BLUE)  # the ellipse's centre
        np.testing.assert_array_equal(canvas.pixels[1, 41], WHITE)  # outside the ellipse, inside its box

    def test_line_and_polyline(self, canvas):
        def paint(p):
            p.set_pen("#00ff00")
            p.draw_line((0, 5), (99, 5))
            p.draw_polyline(np.array([[10, 20], [10, 50], [60, 50]], np.int32))
            p.draw_polyline(np.zeros((0, 2)))  # nothing

        canvas.paint(paint)
        px = canvas.pixels
        np.testing.assert_array_equal(px[5, 50], GREEN)
        np.testing.assert_array_equal(px[35, 10], GREEN)
        np.testing.assert_array_equal(px[50, 35], GREEN)
        np.testing.assert_array_equal(px[35, 35], WHITE)

    def test_images_scaled_into_a_rect_or_at_a_point(self, canvas):
        image = np.zeros((2, 2, 4), np.uint8)
        image[...] = BLUE

        def paint(p):
            p.draw_image((0, 0, 20, 20), image)
            p.draw_image((50, 10), image)

        canvas.paint(paint)
        px = canvas.pixels
        np.testing.assert_array_equal(px[19, 19], BLUE)
        np.testing.assert_array_equal(px[10, 50], BLUE)
        np.testing.assert_array_equal(px[11, 51], BLUE)
        np.testing.assert_array_equal(px[12, 52], WHITE)

    def test_text(self, canvas):
        def paint(p):
            p.set_pen("black")
            p.draw_text((10, 40), "Hello")

        canvas.paint(paint)
        px = canvas.pixels
        assert (px[25:42, 10:60, :3] < 128).any()  # glyphs above the baseline
        assert (px[:20] == 255).all() and (px[45:] == 255).all()

    def test_changing_the_painters_pen_and_brush_reaches_the_paint_engine(self, canvas):
        def paint(p):
            p.pen = QPen("black")
            p.pen.width = 4  # the painter's own pen, changed in place
            p.draw_line((10, 30), (90, 30))
            p.pen = QPen(PenStyle.NoPen)
            p.brush = QBrush("red")
            p.brush.color = "blue"
            p.draw_rect((10, 40, 20, 10))

        canvas.paint(paint)
        px = canvas.pixels
        np.testing.assert_array_equal(px[28:32, 50], [BLACK] * 4)  # 4 pixels wide, rows 28 to 31
        np.testing.assert_array_equal(px[[26, 33], 50], [WHITE] * 2)
        np.testing.assert_array_equal(px[45, 20], BLUE)

    def test_transforms_apply(self, canvas):
        def paint(p):
            p.translate((50, 30))
            p.rotate(90)
            p.fill_rect((0, 0, 20, 10), QBrush("red"))  # after rotation: x -10..0, y 0..20

        canvas.paint(paint)
        np.testing.assert_array_equal(canvas.pixels[40, 45], RED)
        np.testing.assert_array_equal(canvas.pixels[40, 55], WHITE)
