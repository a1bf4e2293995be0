"""Hostile values written to QML properties of every type and passed to QML functions."""
import sys

import numpy as np
import pytest
from hypothesis import assume, event, given
from hypothesis import strategies as st

from hostile_values import (
    Either,
    Raised,
    Same,
    anything,
    check,
    colour_like,
    colours_close,
    datetimes,
    grids,
    number_check,
    numbers,
    outcome,
    read_color,
    read_datetime,
    read_double,
    read_fixed,
    read_integer,
    read_matrix,
    read_string,
    same_error,
    same_value,
    sequence_length,
    sequences_of,
    texts,
    untyped,
    utf8,
)

def read_url(value):  # parsed tolerantly: any text gives some URL
    read_string(value)
    return Either(lambda url: type(url) is str)


def read_matrix4x4(value):  # read by rows, given back as the matrix's column-major storage
    return read_matrix(value, np.float32, 16, "QMatrix4x4").reshape(4, 4).T


def unsupported(value):
    raise ValueError("Unsupported type")


def no_method_fits(value):  # a parameter type that no value converts to
    raise ValueError("Invalid arguments for methods.")


# QML type: (what to draw besides anything, the documented reading and what comes back)
TARGETS = {
    "int": (numbers, read_integer),
    "real": (numbers, read_double),
    "double": (numbers, read_double),
    "bool": (numbers, bool),
    "string": (texts, read_string),
    "url": (texts, read_url),
    "color": (colour_like(), read_color),
    "date": (datetimes, read_datetime),
    "point": (sequences_of(2), lambda value: read_fixed(value, 2, "double")),
    "size": (sequences_of(2), lambda value: read_fixed(value, 2, "double")),
    "rect": (sequences_of(4), lambda value: read_fixed(value, 4, "double")),
    "vector2d": (sequences_of(2), lambda value: read_fixed(value, 2, "float")),
    "vector3d": (sequences_of(3), lambda value: read_fixed(value, 3, "float")),
    "vector4d": (sequences_of(4), lambda value: read_fixed(value, 4, "float")),
    "quaternion": (sequences_of(4), lambda value: read_fixed(value, 4, "float")),
    "matrix4x4": (grids(), read_matrix4x4),
    "var": (anything, untyped),
    "variant": (anything, untyped),
    "font": (texts, unsupported),
}
TYPED_PARAMETERS = [name for name in TARGETS if name not in ("var", "variant")]  # `a: var` is no QML syntax


class Refused(Exception):
    """The converter does not take the object: QML's own assignment error, no Python error."""


def held_number(read):
    def convert(value):
        if not number_check(value):
            raise Refused
        return read(value)

    return convert


def held_text(value):
    """The text of a carried object: what its __repr__ gives, a str or UTF-8 bytes."""
    text = value.__repr__()
    if isinstance(text, bytes):
        return Either(lambda read: type(read) is str)  # decoded by Qt, invalid bytes replaced
    try:
        return utf8(text)
    except (TypeError, UnicodeEncodeError):
        raise RuntimeError("Unable to cast Python instance to C++ type (compile in debug mode for details)") from None


def held_colour(value):
    if not isinstance(value, (str, int)) and sequence_length(value) not in (3, 4):
        raise Refused
    return read_color(value)


def held_sequence(count, kind):
    def read(value):
        if sequence_length(value) != count:
            raise Refused
        return read_fixed(value, count, kind)

    return read


# QML type: how the converter of a carried Python object to that type reads it
HELD = {
    "int": held_number(read_integer),
    "real": held_number(read_double),
    "string": held_text,
    "color": held_colour,
    "point": held_sequence(2, "double"),
    "size": held_sequence(2, "double"),
    "rect": held_sequence(4, "double"),
    "vector3d": held_sequence(3, "float"),
    "quaternion": held_sequence(4, "float"),
}

QML = "Item {\n%s\n%s\n%s\n    function echo(value) { return value }\n    property list<QtObject> aList\n}\n" % (
    "\n".join(f"    property {name} p_{name}" for name in TARGETS).replace(
        "property date p_date", "property date p_date: new Date(2000, 0, 1)"  # never read unset
    ),
    "\n".join(f"    function f_{name}(value: {name}) {{ return value }}" for name in TYPED_PARAMETERS),
    "\n".join(f"    function assign_{name}(value) {{ p_{name} = value }}" for name in HELD),
)


@pytest.fixture
def root(load):
    return load(QML).root_object()


@pytest.fixture
def reported(monkeypatch):
    errors = []
    monkeypatch.setattr(sys, "excepthook", lambda kind, error, trace: errors.append(error))
    return errors


# QML leaves these properties alone when the new value == the old one by Qt's exact
# comparison, which takes -0.0 for 0.0: a signed zero over an unsigned one stays unsigned.
UNCHANGED_WHEN_EQUAL = {"vector2d", "vector3d", "vector4d", "quaternion", "matrix4x4"}


