"""Python values converted to a declared Qt type."""
import datetime
import math

import numpy as np
import pytest

from support import typed


class Indexable:
    def __index__(self):
        return 12


class Floaty:
    def __float__(self):
        return 2.75


@pytest.mark.parametrize(
    ("type_name", "value", "expected"),
    [
        ("int", True, 1),
        ("double", True, 1.0),
        ("int", "42", 42),
        ("int", "4.2", 4),
        ("int", 3.9, 3),
        ("int", -3.9, -3),
        ("uchar", 300, 44),
        ("signed char", 255, -1),
        ("char", 200, -56),
        ("short", 70000, 4464),
        ("ushort", 65537, 1),
        ("uint", -1.0, 4294967295),
        ("ulong", -1.0, 2**64 - 1),
        ("qlonglong", -2.5, -2),
        ("qulonglong", 2**64 - 1, 2**64 - 1),
        ("int", np.int64(7), 7),
        ("int", np.float64(7.9), 7),
        ("int", Indexable(), 12),
        ("int", Floaty(), 2),
        ("int", b"12", 12),
        ("double", np.float32(0.5), 0.5),
        ("double", "1e3", 1000.0),
        ("double", 2**60, float(2**60)),
        ("double", Indexable(), 12.0),
        ("float", 0.1, float(np.float32(0.1))),
        ("bool", None, False),
        ("bool", [1], True),
        ("bool", "", False),
    ],
)
def test_numeric_rules(type_name, value, expected):
    result = typed(type_name, value).get()
    assert result == expected
    assert type(result) is type(expected)


def test_nan_and_infinite_floats_do_not_crash_integer_targets():
    assert typed("int", math.nan).get() == 0
    assert typed("int", math.inf).get() == 2**31 - 1


@pytest.mark.parametrize(
    ("type_name", "value", "error", "message"),
    [
        ("int", "abc", ValueError, r"^Not a numeric type\.$"),
        ("int", None, ValueError, r"^Not a numeric type\.$"),
        ("double", [1.0], ValueError, r"^Not a numeric type\.$"),
        ("uint", -1, OverflowError, None),
        ("int", 2**64, OverflowError, None),
        ("QString", b"abc", TypeError, None),
        ("QUrl", 5, TypeError, None),
        ("QString", "\udc80", UnicodeEncodeError, None),
        ("QByteArray", "abc", RuntimeError, r"^Object is not a valid buffer$"),
        ("QByteArray", np.arange(10)[::2], RuntimeError, r"^Object is not a valid buffer$"),
        ("QObject*", object(), RuntimeError, r"^Unable to cast Python instance to C\+\+ type \(compile in debug mode for details\)$"),
        ("QJSValue", 1, RuntimeError, r"^Cannot convert QJSValue$"),
        ("QStringList", ["a"], ValueError, r"^Unsupported type$"),
        ("QVariantList", [1], ValueError, r"^Unsupported type$"),
        ("QVariantMap", {}, ValueError, r"^Unsupported type$"),
        ("QDate", datetime.date(2020, 1, 1), ValueError, r"^Unsupported type$"),
        ("QDateTime", datetime.date(2020, 1, 1), TypeError, r"^Expected a datetime\.datetime, got datetime\.date$"),
        ("QDateTime", "2020-01-01", TypeError, r"^Expected a datetime\.datetime, got str$"),
    ],
)
def test_refusals(type_name, value, error, message):
    with pytest.raises(error, match=message):
        typed(type_name, value)


class BadTruth:
    def __bool__(self):
        raise KeyError("no truth")


def test_truth_test_errors_pass_through():
    with pytest.raises(KeyError):
        typed("bool", BadTruth())


@pytest.mark.parametrize(
    ("value", "expected"), [(b"abc", b"abc"), (bytearray(b"\x00\xff"), b"\x00\xff"), (memoryview(b"xyz"), b"xyz"),
                            (np.array([1, 2], np.uint16), b"\x01\x00\x02\x00")],
)
def test_byte_array_copies_contiguous_buffers(value, expected):
    assert typed("QByteArray", value).get() == expected


def test_url_is_parsed_tolerantly_without_file_conversion():
    assert typed("QUrl", "main.qml").get() == "main.qml"


@pytest.mark.parametrize("type_name", ["void", "UnknownType"])
def test_empty_targets_ignore_the_value(hooks, type_name):
    variant = hooks.to_variant_of_type(hooks.type_id(type_name) if type_name != "UnknownType" else 0, object())
    assert variant.is_valid is False


def test_object_targets_accept_none(hooks):
    assert typed("QObject*", None).type == "QObject*"
    assert typed("QObject*", None).get() is None


def test_variant_target_uses_untyped_conversion():
    items = [1, 2]
    assert typed("QVariant", items).type == "ObjectHolder"
    assert typed("QVariant", items).get() is items
    assert typed("QVariant", 5).type == "int"


@pytest.mark.parametrize("type_name", ["ObjectHolder", "py::object"])
def test_carried_object_targets_keep_the_object(type_name):
    items = [1]
    variant = typed(type_name, items)
    assert variant.type == type_name
    assert variant.get() is items


SUPPORTED = ["void", "bool", "int", "uint", "qlonglong", "qulonglong", "double", "QString", "QByteArray",
             "QDateTime", "QUrl", "QRect", "QRectF", "QSize", "QSizeF", "QPoint", "QPointF", "long", "short",
             "char", "ulong", "ushort", "uchar", "float", "QObject*", "signed char", "QVariant", "QColor",
             "QImage", "QPolygon", "QPolygonF", "QMatrix", "QTransform", "QMatrix4x4", "QVector2D",
             "QVector3D", "QVector4D", "QQuaternion", "ObjectHolder", "py::object", "QJSValue",
             "QVector<QPoint>", "QVector<QPointF>", "QVector<QVector2D>", "QVector<QVector3D>",
             "QVector<QVector4D>"]
UNSUPPORTED = ["QChar", "QVariantMap", "QVariantList", "QStringList", "QDate", "QTime", "QLine", "QLineF",
               "QFont", "QBrush", "QPen", "QPixmap", "QList<QString>", "QJsonValue"]


@pytest.mark.parametrize("type_name", SUPPORTED)
def test_can_convert_answers_true_for_the_handled_types(hooks, type_name):
    assert hooks.type_id(type_name) != 0 or type_name == "void"
    assert hooks.can_convert_to_type(hooks.type_id(type_name))


@pytest.mark.parametrize("type_name", UNSUPPORTED)
def test_can_convert_answers_false_otherwise(hooks, type_name):
    assert hooks.type_id(type_name) != 0
    assert not hooks.can_convert_to_type(hooks.type_id(type_name))


def test_can_convert_looks_only_at_the_id(hooks):
    assert hooks.can_convert_to_type(0)
    assert hooks.can_convert_to_type(hooks.type_id("QQuickItem*"))
    assert not hooks.can_convert_to_type(123456)
