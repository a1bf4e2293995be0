"""The Variant class and the typed constructor functions."""
import datetime
import sys
import threading

import numpy as np
import pytest

import oxa_


def test_empty_variant():
    v = oxa_.Variant()
    assert (v.is_valid, v.type, str(v), v.get()) == (False, "", "VariantHolder()", None)


def test_copy_is_independent():
    original = oxa_.QSize((1, 2))
    copy = oxa_.Variant(original)
    copy.clear()
    assert (copy.is_valid, copy.get()) == (False, None)
    assert original.type == "QSize"
    np.testing.assert_array_equal(original.get(), [1, 2])


def test_get_does_not_change_the_variant():
    v = oxa_.QPointF((1, 2))
    v.get()[0] = 100
    np.testing.assert_array_equal(v.get(), [1, 2])


@pytest.mark.parametrize("args", [(1,), ("x",), (oxa_.Variant(), oxa_.Variant())])
def test_no_constructor_from_other_values(args):
    with pytest.raises(TypeError):
        oxa_.Variant(*args)


def test_members_check_their_instance():
    with pytest.raises(TypeError):
        oxa_.Variant.get(5)


@pytest.mark.parametrize(
    ("function", "value", "type_name", "back"),
    [
        ("QString", "short text", "QString", "short text"),
        ("QUrl", "qrc:/main.qml", "QUrl", "qrc:/main.qml"),
        ("QByteArray", b"\x00\x01", "QByteArray", b"\x00\x01"),
        ("QSize", (2, 3), "QSize", [2, 3]),
        ("QSizeF", (2.5, 3), "QSizeF", [2.5, 3]),
        ("QRect", (1, 2, 3, 4), "QRect", [1, 2, 3, 4]),
        ("QRectF", (1, 2, 3, 4.5), "QRectF", [1, 2, 3, 4.5]),
        ("QPoint", (5, 6), "QPoint", [5, 6]),
        ("QPointF", (5, 6.5), "QPointF", [5, 6.5]),
        ("QMatrix", np.eye(2, 3), "QMatrix", np.eye(2, 3)),
        ("QMatrix4x4", np.eye(4), "QMatrix4x4", np.eye(4)),
        ("QTransform", np.eye(3), "QTransform", np.eye(3)),
        ("QQutaernion", (1, 2, 3, 4), "QQuaternion", [1, 2, 3, 4]),
        ("QVector2D", (1, 2), "QVector2D", [1, 2]),
        ("QVector3D", (1, 2, 3), "QVector3D", [1, 2, 3]),
        ("QVector4D", (1, 2, 3, 4), "QVector4D", [1, 2, 3, 4]),
        ("QPolygon", [[1, 2]], "QPolygon", [[1, 2]]),
        ("QPolygonF", [[1, 2.5]], "QPolygonF", [[1, 2.5]]),
        ("QColor", "blue", "QColor", [0, 0, 1, 1]),
        ("QDateTime", datetime.datetime(2021, 5, 6, 7, 8, 9), "QDateTime", datetime.datetime(2021, 5, 6, 7, 8, 9)),
        ("QImage", np.ones((2, 2), np.uint8), "QImage", np.ones((2, 2))),
        ("QPointVector", [[1, 2]], "QVector<QPoint>", [[1, 2]]),
        ("QPointFVector", [[1, 2]], "QVector<QPointF>", [[1, 2]]),
        ("QVector2DVector", [[1, 2]], "QVector<QVector2D>", [[1, 2]]),
        ("QVector3DVector", [[1, 2, 3]], "QVector<QVector3D>", [[1, 2, 3]]),
        ("QVector4DVector", [[1, 2, 3, 4]], "QVector<QVector4D>", [[1, 2, 3, 4]]),
    ],
)
def test_typed_constructors_round_trip(function, value, type_name, back):
    variant = getattr(oxa_, function)(value)
    assert isinstance(variant, oxa_.Variant)
    assert variant.type == type_name
    assert str(variant) == f"VariantHolder({type_name})"
    result = variant.get()
    if isinstance(back, (str, bytes, datetime.datetime)):
        assert result == back
    else:
        np.testing.assert_array_equal(result, np.asarray(back))


@pytest.mark.parametrize(("function", "type_name"), [("QStringList_", "QList<QString>"), ("QStringList", "QStringList")])
def test_string_lists(hooks, function, type_name):
    variant = getattr(oxa_, function)(["a", "b"])
    assert variant.type == type_name
    assert hooks.string_list(variant) == ["a", "b"]
    with pytest.raises(ValueError, match="^Unsupported type$"):
        variant.get()


