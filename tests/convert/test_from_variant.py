"""Qt values reaching Python, chosen by their meta-type."""
import datetime

import numpy as np
import pytest

import oxa_
from support import typed


@pytest.mark.parametrize(
    ("type_name", "value", "expected"),
    [
        ("bool", 1, True),
        ("int", -5, -5),
        ("uint", 4294967295, 4294967295),
        ("long", -(2**40), -(2**40)),
        ("ulong", 2**64 - 1, 2**64 - 1),
        ("qlonglong", -1, -1),
        ("qulonglong", 2**64 - 1, 18446744073709551615),
        ("short", -300, -300),
        ("ushort", 65535, 65535),
        ("char", 255, -1),
        ("signed char", -128, -128),
        ("uchar", 255, 255),
        ("float", 0.5, 0.5),
        ("double", 0.1, 0.1),
        ("QString", "text", "text"),
        ("QByteArray", b"a\0b", b"a\0b"),
        ("QUrl", "http://example.com/a%20b?q=1", "http://example.com/a b?q=1"),
        ("QDateTime", datetime.datetime(1999, 12, 31, 23, 59, 58, 999999), datetime.datetime(1999, 12, 31, 23, 59, 58, 999000)),
    ],
)
def test_scalar_rows(type_name, value, expected):
    result = typed(type_name, value).get()
    assert result == expected
    assert type(result) is type(expected)


@pytest.mark.parametrize(
    ("type_name", "value", "dtype", "expected"),
    [
        ("QRect", (1, 2, 10, 19), np.int32, [1, 2, 10, 19]),
        ("QRectF", (0.5, 1, 2, 3), np.float64, [0.5, 1, 2, 3]),
        ("QSize", (3, 4), np.int32, [3, 4]),
        ("QSizeF", (3.5, 4), np.float64, [3.5, 4]),
        ("QPoint", (-1, 2), np.int32, [-1, 2]),
        ("QPointF", (-1.5, 2), np.float64, [-1.5, 2]),
        ("QVector2D", (1, 2), np.float32, [1, 2]),
        ("QVector3D", (1, 2, 3), np.float32, [1, 2, 3]),
        ("QVector4D", (1, 2, 3, 4), np.float32, [1, 2, 3, 4]),
        ("QQuaternion", (1, 0, 0, 0), np.float32, [1, 0, 0, 0]),
        ("QColor", "red", np.float64, [1, 0, 0, 1]),
        ("QMatrix", [[1, 2, 3], [4, 5, 6]], np.float64, [[1, 2, 3], [4, 5, 6]]),
        ("QTransform", [[1, 0, 0], [0, 1, 0], [5, 7, 1]], np.float64, [[1, 0, 0], [0, 1, 0], [5, 7, 1]]),
        ("QPolygon", [[0, 0], [1.7, 2.2]], np.int32, [[0, 0], [1, 2]]),
        ("QPolygonF", np.zeros((0, 2)), np.float64, np.zeros((0, 2))),
        ("QVector<QPoint>", [[1, 2], [3, 4]], np.int32, [[1, 2], [3, 4]]),
        ("QVector<QPointF>", [[1.5, 2]], np.float64, [[1.5, 2]]),
        ("QVector<QVector2D>", [[1, 2]], np.float32, [[1, 2]]),
        ("QVector<QVector3D>", [[1, 2, 3], [4, 5, 6]], np.float32, [[1, 2, 3], [4, 5, 6]]),
        ("QVector<QVector4D>", np.zeros((0, 4)), np.float32, np.zeros((0, 4))),
    ],
)
def test_value_types_become_new_arrays(type_name, value, dtype, expected):
    result = typed(type_name, value).get()
    assert isinstance(result, np.ndarray)
    assert result.dtype == dtype
    assert result.flags.c_contiguous and result.flags.owndata
    np.testing.assert_array_equal(result, np.asarray(expected))


def test_matrix4x4_comes_back_from_its_column_major_storage():
    translation = np.eye(4, dtype=np.float32)
    translation[:3, 3] = [1, 2, 3]  # row-major input: the translation is the last column
    result = typed("QMatrix4x4", translation).get()
    np.testing.assert_array_equal(result[3], [1, 2, 3, 1])
    np.testing.assert_array_equal(oxa_.QMatrix4x4(np.arange(16).reshape(4, 4)).get(), np.arange(16).reshape(4, 4).T)


@pytest.mark.parametrize("maker", ["invalid", "void", "null image"])
def test_empty_values_become_none(hooks, maker):
    variant = {
        "invalid": lambda: oxa_.Variant(),
        "void": lambda: typed("void", 1),
        "null image": hooks.null_image,
    }[maker]()
    assert variant.get() is None


def test_nested_variant_converts_its_inner_value(hooks):
    assert hooks.nest(oxa_.QSize((1, 2))).type == "QVariant"
    np.testing.assert_array_equal(hooks.nest(oxa_.QSize((1, 2))).get(), [1, 2])


@pytest.mark.parametrize("variant", [oxa_.QStringList(["a"]), oxa_.QStringList_(["a"])], ids=["QStringList", "QList"])
def test_unsupported_types_raise(variant):
    with pytest.raises(ValueError, match="^Unsupported type$"):
        variant.get()


def test_invalid_datetime_is_none(hooks):
    assert hooks.invalid_datetime().get() is None
