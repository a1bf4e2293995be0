"""Python objects held by QML and converted where QML binds them to a typed property."""
import datetime
import sys

import numpy as np
import pytest

from support import run_loop


@pytest.fixture
def bound(load, monkeypatch):
    """bound(qml type) -> item with `property var held` and `property <type> target: held`."""

    def make(qml_type):
        return load(
            f"""
            Item {{
                property var held
                property {qml_type} target: held
                property var later
                Timer {{ id: timer; interval: 1; onTriggered: held = later }}
                function startTimer() {{ timer.start() }}
            }}
            """
        ).root_object()

    return make


@pytest.mark.parametrize(
    ("qml_type", "value", "expected"),
    [
        ("size", (3, 4), [3, 4]),
        ("point", np.array([1.5, 2.5]), [1.5, 2.5]),
        ("rect", (1, 2, 3, 4), [1, 2, 3, 4]),
        ("color", (0.0, 0.5, 1.0), [0.0, 0.5, 1.0, 1.0]),
        ("color", "blue", [0, 0, 1, 1]),
        ("string", [1, 2], "[1, 2]"),
        ("string", None, "None"),
        ("int", np.int64(7), 7),
        ("int", 2.9, 2),
        ("real", np.float32(0.25), 0.25),
        ("bool", True, True),
        ("url", "http://x.y/", "http://x.y/"),
        ("date", datetime.datetime(2010, 1, 1, 12), datetime.datetime(2010, 1, 1, 12)),
        ("vector2d", (1, 2), [1, 2]),
        ("vector3d", (1, 2, 3), [1, 2, 3]),
        ("vector4d", (1, 2, 3, 4), [1, 2, 3, 4]),
        ("quaternion", (1, 0, 0, 0), [1, 0, 0, 0]),
        ("matrix4x4", np.eye(4) * 2, np.eye(4) * 2),
    ],
    ids=lambda v: v if isinstance(v, str) else "",
)
def test_bindings_convert_held_objects(bound, qml_type, value, expected):
    item = bound(qml_type)
    item.held = value
    result = item.target
    if isinstance(expected, (list, np.ndarray)):
        np.testing.assert_allclose(result, expected, atol=1e-4)
    else:
        assert result == expected


@pytest.mark.parametrize(
    ("qml_type", "first", "refused"),
    [("size", (3, 4), (1, 2, 3)), ("color", "red", (1, 2)), ("int", 5, "12"), ("bool", True, 1),
     ("url", "a", 5), ("vector3d", (1, 2, 3), (1, 2))],
)
def test_refused_objects_raise_nothing(bound, monkeypatch, qml_type, first, refused):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info))
    item = bound(qml_type)
    item.held = first
    item.held = refused  # QML warns about the failed assignment itself
    assert reported == []


def test_conversion_error_in_a_python_write_is_raised_there(bound):
    item = bound("size")
    with pytest.raises(ValueError, match=r"^Not a numeric type\.$"):
        item.held = (1, "x")  # a 2-item sequence that a size accepts but cannot read
    assert item.held == (1, "x")  # the write itself happened


def test_conversion_error_in_the_event_loop_is_reported(bound, monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info))
    item = bound("color")
    item.later = (1.0, "x", 0.0)  # held by a var property: nothing converts it yet
    item.startTimer()
    run_loop(50)  # the timer assigns it to `held`; the colour binding fails to read it
    assert [info[0] for info in reported] == [ValueError]
    assert str(reported[0][1]) == "Not a numeric type."