@pytest.mark.parametrize(
    ("value", "expected"), [(["a", "b"], ["a", "b"]), ("ab", ["a", "b"]), ((), []), (["é", "a\0"], ["é", "a\0"])]
)
def test_string_list_reader(hooks, value, expected):
    assert hooks.read_string_list(value) == expected


@pytest.mark.parametrize("value", [["a", 1], 5, None, [b"a"]])
def test_string_list_reader_refusals(hooks, value):
    with pytest.raises(TypeError):
        hooks.read_string_list(value)


@pytest.mark.parametrize(
    ("function", "value", "error", "message"),
    [
        ("QString", 5, TypeError, None),
        ("QString", "\ud800", UnicodeEncodeError, None),
        ("QUrl", b"x", TypeError, None),
        ("QByteArray", "text", RuntimeError, "^Object is not a valid buffer$"),
        ("QByteArray", 5, RuntimeError, "^Object is not a valid buffer$"),
        ("QJSValue", 1, RuntimeError, "^Cannot convert QJSValue$"),
        ("QJSValue", "valid javascript", RuntimeError, "^Cannot convert QJSValue$"),
        ("QSize", (1, 2, 3), ValueError, r"^Cannot extract values from object\.$"),
        ("QColor", "nope", ValueError, "^Invalid color name: nope$"),
        ("QDateTime", 5, TypeError, None),
        ("QMatrix", np.zeros((2, 2)), ValueError, "^Expected at least 6 values"),
        ("QImage", np.zeros((2, 2, 5)), ValueError, "^Unsupported image format$"),
        ("QStringList", [1], TypeError, None),
    ],
)
def test_typed_constructor_refusals(function, value, error, message):
    with pytest.raises(error, match=message):
        getattr(oxa_, function)(value)


@pytest.mark.parametrize("args", [(), (1, 2)])
def test_typed_constructors_take_one_argument(args):
    with pytest.raises(TypeError):
        oxa_.QSize(*args)


class TestCarriedObjects:
    def test_reference_counts(self, hooks):
        items = [1, 2, 3]
        before = sys.getrefcount(items)
        variant = hooks.to_variant(items)
        assert sys.getrefcount(items) == before + 1
        copy = oxa_.Variant(variant)  # shares Qt's data, not another reference
        del variant
        assert copy.get() is items
        del copy
        assert sys.getrefcount(items) == before

    def test_conversion_to_py_object_keeps_identity(self, hooks):
        items = {"k": 1}
        before = sys.getrefcount(items)
        ok, converted = hooks.convert(hooks.to_variant(items), hooks.type_id("py::object"))
        assert ok and converted.type == "py::object"
        assert converted.get() is items
        del converted
        assert sys.getrefcount(items) == before

    def test_copies_on_a_thread_without_the_lock(self, hooks):
        items = [1]
        before = sys.getrefcount(items)
        for name in ["ObjectHolder", "py::object"]:
            variant = hooks.to_variant_of_type(hooks.type_id(name), items)
            hooks.copy_on_thread(variant, 20000)
            del variant
        assert sys.getrefcount(items) == before

    def test_copies_on_a_thread_while_python_threads_run(self, hooks):
        items = [1]
        variant = hooks.to_variant(items)
        stop = threading.Event()
        counter = [0]

        def busy():
            while not stop.is_set():
                counter[0] += 1

        worker = threading.Thread(target=busy)
        worker.start()
        try:
            hooks.copy_on_thread(variant, 20000)
        finally:
            stop.set()
            worker.join()
        assert counter[0] > 0
        assert variant.get() is items

    def test_empty_holders_touch_nothing(self, hooks):
        # An "ObjectHolder" default-constructed by Qt (an unset value of that type).
        empty = hooks.convert(oxa_.Variant(), hooks.type_id("ObjectHolder"))[1]
        hooks.copy_on_thread(empty, 10)

    def test_meta_type_ids_are_registered_once(self, hooks):
        first = hooks.type_id("ObjectHolder")
        assert first == hooks.type_id("ObjectHolder") > 0
        assert hooks.type_name(first) == "ObjectHolder"
        assert hooks.type_name(hooks.type_id("py::object")) == "py::object"
        flags = hooks.type_flags(first)
        assert flags & 0x1 and flags & 0x2 and flags & 0x100  # construction, destruction, declared
        assert not flags & 0x4  # not movable
