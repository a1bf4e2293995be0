"""Hostile arguments to the painter's calls inside a CanvasView paint pass, and to pens and
brushes of their own."""
import ctypes
import math

import numpy as np
import pytest
from hypothesis import event, given
from hypothesis import strategies as st

import oxa_
from hostile_values import (
    Either,
    Raised,
    anything,
    array_to_image,
    arrays,
    colour_like,
    grids,
    is_image_like,
    matches_shape,
    number_check,
    numbers,
    outcome,
    read_color,
    read_fixed,
    read_list,
    read_matrix,
    read_string,
    same_error,
    sequence_length,
    sequences_of,
    texts,
)

STYLES = [
    oxa_.PenStyle.NoPen, oxa_.PenStyle.SolidLine, oxa_.PenStyle.DashLine, oxa_.PenStyle.DotLine,
    oxa_.PenStyle.DashDotLine, oxa_.PenStyle.DashDotDotLine,
]


class Incompatible(TypeError):
    """What overload matching refuses: the binding library's TypeError."""


def incompatible(outcome_):
    return (
        isinstance(outcome_, Raised)
        and type(outcome_.error) is TypeError
        and "incompatible function arguments" in str(outcome_.error)
    )


_float_as_double = ctypes.pythonapi.PyFloat_AsDouble
_float_as_double.argtypes, _float_as_double.restype = [ctypes.py_object], ctypes.c_double


def number(value):
    """The binding library's double: PyFloat_AsDouble, or float() of what passes the number
    check when that raised TypeError; anything else does not match."""
    try:
        return _float_as_double(value)
    except TypeError:
        if not number_check(value):
            raise Incompatible from None
        try:
            return float(value)
        except Exception:  # noqa: BLE001
            raise Incompatible from None
    except Exception:  # noqa: BLE001
        raise Incompatible from None


def width(value):
    amount = number(value)
    if not math.isfinite(amount):  # Qt's strokers never finish a dashed line of NaN width
        raise ValueError(f"Pen width must be a finite number, got {amount!r}")
    return amount


def rect(value):
    if sequence_length(value) != 4:
        raise Incompatible
    return read_fixed(value, 4, "double")


def point(value):
    if sequence_length(value) != 2:
        raise Incompatible
    return read_fixed(value, 2, "double")


def points(value):
    if not matches_shape(value, (-1, 2)):
        raise Incompatible
    return read_list(value, np.float64, 2, "QVector<QPointF>")


def image(value):
    if not is_image_like(value):
        raise Incompatible
    return array_to_image(value)


def colour(value):
    if isinstance(value, bytes) or (not isinstance(value, (str, int)) and sequence_length(value) not in (3, 4)):
        raise Incompatible  # bytes are a sequence of small numbers, but never a colour
    return read_color(value)


def matrix(value):
    if not matches_shape(value, (3, 3)):
        raise Incompatible
    return read_matrix(value, np.float64, 9, "QTransform")


def text(value):
    if not isinstance(value, str):
        raise Incompatible
    return read_string(value)


def own(kind):
    def read(value):
        if value is None:
            raise RuntimeError(f"None is not a {kind.__name__}")
        if not isinstance(value, kind):
            raise Incompatible
        return value

    return read


def draw_image(target, pixels):
    if sequence_length(target) == 4:
        rect(target)
        if is_image_like(pixels):
            return image(pixels)
    elif sequence_length(target) == 2:
        point(target)
        if is_image_like(pixels):
            return image(pixels)
    raise Incompatible


def perform(painter, name, args):
    if name.startswith("="):  # a property: "=opacity", "=pen.width"
        owner, _, attribute = name[1:].rpartition(".")
        setattr(getattr(painter, owner) if owner else painter, attribute, args[0])
    else:
        getattr(painter, name)(*args)


