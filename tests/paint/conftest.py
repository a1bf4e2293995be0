import gc

import pytest

import oxa_


class Canvas:
    """A window filled by one CanvasView, painted by the function given to paint()."""

    def __init__(self, view):
        self.view = view
        self.item = view.root_object().find_children("canvas", True)[0]

    def paint(self, function):
        """Runs one paint pass with `function(painter)`; returns what it returned (or raised)."""
        outcome = {}

        def painter(p):
            try:
                outcome["value"] = function(p)
            except BaseException as error:  # noqa: BLE001 - handed back to the test
                outcome["error"] = error

        self.item.painter = painter
        self.pixels = self.view.grab_window()
        if "error" in outcome:
            raise outcome["error"]
        return outcome.get("value")


@pytest.fixture
def canvas(app, tmp_path):
    (tmp_path / "canvas.qml").write_text(
        "import QtQuick 2.15\nimport oxa 1.0\n"
        "Rectangle { width: 100; height: 60; color: 'white'\n"
        "  CanvasView { objectName: 'canvas'; anchors.fill: parent } }\n"
    )
    view = oxa_.QQuickView(str(tmp_path / "canvas.qml"))
    yield Canvas(view)
    del view
    gc.collect()
