"""Points, sizes, rectangles, vectors, matrices and point lists read from Python."""
import numpy as np
import pytest

import oxa_
from support import typed


@pytest.mark.parametrize(
    "value",
    [(1, 2), [1, 2], np.array([1, 2]), np.array([1.9, 2.9]), "12", np.array([1, 2], ">i4"),
     np.array([0, 1, 0, 2])[1::2], np.array([True, 2], dtype=object), (np.int8(1), np.float32(2.5))],
    ids=["tuple", "list", "int-array", "float-array", "str", "big-endian", "strided", "object-array", "scalars"],
)
def test_point_forms(value):
    np.testing.assert_array_equal(oxa_.QPoint(value).get(), [1, 2])


@pytest.mark.parametrize(
    ("value", "message"),
    [
        ((1, 2, 3), r"^Cannot extract values from object\.$"),
        (5, r"^Cannot extract values from object\.$"),
        ("123", r"^Cannot extract values from object\.$"),
        (np.array([[1, 2]]), r"^Cannot extract values from object\.$"),
        ({1: 1, 2: 2}, r"^Cannot extract values from object\.$"),
        ((1, None), r"^Not a numeric type\.$"),
        (("a", 1), r"^Not a numeric type\.$"),
    ],
)
def test_point_refusals(value, message):
    with pytest.raises(ValueError, match=message):
        oxa_.QPoint(value)


def test_item_errors_of_the_interpreter_pass_through():
    with pytest.raises(OverflowError):
        oxa_.QPoint((2**70, 1))

    class Broken:
        def __len__(self):
            return 2

        def __getitem__(self, index):
            raise KeyError(index)

    with pytest.raises(KeyError):
        oxa_.QSize(Broken())


def test_wide_integers_keep_their_low_32_bits():
    np.testing.assert_array_equal(oxa_.QPoint(np.array([2**32 + 5, -1], np.int64)).get(), [5, -1])


def test_rectangle_edges(hooks):
    rect = oxa_.QRect((10, 20, 30, 40))
    assert hooks.rect_edges(rect) == (10, 20, 39, 59)
    np.testing.assert_array_equal(rect.get(), [10, 20, 30, 40])


@pytest.mark.parametrize(
    "rect", [(-2**31, -2**31, 0, 0), (2**31 - 1, 2**31 - 1, 1, 1), (0, -5, 2**31 - 1, 2**31 - 1)]
)
def test_rectangles_at_the_ends_of_the_int_range_come_back(rect):
    """The corners wrap as Qt stores them, without overflowing int on the way."""
    np.testing.assert_array_equal(oxa_.QRect(rect).get(), rect)


@pytest.mark.parametrize(
    ("function", "value", "dtype"),
    [
        ("QSize", (1.5, 2.5), np.int32),
        ("QSizeF", (1.5, 2.5), np.float64),
        ("QPointF", [np.uint64(2**64 - 1), 0], np.float64),
        ("QRectF", np.array([1, 2, 3, 4], np.float16), None),
        ("QVector2D", (0.1, 0.2), np.float32),
        ("QVector3D", (1, 2, 3), np.float32),
        ("QVector4D", np.arange(4), np.float32),
        ("QQutaernion", (1, 0, 0, 0), np.float32),
    ],
)
def test_fixed_size_values_round_trip(function, value, dtype):
    if dtype is None:  # half floats are not numeric for the array shortcut, but each item is a number
        np.testing.assert_array_equal(getattr(oxa_, function)(value).get(), [1, 2, 3, 4])
        return
    result = getattr(oxa_, function)(value).get()
    assert result.dtype == dtype
    np.testing.assert_array_equal(result, np.asarray(value).astype(dtype))


def test_quaternion_keeps_scalar_first():
    variant = oxa_.QQutaernion((0.5, 1, 2, 3))
    assert variant.type == "QQuaternion"
    np.testing.assert_array_equal(variant.get(), [0.5, 1, 2, 3])


def test_transform_translation_sits_in_the_last_row(hooks):
    matrix = np.eye(3)
    matrix[2, 0], matrix[2, 1] = 5, 7
    assert hooks.transform_map(oxa_.QTransform(matrix), 1, 1) == (6.0, 8.0)
    np.testing.assert_array_equal(oxa_.QTransform(matrix).get(), matrix)


