"""Walking the item tree: visual children, delegates, mapping, every descendant."""
import numpy as np
import pytest

import oxa_
from support import run_loop

SCENE = """Item {
    width: 200; height: 100
    Rectangle { objectName: "back"; z: 0 }
    Rectangle { objectName: "front"; z: 5; x: 20; y: 10; width: 50; height: 50
        Text { objectName: "label"; x: 5; y: 6; text: "hi" } }
    Rectangle { objectName: "middle"; z: 1 }
    Repeater { model: 3; Rectangle { objectName: "delegate" + index; x: 100 + 10 * index; width: 5; height: 5 } }
    ListView { objectName: "list"; x: 150; width: 50; height: 100; model: 4
        delegate: Text { text: "row " + index; height: 20 } }
    Timer { objectName: "timer" }
}"""


class Root:
    """The scene's root; its named descendants as QQuickItem wrappers."""

    def __init__(self, item):
        self.item = item

    def __getattr__(self, name):
        return oxa_.QQuickItem.cast(getattr(self.item, name))


@pytest.fixture
def root(load):
    view = load(SCENE)
    run_loop(20)
    return view.root_object()


@pytest.fixture
def named(root):
    return Root(root)


def names(items):
    return [item.objectName for item in items]


def test_child_items_in_stacking_order(root):
    # by z, then in the order Qt keeps them (a Repeater puts its delegates before itself)
    assert names(root.child_items()) == ["back", "delegate0", "delegate1", "delegate2", "", "list",
                                         "middle", "front"]
    assert all(type(child) is oxa_.QQuickItem for child in root.child_items())


def test_delegates_are_reachable(root):
    (listview,) = [item for item in root.child_items() if item.objectName == "list"]
    texts = [item.text for item in listview.descendant_items("QQuickText")]
    assert texts == ["row 0", "row 1", "row 2", "row 3"]


def test_items_found_by_name_are_cast(root):
    assert type(root.label) is oxa_.QObject  # attribute lookup gives a QObject
    label = oxa_.QQuickItem.cast(root.label)
    assert type(label) is oxa_.QQuickItem and label.text == "hi"
    assert oxa_.QQuickItem.cast(None) is None and oxa_.QQuickItem.cast(root) is root
    with pytest.raises(TypeError, match="not a Qt Quick item"):
        oxa_.QQuickItem.cast(root.timer)
    with pytest.raises(TypeError, match="not a Qt Quick item"):
        oxa_.QQuickItem.cast("label")


def test_descendants_and_parents(root, named):
    label = named.label
    assert label.parent_item() is named.front and named.front.parent_item() is root
    assert root.parent_item().parent_item() is None  # a view's root sits in its content item
    everything = root.descendant_items()
    assert label in everything and len(everything) > len(root.child_items())
    assert names(root.descendant_items("QQuickRectangle")) == [
        "back", "delegate0", "delegate1", "delegate2", "middle", "front"]


def test_window(root, named):
    assert root.window() is not None and named.label.window() is root.window()
    assert oxa_.QQuickItem().window() is None


def test_find_all_children_finds_named_and_unnamed(root):
    everything = root.find_all_children()
    assert root.timer in everything and root.label in everything
    assert root.find_children("", True) != everything  # Qt's rule for "" stays: unnamed only
    assert names(root.find_all_children("QQuickText")) == ["label"]
    assert root.find_all_children("NoSuchClass") == []


class TestMapping:
    def test_points_between_items_and_the_scene(self, named):
        label, front = named.label, named.front
        np.testing.assert_array_equal(label.map_to_scene((1, 2)), [26.0, 18.0])
        np.testing.assert_array_equal(label.map_from_scene((26, 18)), [1.0, 2.0])
        np.testing.assert_array_equal(label.map_to_item(front, (0, 0)), [5.0, 6.0])
        np.testing.assert_array_equal(front.map_from_item(label, (0, 0)), [5.0, 6.0])
        np.testing.assert_array_equal(label.map_to_item(None, (0, 0)), [25.0, 16.0])
        np.testing.assert_array_equal(label.map_from_item(None, (25, 16)), [0.0, 0.0])

    def test_rectangles(self, named):
        np.testing.assert_array_equal(named.front.map_rect_to_scene((0, 0, 10, 10)), [20, 10, 10, 10])
        np.testing.assert_array_equal(named.front.map_rect_from_scene((20, 10, 10, 10)), [0, 0, 10, 10])

    def test_follows_transforms(self, load):
        root = load("Item { Item { objectName: 'turned'; x: 10; rotation: 90; scale: 2 } }").root_object()
        turned = oxa_.QQuickItem.cast(root.turned)
        np.testing.assert_allclose(turned.map_to_scene((1, 0)), [10.0, 2.0], atol=1e-9)

    @pytest.mark.parametrize("bad", ["scene", 5, oxa_.QObject()])
    def test_the_other_item_must_be_an_item_or_none(self, named, bad):
        with pytest.raises(TypeError):
            named.label.map_to_item(bad, (0, 0))
