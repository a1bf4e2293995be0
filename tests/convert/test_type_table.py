"""Every value type through every way a value crosses, against a recorded table.

Each Qt type is tried with the same probe values through the typed conversion (a write to a
typed property or argument), the converters Qt runs on a carried Python object (what
set_property and untyped values go through), the typed constructor of the type, and back to
Python; each probe value also through the untyped conversion and oxa_.js(). The outcome of
each (the Python value that comes back, or the error) is compared with
tests/convert/type_table.json, so that any change of behaviour shows up as a diff there.

After a deliberate change, record the table anew and read the diff:

    OXA_RECORD_TYPE_TABLE=1 xvfb-run -a /usr/bin/python3 -m pytest tests/convert/test_type_table.py
    git diff tests/convert/type_table.json
"""
import datetime
import json
import os
import pathlib
import re
import sys

import numpy as np
import pytest

import oxa_

TABLE = pathlib.Path(__file__).with_name("type_table.json")

# Qt type names (as Qt's meta-type system knows them), with the constructor that makes a Variant
# of that type, if there is one.
TYPES = [
    ("void", None), ("bool", None), ("char", None), ("signed char", None), ("uchar", None),
    ("short", None), ("ushort", None), ("int", None), ("uint", None), ("long", None),
    ("ulong", None), ("qlonglong", None), ("qulonglong", None), ("float", None), ("double", None),
    ("QString", "QString"), ("QUrl", "QUrl"), ("QByteArray", "QByteArray"),
    ("QDateTime", "QDateTime"), ("QDate", None), ("QSize", "QSize"), ("QSizeF", "QSizeF"),
    ("QRect", "QRect"), ("QRectF", "QRectF"), ("QPoint", "QPoint"), ("QPointF", "QPointF"),
    ("QMatrix", "QMatrix"), ("QMatrix4x4", "QMatrix4x4"), ("QTransform", "QTransform"),
    ("QQuaternion", "QQutaernion"), ("QVector2D", "QVector2D"), ("QVector3D", "QVector3D"),
    ("QVector4D", "QVector4D"), ("QPolygon", "QPolygon"), ("QPolygonF", "QPolygonF"),
    ("QColor", "QColor"), ("QImage", "QImage"),
    ("QVector<QPoint>", "QPointVector"), ("QVector<QPointF>", "QPointFVector"),
    ("QVector<QVector2D>", "QVector2DVector"), ("QVector<QVector3D>", "QVector3DVector"),
    ("QVector<QVector4D>", "QVector4DVector"), ("QList<QString>", "QStringList_"),
    ("QStringList", "QStringList"), ("QJSValue", "QJSValue"), ("QVariant", None),
    ("QObject*", None), ("QQuickItem*", None), ("ObjectHolder", None), ("py::object", None),
    ("QVariantList", None), ("QVariantMap", None), ("QFont", None),
]


class Plain:
    def __repr__(self):
        return "Plain()"


# The probe values, by a name that the table uses.
VALUES = {
    "0": 0, "1": 1, "-1": -1, "300": 300, "2**40": 2**40, "2**70": 2**70, "2.9": 2.9, "-3.9": -3.9,
    "True": True, "False": False, "'42'": "42", "'4.2'": "4.2", "'abc'": "abc", "'red'": "red",
    "'#80ff0000'": "#80ff0000", "b'abc'": b"abc", "bytearray": bytearray(b"ab"), "None": None,
    "[1, 2]": [1, 2], "(1, 2, 3)": (1, 2, 3), "[1, 2, 3, 4]": [1, 2, 3, 4],
    "(0.5, 0.25, 1.0)": (0.5, 0.25, 1.0), "[[1, 2], [3, 4]]": [[1, 2], [3, 4]],
    "['a', 'b']": ["a", "b"], "0xFF00FF00": 0xFF00FF00,
    "int32[2]": np.array([1, 2], np.int32), "float64[2]": np.array([1.5, 2.5]),
    "eye(3)": np.eye(3), "float32 eye(4)": np.eye(4, dtype=np.float32),
    "arange(6).reshape(3, 2)": np.arange(6).reshape(3, 2),
    "float32 (2, 3)": np.arange(6, dtype=np.float32).reshape(2, 3),
    "uint8 (2, 3, 4)": np.arange(24, dtype=np.uint8).reshape(2, 3, 4),
    "uint8 (2, 2, 3)": np.arange(12, dtype=np.uint8).reshape(2, 2, 3),
    "float64 scalar": np.float64(2.5), "int64 scalar": np.int64(7),
    "datetime": datetime.datetime(2020, 1, 2, 3, 4, 5, 678000), "date": datetime.date(2020, 1, 2),
    "{'a': 1}": {"a": 1}, "Plain()": Plain(),
}

