"""QQmlApplicationEngine: window roots, a Controls 2 application, load errors as data."""
import pathlib

import numpy as np
import pytest

import oxa_
from support import run_loop

APP = """import QtQuick 2.15
import QtQuick.Controls 2.15
ApplicationWindow {
    id: win
    visible: true; width: 160; height: 120
    background: Rectangle { color: "#00ff00" }
    required property string greeting
    property alias depth: stack.depth
    menuBar: MenuBar { Menu { title: "File"; Action { objectName: "quit"; text: "Quit"; onTriggered: Qt.quit() } } }
    StackView { id: stack; anchors.fill: parent; initialItem: Label { text: win.greeting } }
    Dialog { id: dialog; objectName: "dialog"; title: "Hello"; standardButtons: Dialog.Ok }
    function push() { stack.push(Qt.createQmlObject('import QtQuick 2.15; Item {}', stack)) }
    function openDialog() { dialog.open() }
    function closeDialog() { dialog.close() }
    function quitSoon() { quitTimer.start() }
    Timer { id: quitTimer; interval: 10; onTriggered: Qt.quit() }
}
"""


@pytest.fixture
def app_file(tmp_path):
    path = tmp_path / "main.qml"
    path.write_text(APP)
    return path


def test_a_controls_application_runs_and_quits_from_qml(app, app_file):
    engine = oxa_.QQmlApplicationEngine()
    engine.set_initial_properties({"greeting": "hi"})
    engine.load(app_file.as_uri())
    assert engine.errors() == []
    (window,) = engine.root_objects()
    assert type(window) is oxa_.QQuickWindow and window.greeting == "hi"
    window.push()
    window.openDialog()
    assert window.depth == 2 and window.dialog.opened is True
    window.closeDialog()
    window.quitSoon()
    assert run_loop(5000) == 0  # Qt.quit() ended exec() long before the 5 seconds
    frame = window.grab_window()
    assert frame.dtype == np.uint8 and frame.shape == (120, 160, 4)
    assert frame[-2, 80].tolist() == [0, 255, 0, 255]  # the window's colour, BGRA


def test_loading_at_construction(app, app_file, tmp_path):
    plain = tmp_path / "window.qml"
    plain.write_text("import QtQuick 2.15\nimport QtQuick.Window 2.15\nWindow { width: 10; height: 10 }")
    engine = oxa_.QQmlApplicationEngine(plain.as_uri())
    (window,) = engine.root_objects()
    assert type(window) is oxa_.QQuickWindow and window.width == 10
    assert isinstance(engine, oxa_.QQmlEngine) and engine.root_context() is not None


def test_a_non_window_root_is_a_plain_object(app, tmp_path):
    path = tmp_path / "obj.qml"
    path.write_text("import QtQml 2.15\nQtObject { property int n: 4 }")
    engine = oxa_.QQmlApplicationEngine(path.as_uri())
    (root,) = engine.root_objects()
    assert type(root) is oxa_.QObject and root.n == 4


@pytest.mark.parametrize(("text", "line", "column", "description"), [
    (None, -1, -1, "No such file or directory"),
    ("import QtQuick 2.15\nItem {\n  width: }\n", 3, 10, "Expected token"),
    ("import QtQuick 2.15\nItem { nosuch: 1 }\n", 2, 8, 'Cannot assign to non-existent property "nosuch"'),
    ("import NoSuchModule 1.0\nItem {}\n", 1, 1, 'module "NoSuchModule" is not installed'),
])
def test_load_errors_are_data(app, tmp_path, text, line, column, description):
    path = tmp_path / "broken.qml"
    if text is not None:
        path.write_text(text)
    engine = oxa_.QQmlApplicationEngine()
    engine.load(path.as_uri())  # nothing raised
    assert engine.root_objects() == []
    (error,) = engine.errors()
    assert pathlib.Path(error.url.replace("file://", "")) == path
    assert (error.line, error.column) == (line, column) and description in error.description
    assert error.level == "warning" and str(error).startswith(path.as_uri())
    view = oxa_.QQuickView(path.as_uri())
    assert view.status == oxa_.QQuickView.Error
    assert [(e.line, e.column) for e in view.errors()] == [(line, column)]


def test_a_later_good_load_clears_the_errors(app, tmp_path, app_file):
    engine = oxa_.QQmlApplicationEngine()
    engine.load((tmp_path / "missing.qml").as_uri())
    assert len(engine.errors()) == 1
    engine.set_initial_properties({"greeting": "x"})
    engine.load(app_file.as_uri())
    assert engine.errors() == [] and len(engine.root_objects()) == 1


def test_the_window_class_cannot_be_made_from_python(app):
    with pytest.raises(TypeError, match="QQuickWindow: No constructor defined!"):
        oxa_.QQuickWindow()


def test_a_python_error_during_the_load_is_raised(app, tmp_path):
    class Failing:
        def value(self):
            raise ZeroDivisionError("while loading")
    path = tmp_path / "uses.qml"
    path.write_text("import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                    "Window { property int v: source.value() }")
    engine = oxa_.QQmlApplicationEngine()
    engine.root_context().set_context_property("source", Failing())
    with pytest.raises(ZeroDivisionError, match="while loading"):
        engine.load(path.as_uri())
    assert "ZeroDivisionError: while loading" in str(engine.errors()[0])
