"""The CanvasView item."""
import gc
import sys
import threading
import weakref

import numpy as np
import pytest

import oxa_
from support import run_loop, run_script

WHITE, RED = [255, 255, 255, 255], [0, 0, 255, 255]


@pytest.fixture
def scene(app, tmp_path):
    (tmp_path / "canvas.qml").write_text(
        "import QtQuick 2.15\nimport oxa 1.0\n"
        "Rectangle { width: 100; height: 50; color: 'white'\n"
        "  CanvasView { objectName: 'canvas'; anchors.fill: parent } }\n"
    )
    view = oxa_.QQuickView(str(tmp_path / "canvas.qml"))
    canvas = view.root_object().find_children("canvas", True)[0]
    changes = []
    canvas.callbackChanged.connect(lambda: changes.append(1))
    yield view, canvas, changes
    del view, canvas
    gc.collect()


class Painter:
    def __init__(self, fill="red"):
        self.calls = []
        self.fill = fill

    def __call__(self, *args):
        self.calls.append((len(args), type(args[0]), threading.current_thread() is threading.main_thread()))
        args[0].fill_rect((0, 0, 100, 50), oxa_.QBrush(self.fill))


def test_without_a_painter_nothing_is_drawn(scene):
    view, canvas, _ = scene
    assert (view.grab_window() == 255).all()


def test_reading_the_painter_before_it_is_set(scene):
    _, canvas, _ = scene
    with pytest.raises(TypeError, match="^Unable to convert function return value to a Python type! The signature was"):
        canvas.painter


def test_an_unset_painter_inside_a_javascript_value_is_none(load):
    root = load(
        "Item { property var many: [canvas.painter, 1]\n CanvasView { id: canvas } }", "import QtQuick 2.15\nimport oxa 1.0\n"
    ).root_object()
    assert root.many == [None, 1.0]


def test_assigning_a_painter_signals_and_repaints_once(scene):
    view, canvas, changes = scene
    painter = Painter()
    canvas.painter = painter
    assert changes == [1]
    np.testing.assert_array_equal(view.grab_window()[25, 50], RED)
    assert [call[:2] for call in painter.calls] == [(1, oxa_.QPainter)]


@pytest.mark.parametrize("value", [None, 5, "painter"])
def test_non_callables_are_refused_and_the_old_painter_kept(scene, value):
    _, canvas, changes = scene
    painter = Painter()
    canvas.painter = painter
    with pytest.raises(ValueError, match="^Object not callable$"):
        canvas.painter = value
    assert changes == [1] and canvas.painter is painter


def test_same_painter_twice_signals_twice(scene):
    _, canvas, changes = scene
    painter = Painter()
    canvas.painter = painter
    canvas.painter = painter
    assert changes == [1, 1]


def test_bound_methods_and_callable_objects(scene):
    _, canvas, _ = scene

    class Holder:
        def paint(self, p):
            pass

    holder = Holder()
    method = holder.paint
    canvas.painter = method
    assert canvas.painter is method
    canvas.painter = Painter()
    assert isinstance(canvas.painter, Painter)


def test_painter_is_released_with_the_item(app, tmp_path):
    (tmp_path / "c.qml").write_text("import QtQuick 2.15\nimport oxa 1.0\nCanvasView { width: 10; height: 10 }\n")
    view = oxa_.QQuickView(str(tmp_path / "c.qml"))
    painter = Painter()
    ref = weakref.ref(painter)
    view.root_object().painter = painter
    del painter
    gc.collect()
    assert ref() is not None
    del view
    gc.collect()
    assert ref() is None


@pytest.mark.render
def test_painting_runs_on_the_render_thread_and_survives_errors(scene, monkeypatch):
    view, canvas, _ = scene
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info[0]))
    calls = []

    def failing(p):
        calls.append(threading.current_thread() is threading.main_thread())
        if len(calls) == 1:
            raise ArithmeticError("first frame fails")
        p.fill_rect((0, 0, 100, 50), oxa_.QBrush("red"))

    view.show()
    canvas.painter = failing
    run_loop(100)
    assert reported == [ArithmeticError]
    canvas.update()  # the next frame paints normally
    run_loop(100)
    assert len(calls) >= 2
    np.testing.assert_array_equal(view.grab_window()[25, 50], RED)
    if __import__("os").environ.get("QT_QUICK_BACKEND") != "software":
        assert calls[0] is False  # painted by the threaded render loop's thread


def test_error_during_a_grab_is_reported_not_raised(scene, monkeypatch):
    view, canvas, _ = scene
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info[0]))

    def failing(p):
        raise KeyError("paint")

    canvas.painter = failing
    view.grab_window()
    assert reported == [KeyError]


def test_canvas_found_by_find_children_is_a_qobject(scene):
    _, canvas, _ = scene
    assert type(canvas) is oxa_.QObject


@pytest.mark.render
def test_a_painter_that_grabs_the_window_gets_an_error_not_a_hang(tmp_path):
    """Grabbing from inside a paint pass would wait for the frame being painted."""
    (tmp_path / "canvas.qml").write_text(
        "import QtQuick 2.15\nimport oxa 1.0\n"
        "Rectangle { width: 40; height: 30; CanvasView { objectName: 'canvas'; anchors.fill: parent } }\n"
    )
    out = run_script(
        f"""
        app = oxa_.QGuiApplication([])
        view = oxa_.QQuickView({str(tmp_path / "canvas.qml")!r})
        errors = []
        sys.excepthook = lambda kind, error, trace: errors.append(error)
        view.root_object().canvas.painter = lambda painter: view.grab_window()
        view.show()
        oxa_.QTimer.single_shot(300, app.quit)
        app.exec()
        view.grab_window()  # and from outside a paint pass, the painter's own attempt fails too
        print(sorted({{f"{{type(error).__name__}}: {{error}}" for error in errors}}))
        """,
        timeout=60,
    )
    assert out == (
        "['RuntimeError: grab_window() cannot be called from a painter: the frame it would wait for "
        "is the one being painted']\n"
    )


def test_a_view_released_with_its_old_painter_is_deleted_later(app, tmp_path):
    """The item's own property write drops the old painter, the last holder of the view's wrapper:
    the view (and the item in it) must not be deleted under the item's code."""
    (tmp_path / "canvas.qml").write_text(
        "import QtQuick 2.15\nimport oxa 1.0\nItem { CanvasView { objectName: 'canvas' } }\n"
    )
    view = oxa_.QQuickView(str(tmp_path / "canvas.qml"))
    canvas = view.root_object().canvas
    destroyed = []
    view.destroyed.connect(lambda _: destroyed.append(True))

    class Keeper:  # a painter that holds the view
        def __init__(self, view):
            self.view = view

        def __call__(self, painter):
            pass

    canvas.painter = Keeper(view)
    del view
    gc.collect()
    canvas.painter = print
    assert destroyed == []
    run_loop(20)
    assert destroyed == [True]


@pytest.mark.render
def test_the_painter_knows_the_size_it_paints(scene):
    view, canvas, _ = scene
    sizes, kept = [], []

    def paint(painter):
        sizes.append((painter.width, painter.height))
        kept.append(painter)
        painter.fill_rect((0, 0, painter.width, painter.height), oxa_.QBrush("red"))

    canvas.painter = paint
    pixels = view.grab_window()
    assert sizes[-1] == (100.0, 50.0) and pixels[49, 99].tolist() == RED
    view.root_object().width = 70
    view.grab_window()
    assert sizes[-1] == (70.0, 50.0)
    with pytest.raises(RuntimeError, match="^QPainter used after its paint pass ended$"):
        kept[0].width
