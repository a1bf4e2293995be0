"""Hostile values given to the typed constructor functions and to Variant."""
import numpy as np
import pytest
from hypothesis import given
from hypothesis import strategies as st

import oxa_
from hostile_values import (
    anything,
    arrays,
    binaries,
    Either,
    check,
    colour_like,
    colours_close,
    datetimes,
    grids,
    lying_long_sequences,
    lying_sequences,
    numbers,
    read_buffer,
    read_color,
    read_datetime,
    read_fixed,
    read_list,
    read_matrix,
    read_string,
    read_string_list,
    array_to_image,
    same_value,
    sequences_of,
    texts,
)


def fixed(count, kind):
    return lambda value: read_fixed(value, count, kind)


def matrix(dtype, needed, what, shape, transposed=False):
    def read(value):
        values = read_matrix(value, dtype, needed, what).reshape(shape)
        return values.T if transposed else values

    return read


def point_list(dtype, columns, what):
    return lambda value: read_list(value, dtype, columns, what)


def read_url(value):  # parsed tolerantly: any text gives some URL
    read_string(value)
    return Either(lambda url: type(url) is str)


def refuse_javascript(value):
    raise RuntimeError("Cannot convert QJSValue")


strings = st.one_of(texts, st.lists(texts, max_size=4), lying_sequences, lying_long_sequences, binaries)

# name: (Qt type of the result, what to draw besides anything, the documented reading, dtype back)
CONSTRUCTORS = {
    "QString": ("QString", texts, read_string, None),
    "QUrl": ("QUrl", texts, read_url, None),
    "QByteArray": ("QByteArray", st.one_of(binaries, arrays()), read_buffer, None),
    "QSize": ("QSize", sequences_of(2), fixed(2, "int"), np.int32),
    "QSizeF": ("QSizeF", sequences_of(2), fixed(2, "double"), np.float64),
    "QRect": ("QRect", sequences_of(4), fixed(4, "int"), np.int32),
    "QRectF": ("QRectF", sequences_of(4), fixed(4, "double"), np.float64),
    "QPoint": ("QPoint", sequences_of(2), fixed(2, "int"), np.int32),
    "QPointF": ("QPointF", sequences_of(2), fixed(2, "double"), np.float64),
    "QMatrix": ("QMatrix", grids(), matrix(np.float64, 6, "QMatrix", (2, 3)), np.float64),
    "QMatrix4x4": ("QMatrix4x4", grids(), matrix(np.float32, 16, "QMatrix4x4", (4, 4), True), np.float32),
    "QTransform": ("QTransform", grids(), matrix(np.float64, 9, "QTransform", (3, 3)), np.float64),
    "QQutaernion": ("QQuaternion", sequences_of(4), fixed(4, "float"), np.float32),
    "QVector2D": ("QVector2D", sequences_of(2), fixed(2, "float"), np.float32),
    "QVector3D": ("QVector3D", sequences_of(3), fixed(3, "float"), np.float32),
    "QVector4D": ("QVector4D", sequences_of(4), fixed(4, "float"), np.float32),
    "QPolygon": ("QPolygon", grids(), point_list(np.int32, 2, "QVector<QPoint>"), np.int32),
    "QPolygonF": ("QPolygonF", grids(), point_list(np.float64, 2, "QVector<QPointF>"), np.float64),
    "QColor": ("QColor", colour_like(), read_color, np.float64),
    "QDateTime": ("QDateTime", datetimes, read_datetime, None),
    "QImage": ("QImage", st.one_of(grids(), arrays()), array_to_image, np.uint8),
    "QPointVector": ("QVector<QPoint>", grids(), point_list(np.int32, 2, "QVector<QPoint>"), np.int32),
    "QPointFVector": ("QVector<QPointF>", grids(), point_list(np.float64, 2, "QVector<QPointF>"), np.float64),
    "QVector2DVector": ("QVector<QVector2D>", grids(), point_list(np.float32, 2, "QVector<QVector2D>"), np.float32),
    "QVector3DVector": ("QVector<QVector3D>", grids(), point_list(np.float32, 3, "QVector<QVector3D>"), np.float32),
    "QVector4DVector": ("QVector<QVector4D>", grids(), point_list(np.float32, 4, "QVector<QVector4D>"), np.float32),
    "QStringList_": ("QList<QString>", strings, read_string_list, None),
    "QStringList": ("QStringList", strings, read_string_list, None),
    "QJSValue": (None, numbers, refuse_javascript, None),
}


@pytest.mark.parametrize("name", CONSTRUCTORS)
@given(data=st.data())
def test_typed_constructors_give_the_documented_value_or_error(hooks, name, data):
    type_name, targeted, read, dtype = CONSTRUCTORS[name]
    value = data.draw(st.one_of(targeted, anything), label="value")

    def made():
        variant = getattr(oxa_, name)(value)
        assert isinstance(variant, oxa_.Variant) and variant.type == type_name
        if name.startswith("QStringList"):  # no Python form of its own: read through Qt
            return hooks.string_list(variant)
        return variant.get()

    result = check(made, lambda: read(value), colours_close if name == "QColor" else same_value)
    if dtype is not None and isinstance(result, np.ndarray):
        assert result.dtype == dtype and result.flags.c_contiguous and result.flags.owndata


@given(value=anything)
def test_variant_is_made_only_from_a_variant(value):
    if isinstance(value, oxa_.Variant):
        copy = oxa_.Variant(value)
        assert (copy.type, copy.is_valid) == (value.type, value.is_valid)
        check(copy.get, value.get)
    else:
        with pytest.raises(TypeError):
            oxa_.Variant(value)