rects = st.one_of(sequences_of(4), anything)
pointlike = st.one_of(sequences_of(2), anything)
amounts = st.one_of(numbers, anything)
pictures = st.one_of(arrays(shape=st.tuples(st.integers(0, 4), st.integers(0, 4), st.sampled_from([1, 3, 4]))), grids(), anything)
colourlike = st.one_of(colour_like(), anything)
pens = st.one_of(st.builds(oxa_.QPen, st.sampled_from(STYLES)), st.builds(oxa_.QPen), anything)
brushes = st.one_of(st.just(oxa_.QBrush("red")), st.builds(oxa_.QBrush), anything)

# name: (argument strategies, the documented reading of the arguments)
CALLS = {
    "draw_rect": ((rects,), rect),
    "draw_ellipse": ((rects,), rect),
    "fill_rect": ((rects, brushes), lambda r, b: (rect(r), own(oxa_.QBrush)(b))),
    "draw_line": ((pointlike, pointlike), lambda a, b: (point(a), point(b))),
    "draw_polyline": ((st.one_of(grids(), anything),), points),
    "draw_image": ((st.one_of(rects, pointlike), pictures), draw_image),
    "draw_text": ((pointlike, st.one_of(texts, anything)), lambda at, t: (point(at), text(t))),
    "set_pen": ((colourlike,), colour),
    "translate": ((pointlike,), point),
    "scale": ((amounts, amounts), lambda x, y: (number(x), number(y))),
    "rotate": ((amounts,), number),
    "shear": ((amounts, amounts), lambda x, y: (number(x), number(y))),
    "=opacity": ((amounts,), number),
    "=transform": ((st.one_of(grids(), anything),), matrix),
    "=pen": ((pens,), own(oxa_.QPen)),
    "=brush": ((brushes,), own(oxa_.QBrush)),
    "=pen.width": ((amounts,), width),
    "=pen.color": ((colourlike,), colour),
    "=brush.color": ((colourlike,), colour),
}

calls = st.sampled_from(sorted(CALLS)).flatmap(
    lambda name: st.tuples(st.just(name), st.tuples(*CALLS[name][0]))
)


@pytest.fixture
def paint(load):
    """paint(function) runs `function(painter)` in one paint pass of a CanvasView."""
    view = load("CanvasView { width: 100; height: 60 }", "import QtQuick 2.15\nimport oxa 1.0\n")
    canvas = view.root_object()

    def run(function):
        canvas.painter = function
        view.grab_window()

    return run


def assert_documented(call, actual):
    """`actual`, the outcome of the call (name, arguments), is the documented one."""
    name, args = call
    expected = outcome(lambda: CALLS[name][1](*args))
    if isinstance(expected, Raised) and type(expected.error) is Incompatible:
        assert incompatible(actual), (name, args, actual)
    elif isinstance(expected, Raised):
        assert isinstance(actual, Raised) and same_error(actual.error, expected.error), (name, args, expected, actual)
    elif isinstance(expected, Either):  # a colour name Qt may or may not know
        assert actual is None or same_error(actual.error, expected.error), (name, args, actual)
    else:
        assert actual is None, (name, args, actual)


@given(sequence=st.lists(calls, min_size=1, max_size=6))
def test_painter_calls_draw_or_refuse_their_arguments(paint, sequence):
    outcomes = []
    paint(lambda painter: outcomes.extend(outcome(lambda: perform(painter, name, args)) for name, args in sequence))
    assert len(outcomes) == len(sequence)  # the painter ran to its end
    for call, actual in zip(sequence, outcomes):
        event(f"outcome: {type(actual.error).__name__}" if isinstance(actual, Raised) else "outcome: drawn")
        assert_documented(call, actual)


OWN = {name: CALLS["=" + name] for name in ("pen.width", "pen.color", "brush.color")}


@pytest.mark.parametrize("name", OWN)
@given(data=st.data())
def test_pens_and_brushes_of_their_own_take_or_refuse_values_alike(name, data):
    (values,), _ = OWN[name]
    value = data.draw(values, label="value")
    owner, attribute = name.split(".")
    made = oxa_.QPen() if owner == "pen" else oxa_.QBrush()
    actual = outcome(lambda: setattr(made, attribute, value))
    event(f"outcome: {type(actual.error).__name__}" if isinstance(actual, Raised) else "outcome: taken")
    assert_documented(("=" + name, (value,)), actual)
