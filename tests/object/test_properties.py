"""Every QML property type written from Python and read back."""
import datetime

import numpy as np
import pytest

import oxa_

QML = """
Item {
    property int anInt
    property real aReal
    property double aDouble
    property bool aBool
    property string aString
    property url aUrl
    property color aColor
    property date aDate
    property date setDate: new Date(2000, 0, 1)
    property point aPoint
    property size aSize
    property rect aRect
    property vector2d aVector2d
    property vector3d aVector3d
    property vector4d aVector4d
    property quaternion aQuaternion
    property matrix4x4 aMatrix
    property var aVar
    property variant aVariant
    property list<QtObject> aList: [QtObject { objectName: "first" }]
    property var jsArray: [1, "a", true, null]
    property var jsObject: ({x: 1, y: [2, 3]})
    property var jsNull: null
}
"""


@pytest.fixture
def root(load):
    return load(QML).root_object()


MATRIX = np.arange(16, dtype=np.float32).reshape(4, 4)


@pytest.mark.parametrize(
    ("name", "value", "expected"),
    [
        ("anInt", 42, 42),
        ("aReal", 0.25, 0.25),
        ("aDouble", -1e300, -1e300),
        ("aBool", True, True),
        ("aString", "naïve ☃", "naïve ☃"),
        ("aUrl", "https://example.org/a?b=1", "https://example.org/a?b=1"),
        ("aColor", "#336699", [0x33 / 255, 0x66 / 255, 0x99 / 255, 1.0]),
        ("aColor", (0.0, 1.0, 0.0, 0.25), [0.0, 1.0, 0.0, 0.25]),
        ("aDate", datetime.datetime(2021, 3, 4, 5, 6, 7, 8000), datetime.datetime(2021, 3, 4, 5, 6, 7, 8000)),
        ("aPoint", (1.5, -2), [1.5, -2]),
        ("aSize", [3, 4.5], [3, 4.5]),
        ("aRect", (1, 2, 3, 4), [1, 2, 3, 4]),
        ("aVector2d", (1, 2), [1, 2]),
        ("aVector3d", (1, 2, 3), [1, 2, 3]),
        ("aVector4d", (1, 2, 3, 4), [1, 2, 3, 4]),
        ("aQuaternion", (1, 0, 0, 0), [1, 0, 0, 0]),
        ("aMatrix", MATRIX, MATRIX.T),
    ],
)
def test_typed_properties_round_trip(root, name, value, expected):
    setattr(root, name, value)
    result = getattr(root, name)
    if isinstance(expected, list) or isinstance(expected, np.ndarray):
        np.testing.assert_allclose(result, expected, rtol=1e-6, atol=1e-4)  # colours keep 16 bits
    else:
        assert result == expected
        assert type(result) is type(expected)


def test_geometry_dtypes(root):
    assert root.aPoint.dtype == np.float64 and root.aRect.dtype == np.float64
    assert root.aVector3d.dtype == np.float32 and root.aMatrix.shape == (4, 4)


@pytest.mark.parametrize(("value", "expected"), [(True, 1), (3.9, 3), (-3.9, -3), ("42", 42), ("4.2", 4), (np.int64(9), 9)])
def test_numeric_coercion_into_int(root, value, expected):
    root.anInt = value
    assert root.anInt == expected


@pytest.mark.parametrize(("value", "expected"), [(True, 1.0), (2, 2.0), ("1.5", 1.5), (np.float32(0.5), 0.5)])
def test_numeric_coercion_into_real(root, value, expected):
    root.aReal = value
    assert root.aReal == expected


def test_bool_takes_the_truth_value(root):
    root.aBool = [1]
    assert root.aBool is True
    root.aBool = None
    assert root.aBool is False


@pytest.mark.parametrize(
    ("name", "value", "error"),
    [("anInt", None, ValueError), ("aString", b"bytes", TypeError), ("aColor", "nocolour", ValueError),
     ("aPoint", (1, 2, 3), ValueError), ("setDate", "2020-01-01", TypeError)],
)
def test_refused_values_leave_the_property_alone(root, name, value, error):
    before = getattr(root, name)
    with pytest.raises(error):
        setattr(root, name, value)
    after = getattr(root, name)
    assert np.array_equal(after, before) if isinstance(before, np.ndarray) else after == before


@pytest.mark.parametrize("value", [[1, 2], {"a": (1, 2)}, (1, 2), None, object()], ids=repr)
@pytest.mark.parametrize("name", ["aVar", "aVariant"])
def test_var_properties_keep_python_objects(root, name, value):
    setattr(root, name, value)
    assert getattr(root, name) is value


def test_var_properties_take_scalars_natively(root):
    root.aVar = 5
    assert root.aVar == 5
    root.aVar = "text"
    assert root.aVar == "text"


def test_javascript_values_become_python_data(root):
    assert root.jsArray == [1.0, "a", True, None]
    assert root.jsObject == {"x": 1.0, "y": [2.0, 3.0]}
    assert root.jsNull is None


def test_invalid_dates_read_as_none(load):
    """A date never set, an invalid JavaScript Date: None by every road, never ValueError."""
    root = load(
        """
        Item {
            property date unset
            property date invalid: new Date(NaN)
            property var jsInvalid: new Date(NaN)
            signal when(date d)
            function invalidDate() { return new Date(NaN) }
            function emitInvalid() { when(new Date(NaN)) }
        }
        """
    ).root_object()
    heard = []
    root.when.connect(heard.append)
    root.emitInvalid()
    assert (root.unset, root.invalid, root.jsInvalid, root.invalidDate(), heard) == (None, None, None, None, [None])


def test_list_properties(root):
    with pytest.raises(AttributeError, match="^Cannot assign property of type QQmlListProperty$"):
        root.aList = []
    with pytest.raises(ValueError, match="^Unsupported type$"):
        root.aList