ADDRESS = re.compile(r"0x[0-9a-fA-F]+")


def described(value):
    """A value as the table writes it: its type and its data, the same in every run."""
    if isinstance(value, np.ndarray):
        return f"ndarray {value.dtype} {list(value.shape)} {value.tolist()}"
    if isinstance(value, oxa_.Variant):
        return f"Variant {value.type}"
    if isinstance(value, oxa_.QObject):
        return type(value).__name__
    if isinstance(value, (list, tuple, dict)):
        return f"{type(value).__name__} {ADDRESS.sub('0x', repr(value))}"
    if isinstance(value, (datetime.datetime, datetime.date)):
        return f"{type(value).__name__} {value.isoformat()}"
    return f"{type(value).__name__} {ADDRESS.sub('0x', repr(value))}"


class Said(str):
    """A description made already."""


def outcome(call):
    """What a call gives: the value described, or the error; and what went to sys.excepthook."""
    reported = []
    hook, sys.excepthook = sys.excepthook, lambda kind, value, trace: reported.append(f"{kind.__name__}: {value}")
    try:
        result = call()
        result = result if isinstance(result, Said) else described(result)
    except Exception as error:  # noqa: BLE001 - every error is part of the record
        result = f"raises {type(error).__name__}: {ADDRESS.sub('0x', str(error))}"
    finally:
        sys.excepthook = hook
    return result + ("".join(f"; reports {text}" for text in reported))


def back(variant):
    """The Qt type a Variant holds, and what it gives back to Python."""
    return Said(f"{variant.type} -> {outcome(variant.get)}")


def record(hooks):
    wrapper = oxa_.QObject()
    values = dict(VALUES, **{"QObject()": wrapper})
    table = {"untyped": {}, "js": {}}
    for name, value in values.items():
        table["untyped"][name] = outcome(lambda: back(hooks.to_variant(value)))
        table["js"][name] = outcome(lambda: (lambda js: Said(f"{js.type} -> {outcome(js.get)}"))(oxa_.js(value)))
    for type_name, constructor in TYPES:
        type_id = hooks.type_id(type_name)
        row = table[type_name] = {"id known": type_id != 0, "typed": {}, "converter": {}, "constructor": {}}
        row["can convert"] = hooks.can_convert_to_type(type_id)
        for name, value in values.items():
            row["typed"][name] = outcome(lambda: back(hooks.to_variant_of_type(type_id, value)))

            def converted():
                ok, result = hooks.convert(hooks.to_variant(value), type_id)
                return Said(f"{ok} {back(result) if result.is_valid else 'invalid'}")
            row["converter"][name] = outcome(converted)
            if constructor:
                row["constructor"][name] = outcome(lambda: back(getattr(oxa_, constructor)(value)))
    return table


def flat(table, prefix=()):
    """Every outcome of a table, by its path (type / way / value)."""
    items = {}
    for key, value in table.items():
        if isinstance(value, dict):
            items.update(flat(value, prefix + (key,)))
        else:
            items[" / ".join(prefix + (key,))] = value
    return items


def test_every_type_through_every_way_is_as_recorded(load, hooks):
    load("Item {}")  # Qt Quick's types (QQuickItem*) registered, whatever ran before
    table = json.loads(json.dumps(record(hooks)))
    if os.environ.get("OXA_RECORD_TYPE_TABLE"):
        TABLE.write_text(json.dumps(table, indent=1, sort_keys=True) + "\n")
    now, recorded = flat(table), flat(json.loads(TABLE.read_text()))
    differences = [f"{path}: recorded {recorded.get(path)!r}, now {now.get(path)!r}"
                   for path in sorted(set(now) | set(recorded)) if now.get(path) != recorded.get(path)]
    assert not differences, "\n".join(differences[:60]) + f"\n({len(differences)} in all)"
