"""The ImageView item."""
import gc

import numpy as np
import pytest

import oxa_
from support import run_loop

RED, BLUE, WHITE = [0, 0, 255, 255], [255, 0, 0, 255], [255, 255, 255, 255]


@pytest.fixture
def scene(app, tmp_path):
    (tmp_path / "images.qml").write_text(
        "import QtQuick 2.15\nimport oxa 1.0\n"
        "Rectangle { width: 200; height: 100; color: 'white'\n"
        "  ImageView { objectName: 'image'; width: 200; height: 100 }\n"
        "  ImageView { objectName: 'unsized' }\n}\n"
    )
    view = oxa_.QQuickView(str(tmp_path / "images.qml"))
    yield view
    del view
    gc.collect()


@pytest.fixture
def item(scene):
    item = scene.root_object().find_children("image", True)[0]
    counts = {"image": 0, "size": 0, "smooth": 0}
    item.imageChanged.connect(lambda: counts.__setitem__("image", counts["image"] + 1))
    item.imageSizeChanged.connect(lambda: counts.__setitem__("size", counts["size"] + 1))
    item.smoothChanged.connect(lambda *args: counts.__setitem__("smooth", counts["smooth"] + 1))
    return item, counts


def halves(height=10, width=20):
    """Left half red, right half blue."""
    pixels = np.zeros((height, width, 4), np.uint8)
    pixels[:, : width // 2] = RED
    pixels[:, width // 2 :] = BLUE
    return pixels


def test_initial_state(item):
    image, _ = item
    assert image.image is None and image.imageSize.tolist() == [0, 0] and image.smooth is False


def test_signals(item):
    image, counts = item
    image.image = np.zeros((10, 20, 4), np.uint8)
    assert counts == {"image": 1, "size": 1, "smooth": 0}
    assert image.imageSize.tolist() == [20, 10] and image.imageSize.dtype == np.int32
    image.image = np.ones((10, 20, 4), np.uint8)  # same size
    assert counts == {"image": 2, "size": 1, "smooth": 0}
    image.smooth = True
    image.smooth = True
    image.smooth = False
    assert counts["smooth"] == 2


def test_image_reads_back_as_a_copy(item):
    image, _ = item
    pixels = halves()
    image.image = pixels
    pixels[:] = 0
    np.testing.assert_array_equal(image.image, halves())


@pytest.mark.parametrize(("value", "error"), [(np.zeros((10, 20, 2)), ValueError), (np.zeros(5), ValueError), ("x", ValueError)])
def test_bad_arrays_change_nothing(item, value, error):
    image, counts = item
    image.image = halves()
    before = dict(counts)
    with pytest.raises(error):
        image.image = value
    assert counts == before
    np.testing.assert_array_equal(image.image, halves())


def test_image_size_is_read_only(item):
    image, _ = item
    image.imageSize = (5, 5)
    assert image.imageSize.tolist() == [0, 0]


@pytest.mark.render
class TestRendering:
    def test_nearest_filtering_keeps_sharp_edges(self, scene, item):
        image, _ = item
        image.image = halves()
        pixels = scene.grab_window()
        np.testing.assert_array_equal(pixels[50, 99], RED)  # the last column of the left half
        np.testing.assert_array_equal(pixels[50, 100], BLUE)  # the first of the right half
        np.testing.assert_array_equal(pixels[0, 0], RED)
        np.testing.assert_array_equal(pixels[99, 199], BLUE)

    def test_smooth_filtering_blends(self, scene, item):
        image, _ = item
        image.image = halves()
        image.smooth = True
        pixels = scene.grab_window()
        edge = pixels[50, 95:105, :3].astype(int)
        assert ((edge[:, 0] > 20) & (edge[:, 2] > 20)).any()  # red and blue mixed near the edge

    def test_new_image_replaces_the_texture(self, scene, item):
        image, _ = item
        image.image = halves()
        scene.grab_window()
        image.image = np.full((1, 1, 4), 255, np.uint8)
        np.testing.assert_array_equal(scene.grab_window()[50, 50], WHITE)

    def test_unsized_item_shows_nothing(self, scene):
        unsized = scene.root_object().find_children("unsized", True)[0]
        unsized.image = halves()
        assert (scene.grab_window() == 255).all()

    def test_shown_window_updates(self, scene, item):
        image, _ = item
        scene.show()
        image.image = halves()
        run_loop(100)
        np.testing.assert_array_equal(scene.grab_window()[50, 150], BLUE)