def comparison(name, before=None):
    if name == "color":
        return colours_close
    if name in UNCHANGED_WHEN_EQUAL and isinstance(before, np.ndarray):

        def same_or_kept(actual, expected):
            expected = np.asarray(expected, np.float32)
            kept = expected.shape == before.shape and bool((expected == before).all())
            return same_value(actual, expected) or (kept and same_value(actual, before))

        return same_or_kept
    return same_value


def drawn(data, name):
    targeted, _ = TARGETS[name]
    return data.draw(st.one_of(targeted, anything), label="value")


@pytest.mark.parametrize("name", TARGETS)
@given(data=st.data())
def test_property_writes_give_the_documented_value_or_error(root, name, data):
    value = drawn(data, name)
    _, read = TARGETS[name]
    prop = "p_" + name
    before = outcome(lambda: getattr(root, prop))
    refused = []

    def write_and_read():
        try:
            setattr(root, prop, value)
        except Exception:
            refused.append(True)
            raise
        return getattr(root, prop)

    check(write_and_read, lambda: read(value), comparison(name, before))
    if refused:  # nothing was written
        after = outcome(lambda: getattr(root, prop))
        if isinstance(before, Raised):
            assert isinstance(after, Raised) and type(after.error) is type(before.error)
        else:
            assert after is before or comparison(name)(after, before), f"{prop} changed: {before!r} to {after!r}"


@pytest.mark.parametrize("name", TYPED_PARAMETERS)
@given(data=st.data())
def test_typed_function_arguments_give_the_documented_value_or_error(root, name, data):
    value = drawn(data, name)
    read = no_method_fits if name == "font" else TARGETS[name][1]
    check(lambda: getattr(root, "f_" + name)(value), lambda: read(value), comparison(name))


@given(value=anything)
def test_untyped_function_arguments_come_back_or_are_refused(root, value):
    check(lambda: root.echo(value), lambda: untyped(value))


@given(value=anything)
def test_list_properties_refuse_every_value(root, value):
    with pytest.raises(AttributeError, match="^Cannot assign property of type QQmlListProperty$"):
        root.aList = value


@pytest.mark.parametrize("name", HELD)
@given(value=st.one_of(sequences_of(2), sequences_of(3), sequences_of(4), anything))
def test_carried_objects_that_qml_assigns_convert_or_fail_with_their_error(root, reported, name, value):
    assume(isinstance(outcome(lambda: untyped(value)), Same))  # what QML gets as a carried object
    prop = "p_" + name
    before = getattr(root, prop)
    reported.clear()
    expected = outcome(lambda: HELD[name](value))
    actual = outcome(lambda: getattr(root, "assign_" + name)(value))
    if isinstance(expected, Raised) and type(expected.error) is Refused:
        event("refused by the converter")
        assert actual is None and reported == []  # QML's own assignment error, not Python's
    elif isinstance(expected, Raised):
        event(f"outcome: {type(expected.error).__name__}")
        assert isinstance(actual, Raised) and same_error(actual.error, expected.error), (expected, actual)
        assert reported == []  # raised by the call, not reported as well
    else:
        event("outcome: converted")
        assert actual is None and reported == [], actual
        after = getattr(root, prop)
        assert expected.valid(after) if isinstance(expected, Either) else comparison(name, before)(after, expected)


JAVASCRIPT = """
Item {
    function nest(depth) { var a = 1; for (var i = 0; i < depth; i++) a = [a]; return a }
    function nestObject(depth) { var a = 1; for (var i = 0; i < depth; i++) a = {k: a}; return a }
    function cycle() { var a = [1]; a.push(a); return a }
    function cycleObject() { var a = {}; a.self = a; return a }
    function wide(count) { var a = []; for (var i = 0; i < count; i++) a.push(i); return a }
    function holes(length) { var a = []; a[length - 1] = 1; return a }
}
"""


@pytest.fixture
def javascript(load):
    return load(JAVASCRIPT).root_object()


def test_deep_and_wide_javascript_values_come_back_whole(javascript):
    deep = javascript.nest(200)
    for _ in range(200):
        assert type(deep) is list and len(deep) == 1
        deep = deep[0]
    assert deep == 1.0
    assert javascript.wide(100000) == [float(i) for i in range(100000)]


@pytest.mark.parametrize(
    ("call", "error", "message"),
    [
        (lambda js: js.nest(100000), RecursionError, "while converting a JavaScript value$"),
        (lambda js: js.nestObject(100000), RecursionError, "while converting a JavaScript value$"),
        (lambda js: js.cycle(), RecursionError, "while converting a JavaScript value$"),
        (lambda js: js.cycleObject(), RecursionError, "while converting a JavaScript value$"),
        (lambda js: js.holes(5), ValueError, "^Unsupported QJSValue$"),
    ],
    ids=["too-deep", "too-deep-objects", "cyclic", "cyclic-objects", "holes"],
)
def test_javascript_values_python_cannot_take_raise(javascript, call, error, message):
    with pytest.raises(error, match=message):
        call(javascript)
