"""Qt's own conversion of carried Python objects to the Qt value types."""
import datetime
import sys

import numpy as np
import pytest

import oxa_


def carried(hooks, value):
    return hooks.to_variant_of_type(hooks.type_id("ObjectHolder"), value)


def convert(hooks, value, type_name):
    ok, result = hooks.convert(carried(hooks, value), hooks.type_id(type_name))
    assert result.type == type_name
    return ok, result


class Sequence3:
    def __len__(self):
        return 3

    def __getitem__(self, index):
        if index >= 3:
            raise IndexError(index)
        return 0.5


@pytest.mark.parametrize(
    ("value", "type_name", "expected"),
    [
        (True, "bool", True),
        (True, "int", 1),
        (False, "double", 0.0),
        (2.9, "int", 2),
        (2.9, "float", float(np.float32(2.9))),
        (-1.0, "uint", 4294967295),
        (300, "uchar", 44),
        (np.int16(-5), "short", -5),
        (7, "qlonglong", 7),
        (2**64 - 1, "qulonglong", 2**64 - 1),
        ("text", "QString", "text"),
        ([1, "a"], "QString", "[1, 'a']"),
        (None, "QString", "None"),
        ("https://a.b/c", "QUrl", "https://a.b/c"),
        (b"\x00x", "QByteArray", b"\x00x"),
        (bytearray(b"ab"), "QByteArray", b"ab"),
        (memoryview(b"mv"), "QByteArray", b"mv"),
        (np.array([1, 2], np.uint8), "QByteArray", b"\x01\x02"),
        ((1, 2), "QSize", [1, 2]),
        ((1.5, 2), "QSizeF", [1.5, 2]),
        ((1, 2, 3, 4), "QRect", [1, 2, 3, 4]),
        ((1, 2, 3, 4.5), "QRectF", [1, 2, 3, 4.5]),
        ([5, 6], "QPoint", [5, 6]),
        (np.array([5.5, 6]), "QPointF", [5.5, 6]),
        (np.eye(2, 3), "QMatrix", np.eye(2, 3)),
        (np.eye(4), "QMatrix4x4", np.eye(4)),
        (np.eye(3), "QTransform", np.eye(3)),
        ((1, 0, 0, 0), "QQuaternion", [1, 0, 0, 0]),
        ((1, 2), "QVector2D", [1, 2]),
        ((1, 2, 3), "QVector3D", [1, 2, 3]),
        ((1, 2, 3, 4), "QVector4D", [1, 2, 3, 4]),
        ([[1, 2], [3, 4]], "QPolygon", [[1, 2], [3, 4]]),
        ([[1.5, 2]], "QPolygonF", [[1.5, 2]]),
        ((0.0, 0.0, 1.0), "QColor", [0, 0, 1, 1]),
        ("red", "QColor", [1, 0, 0, 1]),
        (0x00FF00, "QColor", [0, 1, 0, 1]),
        (datetime.datetime(2001, 2, 3, 4, 5, 6), "QDateTime", datetime.datetime(2001, 2, 3, 4, 5, 6)),
        (np.ones((2, 3), np.uint8), "QImage", np.ones((2, 3))),
        ([[1, 2]], "QVector<QPoint>", [[1, 2]]),
        ([[1, 2]], "QVector<QPointF>", [[1, 2]]),
        ([[1, 2]], "QVector<QVector2D>", [[1, 2]]),
        ([[1, 2, 3]], "QVector<QVector3D>", [[1, 2, 3]]),
        ([[1, 2, 3, 4]], "QVector<QVector4D>", [[1, 2, 3, 4]]),
    ],
)
def test_accepted_objects_convert(hooks, value, type_name, expected):
    ok, result = convert(hooks, value, type_name)
    assert ok is True
    got = result.get()
    if isinstance(expected, (list, np.ndarray)):
        np.testing.assert_allclose(got, expected, atol=1e-4)
    else:
        assert got == expected and type(got) is type(expected)


@pytest.mark.parametrize(("type_name", "strings"), [("QList<QString>", ["a", "b"]), ("QStringList", ["x"])])
def test_string_lists(hooks, type_name, strings):
    ok, result = convert(hooks, strings, type_name)
    assert ok and hooks.string_list(result) == strings


