"""Item classes written in Python: oxa_.Item laid out by anchors and layouts like any item, and
oxa_.PaintedItem painting in Python, again after update()."""
import threading

import numpy as np
import pytest

import oxa_

URI = "TypesItems"
WHITE, RED, BLUE = [255, 255, 255, 255], [0, 0, 255, 255], [255, 0, 0, 255]  # b, g, r, a in memory


@oxa_.qml_type(URI, 1, 0)
class Box(oxa_.Item):
    label = oxa_.Property(str)


@oxa_.qml_type(URI, 1, 0)
class Swatch(oxa_.PaintedItem):
    """Fills itself with its fill colour; fails while `broken` is set."""

    fill = oxa_.Property(oxa_.QColor, "red")

    def __init__(self, parent=None):
        super().__init__(parent)
        self.passes = []
        self.sizes = []
        self.broken = False

    def paint(self, painter):
        self.passes.append((painter.render_hints, threading.current_thread() is threading.main_thread()))
        self.sizes.append((painter.width, painter.height))  # not self.width: this is the render thread
        if self.broken:
            raise RuntimeError("cannot paint")
        painter.fill_rect((0, 0, painter.width, painter.height), oxa_.QBrush(self.fill))


LAYOUT = """Rectangle {
    width: 200; height: 100; color: "white"
    Box { id: a; objectName: "a"; anchors { left: parent.left; top: parent.top; bottom: parent.bottom } width: 40 }
    Box { objectName: "b"; anchors { left: a.right; leftMargin: 10; right: parent.right } y: 5; height: 20
        Rectangle { objectName: "inside"; anchors.fill: parent; anchors.margins: 2 } }
    RowLayout { y: 50; width: parent.width; height: 50; spacing: 0
        Box { objectName: "c"; Layout.fillWidth: true; Layout.fillHeight: true }
        Box { objectName: "d"; Layout.preferredWidth: 50; Layout.fillHeight: true }
    }
    Swatch { objectName: "swatch"; x: 150; y: 0; width: 50; height: 50 }
}"""


@pytest.fixture
def scene(document):
    return document(URI, LAYOUT)


def found(view, name):
    return view.root_object().find_children(name, True)[0]


@pytest.mark.parametrize("name, geometry", [
    ("a", (0, 0, 40, 100)),
    ("b", (50, 5, 150, 20)),
    ("inside", (2, 2, 146, 16)),
    ("c", (0, 0, 150, 50)),
    ("d", (150, 0, 50, 50)),
])
def test_items_take_their_place_in_anchors_and_layouts(scene, name, geometry):
    item = found(scene, name)
    assert (item.x, item.y, item.width, item.height) == geometry
    if name != "inside":
        assert type(item) is Box and isinstance(item, oxa_.QQuickItem)


def test_items_follow_their_anchors_and_layouts_when_the_root_is_resized(scene):
    scene.root_object().width = 300
    assert found(scene, "b").width == 250 and found(scene, "c").width == 250


@pytest.mark.render
def test_a_painted_item_paints_its_pixels_and_again_after_update(scene):
    swatch = found(scene, "swatch")
    pixels = scene.grab_window()
    np.testing.assert_array_equal(pixels[25, 175], RED)
    np.testing.assert_array_equal(pixels[75, 175], WHITE)  # below it
    np.testing.assert_array_equal(pixels[25, 140], WHITE)  # left of it
    passes = len(swatch.passes)
    swatch.fill = "blue"
    swatch.update()
    np.testing.assert_array_equal(scene.grab_window()[25, 175], BLUE)
    assert len(swatch.passes) > passes


@pytest.mark.render
def test_a_painted_item_repaints_at_its_new_size(scene):
    swatch = found(scene, "swatch")
    scene.grab_window()
    swatch.y = 50
    swatch.height = 40
    pixels = scene.grab_window()
    np.testing.assert_array_equal(pixels[25, 175], WHITE)
    np.testing.assert_array_equal(pixels[85, 175], RED)
    np.testing.assert_array_equal(pixels[95, 175], WHITE)
    assert swatch.sizes[0] == (50.0, 50.0) and swatch.sizes[-1] == (50.0, 40.0)


@pytest.mark.render
def test_a_failing_paint_is_reported_and_the_next_pass_paints(scene, monkeypatch):
    reported = []
    monkeypatch.setattr("sys.excepthook", lambda *info: reported.append(info[1]))
    swatch = found(scene, "swatch")
    swatch.broken = True
    np.testing.assert_array_equal(scene.grab_window()[25, 175], WHITE)
    assert [str(error) for error in reported] == ["cannot paint"]
    swatch.broken = False
    swatch.update()
    np.testing.assert_array_equal(scene.grab_window()[25, 175], RED)


@pytest.mark.render
def test_the_items_antialiasing_property_reaches_the_painter(document):
    view = document(URI, "Item { width: 20; height: 20\n"
                         " Swatch { objectName: 'smooth'; width: 10; height: 10; antialiasing: true }\n"
                         " Swatch { objectName: 'sharp'; x: 10; width: 10; height: 10 } }")
    view.grab_window()
    smooth, sharp = found(view, "smooth"), found(view, "sharp")
    assert smooth.passes[-1][0] & oxa_.QPainter.Antialiasing
    assert not sharp.passes[-1][0] & oxa_.QPainter.Antialiasing
