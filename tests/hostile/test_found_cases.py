"""Cases in which the hostile properties found faults, each reproduced on its own so that
the fault cannot come back unnoticed (the properties alone meet a case only by chance)."""
import os
import subprocess
import sys

import pytest

import oxa_
import support
from hostile_values import Boom, Lying


@pytest.mark.parametrize("name", ["QStringList", "QStringList_"])
@pytest.mark.parametrize(
    ("sequence", "error"),
    [(range(2**28), TypeError), (Lying(claimed=2**28, real=1, item="a"), IndexError)],
    ids=["range-of-ints", "length-claims-more-than-there-is"],
)
def test_string_lists_fail_on_their_items_whatever_length_is_claimed(name, sequence, error):
    with pytest.raises(error):
        getattr(oxa_, name)(sequence)


def test_a_refused_colour_name_is_quoted_whole():
    with pytest.raises(ValueError) as refused:
        oxa_.QColor("no\0such colour")
    assert str(refused.value) == "Invalid color name: no\0such colour"


def test_a_javascript_array_longer_than_an_int_is_not_read_as_empty(load):
    root = load("Item { function sparse() { var a = []; a[4294967294] = 1; return a } }").root_object()
    with pytest.raises(ValueError, match="^Unsupported QJSValue$"):
        root.sparse()


class Unprintable:
    def __repr__(self):
        raise Boom("repr")


class NotANumber:
    def __index__(self):
        raise Boom("index")

    def __float__(self):
        raise Boom("float")


@pytest.mark.parametrize(
    ("declared", "value", "message"),
    [("int", NotANumber(), "Not a numeric type."), ("real", NotANumber(), "Not a numeric type."), ("string", Unprintable(), "repr")],
    ids=["int", "real", "string"],
)
def test_a_failed_conversion_in_a_qml_assignment_is_raised_once(load, monkeypatch, declared, value, message):
    # QML converts the value it is given more than once, on copies.
    root = load(f"Item {{ property {declared} target\n function assign(value) {{ target = value }} }}").root_object()
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda kind, error, trace: reported.append(error))
    with pytest.raises((ValueError, Boom)) as raised:
        root.assign(value)
    assert str(raised.value) == message
    assert reported == []


HANGS = """
import pathlib, tempfile
import support, oxa_
app = support.application()
path = pathlib.Path(tempfile.mkdtemp()) / "canvas.qml"
path.write_text("import QtQuick 2.15\\nimport oxa 1.0\\nCanvasView { width: 100; height: 60 }\\n")
view = oxa_.QQuickView(str(path))

def paint(painter):
    painter.pen = oxa_.QPen(oxa_.PenStyle.DashLine)
    painter.pen.width = float("nan")
    painter.draw_rect((0, 0, 50, 50))

view.root_object().painter = paint
view.grab_window()
"""


def test_a_dashed_pen_of_nan_width_does_not_hang_the_paint_pass(app):
    # In a process of its own: were Qt's dash stroker given NaN, the paint pass would never end.
    tests = str(support.ROOT / "tests")
    environment = dict(os.environ, PYTHONPATH=tests, OXA_BUILD_DIR=str(support.BUILD))
    finished = subprocess.run([sys.executable, "-c", HANGS], cwd=tests, env=environment, timeout=10, capture_output=True)
    assert finished.returncode == 0, finished.stderr.decode()