@pytest.mark.parametrize(
    ("value", "type_name", "default"),
    [
        (1, "bool", False),
        ("12", "int", 0),
        (None, "double", 0.0),
        (5, "QUrl", ""),
        ("text", "QByteArray", b""),
        ((1, 2, 3), "QSize", [-1, -1]),
        ((1, 2, 3), "QSizeF", [-1, -1]),
        ((1, 2), "QRect", [0, 0, 0, 0]),
        ((1, 2), "QRectF", [0, 0, 0, 0]),
        (5, "QPoint", [0, 0]),
        ("ab", "QPointF", [0, 0]),  # a two-item sequence, but not numbers: see the error test
        (np.eye(3), "QMatrix", [[1, 0, 0], [0, 1, 0]]),
        (np.eye(3), "QMatrix4x4", np.eye(4)),
        (np.eye(4), "QTransform", np.eye(3)),
        ((1, 2, 3), "QQuaternion", [1, 0, 0, 0]),
        ((1, 2, 3), "QVector2D", [0, 0]),
        ((1, 2), "QVector3D", [0, 0, 0]),
        ((1, 2), "QVector4D", [0, 0, 0, 0]),
        ([1, 2], "QPolygon", np.zeros((0, 2))),
        ([[1, 2, 3]], "QPolygonF", np.zeros((0, 2))),
        ((1, 2), "QColor", None),
        (datetime.date(2001, 1, 1), "QDateTime", None),
        (np.zeros((2, 2, 2)), "QImage", None),
        ([[1, 2, 3]], "QVector<QPoint>", np.zeros((0, 2))),
        ([[1, 2]], "QVector<QVector3D>", np.zeros((0, 3))),
        (5, "QStringList", None),
        ([1], "QJSValue", None),
    ],
)
def test_refused_objects_give_the_default(hooks, monkeypatch, value, type_name, default):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info))
    if type_name == "QPointF":
        value = 5  # not a sequence
    ok, result = convert(hooks, value, type_name)
    assert ok is False and reported == []
    if type_name in ("QColor",):
        assert hooks.color_rgba(result)[0] is False  # an invalid colour
    elif type_name == "QDateTime":
        assert result.get() is None  # the null date-time
    elif type_name == "QImage":
        assert result.get() is None
    elif type_name == "QJSValue":
        with pytest.raises(ValueError, match="^Unsupported QJSValue$"):
            result.get()  # undefined
    elif type_name == "QStringList":
        assert hooks.string_list(result) == []
    else:
        got = result.get()
        if isinstance(default, (list, np.ndarray)):
            np.testing.assert_array_equal(got, np.asarray(default))
        else:
            assert got == default


def test_the_variant_converter_uses_untyped_conversion(hooks):
    ok, result = convert(hooks, 5, "QVariant")
    assert ok and result.get() == 5


@pytest.mark.parametrize(
    ("value", "type_name", "error", "message"),
    [
        ((1, "x"), "QSize", ValueError, r"^Not a numeric type\.$"),
        ("ab", "QPointF", ValueError, r"^Not a numeric type\.$"),
        ((1, "x", 0), "QColor", ValueError, r"^Not a numeric type\.$"),
        ("nocolour", "QColor", ValueError, r"^Invalid color name: nocolour$"),
        (np.arange(10)[::2], "QByteArray", RuntimeError, r"^Object is not a valid buffer$"),
        (2**70, "int", OverflowError, None),
        ("\ud800", "QString", UnicodeEncodeError, None),
        ([1, 2], "QStringList", TypeError, None),
    ],
)
def test_errors_are_reported_once_and_the_conversion_fails(hooks, monkeypatch, value, type_name, error, message):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info))
    ok, _ = convert(hooks, value, type_name)
    assert ok is False
    assert len(reported) == 1 and reported[0][0] is error
    if message:
        assert __import__("re").match(message, str(reported[0][1]))


class BadRepr:
    def __init__(self, result):
        self.result = result

    def __repr__(self):
        if isinstance(self.result, Exception):
            raise self.result
        return self.result


@pytest.mark.parametrize(
    ("result", "error"),
    [(KeyError("repr failed"), KeyError), (5, RuntimeError), (b"bytes repr", None)],
)
def test_string_converter_uses_repr(hooks, monkeypatch, result, error):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info[0]))
    obj = BadRepr.__new__(BadRepr)
    obj.result = result
    ok, converted = convert(hooks, obj, "QString")
    if error is None:
        assert ok and converted.get() == "bytes repr"
    else:
        assert not ok and reported == [error]