def test_matrix_layout():
    np.testing.assert_array_equal(oxa_.QMatrix([[1, 2, 3], [4, 5, 6]]).get(), [[1, 2, 3], [4, 5, 6]])


@pytest.mark.parametrize(
    ("function", "value", "message"),
    [
        ("QMatrix", np.zeros((1, 5)), r"^Expected at least 6 values for QMatrix, got 5$"),
        ("QTransform", np.zeros((2, 4)), r"^Expected at least 9 values for QTransform, got 8$"),
        ("QMatrix4x4", np.eye(3), r"^Expected at least 16 values for QMatrix4x4, got 9$"),
        ("QPolygon", [[1], [2]], r"^Expected rows of at least 2 values for QVector<QPoint>, got 1$"),
        ("QVector3DVector", np.zeros((4, 2)), r"^Expected rows of at least 3 values for QVector<QVector3D>, got 2$"),
        ("QVector4DVector", np.zeros((0, 3)), r"^Expected rows of at least 4 values for QVector<QVector4D>, got 3$"),
    ],
)
def test_short_arrays_are_refused_not_over_read(function, value, message):
    with pytest.raises(ValueError, match=message):
        getattr(oxa_, function)(value)


@pytest.mark.parametrize("function", ["QMatrix", "QPolygonF", "QVector2DVector"])
def test_numpy_refusals_pass_through(function):
    with pytest.raises(ValueError):
        getattr(oxa_, function)([1, 2, 3])  # one dimension
    with pytest.raises((ValueError, TypeError)):
        getattr(oxa_, function)([["a", "b"]])


def test_larger_arrays_are_read_from_their_first_elements():
    np.testing.assert_array_equal(oxa_.QMatrix4x4(np.arange(20).reshape(4, 5)).get(), np.arange(16).reshape(4, 4).T)
    np.testing.assert_array_equal(oxa_.QPointVector([[1, 2, 9], [3, 4, 9]]).get(), [[1, 2], [3, 4]])


@pytest.mark.parametrize(
    ("function", "type_name", "columns", "dtype"),
    [
        ("QPolygon", "QPolygon", 2, np.int32),
        ("QPolygonF", "QPolygonF", 2, np.float64),
        ("QPointVector", "QVector<QPoint>", 2, np.int32),
        ("QPointFVector", "QVector<QPointF>", 2, np.float64),
        ("QVector2DVector", "QVector<QVector2D>", 2, np.float32),
        ("QVector3DVector", "QVector<QVector3D>", 3, np.float32),
        ("QVector4DVector", "QVector<QVector4D>", 4, np.float32),
    ],
)
def test_lists_round_trip(function, type_name, columns, dtype):
    rows = np.arange(5 * columns).reshape(5, columns) * 1.5
    variant = getattr(oxa_, function)(rows)
    assert variant.type == type_name
    result = variant.get()
    assert result.dtype == dtype and result.shape == (5, columns)
    np.testing.assert_array_equal(result, rows.astype(dtype))
    empty = getattr(oxa_, function)(np.zeros((0, columns))).get()
    assert empty.shape == (0, columns) and empty.dtype == dtype


@pytest.mark.parametrize(
    ("value", "pattern", "expected"),
    [
        ([[1, 2], [3, 4]], [-1, 2], True),
        ([[1, 2], [3, 4]], [3, 3], False),
        ([["a", "b"]], [-1, 2], False),
        (np.zeros((3, 3), np.complex64), [3, 3], False),
        (np.zeros((3, 3), np.bool_), [3, 3], True),
        ([[1, 2], [3]], [-1, 2], False),
        (5, [], True),
        (object(), [-1], False),
    ],
)
def test_matches_array_shape(hooks, value, pattern, expected):
    assert hooks.matches_array_shape(value, pattern) is expected


def test_readers_do_not_share_memory_with_the_array():
    source = np.array([[1.0, 2.0], [3.0, 4.0]])
    variant = oxa_.QPolygonF(source)
    source[:] = 0
    first = variant.get()
    first[:] = 9
    np.testing.assert_array_equal(variant.get(), [[1, 2], [3, 4]])


def test_typed_conversion_reads_the_same_way():
    np.testing.assert_array_equal(typed("QSize", [7, 8]).get(), [7, 8])
    with pytest.raises(ValueError, match=r"^Cannot extract values from object\.$"):
        typed("QSizeF", [1])
