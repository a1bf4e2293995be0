"""Colours and date-times."""
import datetime

import numpy as np
import pytest

import oxa_
from support import typed


@pytest.mark.parametrize(
    ("value", "rgba"),
    [
        ("red", (255, 0, 0, 255)),
        ("#ff0000", (255, 0, 0, 255)),
        ("#f00", (255, 0, 0, 255)),
        ("#80ff0000", (255, 0, 0, 128)),
        ("transparent", (0, 0, 0, 0)),
        ((1.0, 0.5, 0.0), (255, 128, 0, 255)),
        ((0, 0, 1, 0.5), (0, 0, 255, 128)),
        (np.array([0.0, 1.0, 0.0]), (0, 255, 0, 255)),
        (0xFF0000, (255, 0, 0, 255)),
        (0x80FF0000, (255, 0, 0, 255)),
    ],
)
def test_colour_forms(hooks, value, rgba):
    assert hooks.color_rgba(oxa_.QColor(value)) == (True,) + rgba


def test_colour_comes_back_as_fractions():
    result = oxa_.QColor("red").get()
    assert result.dtype == np.float64
    np.testing.assert_array_equal(result, [1.0, 0.0, 0.0, 1.0])


@pytest.mark.parametrize(
    ("value", "error", "message"),
    [
        ("blurple", ValueError, r"^Invalid color name: blurple$"),
        ("abc", ValueError, r"^Invalid color name: abc$"),
        (1.5, ValueError, r"^Cannot convert PyObject to QColor\.$"),
        (None, ValueError, r"^Cannot convert PyObject to QColor\.$"),
        ((1, 2), ValueError, r"^Cannot convert PyObject to QColor\.$"),
        ({"r": 1}, ValueError, r"^Cannot convert PyObject to QColor\.$"),
        ((1, "x", 0), ValueError, r"^Not a numeric type\.$"),
        (-1, OverflowError, None),
        (2**64, OverflowError, None),
        # Components are fractions: 0-255 values would otherwise give an invalid colour silently.
        ((255, 0, 0), ValueError, r"^Color components must be fractions from 0\.0 to 1\.0, got 255\.0+$"),
        ((0.5, 0.5, 0.5, float("nan")), ValueError, r"^Color components must be fractions"),
    ],
)
def test_colour_refusals(value, error, message):
    with pytest.raises(error, match=message):
        oxa_.QColor(value)


@pytest.mark.parametrize(
    ("value", "expected"),
    [("abc", True), (5, True), ((1, 2, 3), True), (("a", "b", "c", "d"), True), ([1, 2], False),
     (1.5, False), (None, False), (np.zeros(3), True)],
)
def test_colour_test_looks_at_no_item(hooks, value, expected):
    assert hooks.is_color_like(value) is expected


def test_datetime_reads_fields_as_local_time(hooks):
    variant = oxa_.QDateTime(datetime.datetime(2020, 1, 2, 3, 4, 5, 678901))
    assert hooks.datetime_fields(variant) == (2020, 1, 2, 3, 4, 5, 678, 0)  # 0: Qt::LocalTime


def test_datetime_time_zone_is_dropped(hooks):
    aware = datetime.datetime(2020, 6, 1, 12, 0, tzinfo=datetime.timezone(datetime.timedelta(hours=5)))
    assert hooks.datetime_fields(oxa_.QDateTime(aware))[3] == 12
    result = oxa_.QDateTime(aware).get()
    assert result == datetime.datetime(2020, 6, 1, 12, 0)
    assert result.tzinfo is None


def test_datetime_subclass_is_accepted(hooks):
    class Stamp(datetime.datetime):
        pass

    assert hooks.is_datetime(Stamp(2001, 1, 1))
    assert oxa_.QDateTime(Stamp(2001, 1, 1)).get() == datetime.datetime(2001, 1, 1)
    assert not hooks.is_datetime(datetime.date(2001, 1, 1))


@pytest.mark.parametrize("value", [datetime.date(2020, 1, 1), 0, "2020-01-01", None])
def test_datetime_refuses_other_objects(value):
    with pytest.raises(TypeError, match=r"^Expected a datetime\.datetime, got "):
        oxa_.QDateTime(value)


def test_datetime_round_trip_keeps_milliseconds():
    value = datetime.datetime(1970, 1, 1, 0, 0, 0, 1000)
    assert oxa_.QDateTime(value).get() == value
    assert typed("QDateTime", value).get() == value
