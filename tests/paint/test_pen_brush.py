"""Pen and brush styles, pens and brushes."""
import pickle

import numpy as np
import pytest

import oxa_
from oxa_ import BrushStyle, PenStyle, QBrush, QPen


class TestEnumerations:
    def test_members_and_values(self):
        assert [(name, int(member)) for name, member in PenStyle.__members__.items()] == [
            ("NoPen", 0), ("SolidLine", 1), ("DashLine", 2), ("DotLine", 3), ("DashDotLine", 4), ("DashDotDotLine", 5)]
        assert [(name, int(member)) for name, member in BrushStyle.__members__.items()] == [
            ("NoBrush", 0), ("SolidPattern", 1)]
        assert PenStyle.__members__ is not PenStyle.__members__  # a new dict each time
        assert not hasattr(oxa_, "SolidLine")

    def test_repr(self):
        assert repr(PenStyle.SolidLine) == "PenStyle.SolidLine"
        assert repr(PenStyle(9)) == "PenStyle.???"
        assert repr(BrushStyle.NoBrush) == "BrushStyle.NoBrush"

    def test_equality_and_hash(self):
        assert PenStyle.DotLine == 3 and not (PenStyle.DotLine != PenStyle.DotLine)
        assert PenStyle.DotLine != PenStyle.DashLine and PenStyle.DotLine != None  # noqa: E711
        assert PenStyle.SolidLine != BrushStyle.SolidPattern
        assert hash(PenStyle.DashDotLine) == 4
        with pytest.raises(TypeError):
            PenStyle.DotLine < PenStyle.DashLine  # noqa: B015

    @pytest.mark.parametrize("member", [PenStyle.DashLine, BrushStyle.SolidPattern, PenStyle(9)])
    def test_pickling(self, member):
        assert member.__getstate__() == (int(member),)
        restored = pickle.loads(pickle.dumps(member))
        assert restored == member and type(restored) is type(member)


class TestBrush:
    @pytest.mark.parametrize(
        ("args", "style", "color"),
        [
            ((), BrushStyle.NoBrush, [0, 0, 0, 1]),
            ((BrushStyle.SolidPattern,), BrushStyle.SolidPattern, [0, 0, 0, 1]),
            ((1,), BrushStyle.SolidPattern, [0, 0, 1 / 255, 1]),  # a colour from the integer, not style 1
            (((1.0, 0.0, 0.0),), BrushStyle.SolidPattern, [1, 0, 0, 1]),
            (("blue", BrushStyle.NoBrush), BrushStyle.NoBrush, [0, 0, 1, 1]),
        ],
    )
    def test_constructors(self, args, style, color):
        brush = QBrush(*args)
        assert brush.style == style and type(brush.style) is BrushStyle
        np.testing.assert_allclose(brush.color, color, atol=1e-6)

    def test_properties(self):
        brush = QBrush()
        brush.color = "red"
        brush.style = BrushStyle.SolidPattern
        np.testing.assert_array_equal(brush.color, [1, 0, 0, 1])
        assert brush.style == BrushStyle.SolidPattern
        with pytest.raises(TypeError):
            brush.style = 1

    @pytest.mark.parametrize(
        ("args", "error"),
        [((BrushStyle.NoBrush, "red"), TypeError), ((b"xy",), TypeError), (((1, 2),), TypeError),
         (("nocolour",), ValueError), (((1, "x", 0),), ValueError)],
    )
    def test_refusals(self, args, error):
        with pytest.raises(error):
            QBrush(*args)


class TestPen:
    @pytest.mark.parametrize(
        ("args", "style", "color"),
        [
            ((), PenStyle.SolidLine, [0, 0, 0, 1]),
            ((PenStyle.DashLine,), PenStyle.DashLine, [0, 0, 0, 1]),
            ((2,), PenStyle.SolidLine, [0, 0, 2 / 255, 1]),
            (("#00ff00",), PenStyle.SolidLine, [0, 1, 0, 1]),
        ],
    )
    def test_constructors(self, args, style, color):
        pen = QPen(*args)
        assert pen.style == style
        np.testing.assert_allclose(pen.color, color, atol=1e-6)

    def test_width(self):
        pen = QPen()
        pen.width = 3
        assert pen.width == 3.0 and type(pen.width) is float
        pen.width = 0.5
        assert pen.width == 0.5

    def test_style_and_colour_setters(self):
        pen = QPen()
        pen.style = PenStyle.DotLine
        pen.color = (0, 0, 1, 0.5)
        assert pen.style == PenStyle.DotLine
        np.testing.assert_allclose(pen.color, [0, 0, 1, 0.5], atol=1e-4)
        with pytest.raises(ValueError, match="^Invalid color name: nope$"):
            pen.color = "nope"
        np.testing.assert_allclose(pen.color, [0, 0, 1, 0.5], atol=1e-4)  # unchanged
        with pytest.raises(TypeError):
            pen.style = 2
        assert pen.style == PenStyle.DotLine


@pytest.mark.parametrize(
    ("make", "style", "name"),
    [(lambda: QPen(PenStyle.DotLine), PenStyle.DotLine, "PenStyle"),
     (lambda: QBrush(BrushStyle.SolidPattern), BrushStyle.SolidPattern, "BrushStyle")],
)
def test_none_as_a_style_is_a_null_reference(make, style, name):
    target = make()
    with pytest.raises(RuntimeError) as raised:
        target.style = None
    assert str(raised.value) == f"None is not a {name}" and target.style == style


@pytest.mark.parametrize(
    "call",
    [lambda: QBrush(b"red"), lambda: QBrush(b"red", BrushStyle.SolidPattern), lambda: QPen(b"red"),
     lambda: setattr(QPen(), "color", b"red"), lambda: setattr(QBrush(), "color", b"red")],
)
def test_bytes_are_not_a_colour(call):
    with pytest.raises(TypeError, match="incompatible"):
        call()
