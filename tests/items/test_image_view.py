"""The ImageView item."""
import gc

import numpy as np
import pytest

import oxa_
from support import run_loop

RED, BLUE, WHITE = [0, 0, 255, 255], [255, 0, 0, 255], [255, 255, 255, 255]
GREEN = [0, 255, 0, 255]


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
    counts = {"image": 0, "size": 0, "smooth": 0, "fill": 0}
    item.imageChanged.connect(lambda: counts.__setitem__("image", counts["image"] + 1))
    item.imageSizeChanged.connect(lambda: counts.__setitem__("size", counts["size"] + 1))
    item.smoothChanged.connect(lambda *args: counts.__setitem__("smooth", counts["smooth"] + 1))
    item.fillModeChanged.connect(lambda: counts.__setitem__("fill", counts["fill"] + 1))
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
    assert counts == {"image": 1, "size": 1, "smooth": 0, "fill": 0}
    assert image.imageSize.tolist() == [20, 10] and image.imageSize.dtype == np.int32
    image.image = np.ones((10, 20, 4), np.uint8)  # same size
    assert counts == {"image": 2, "size": 1, "smooth": 0, "fill": 0}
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


def bands():
    """A 10 x 10 image: rows 0-1 green, 2-4 red, 5-7 blue, 8-9 green."""
    pixels = np.zeros((10, 10, 4), np.uint8)
    pixels[:2] = pixels[8:] = GREEN
    pixels[2:5] = RED
    pixels[5:8] = BLUE
    return pixels


def test_fill_mode_is_stretch_until_set_and_signals_changes(item):
    image, counts = item
    assert image.fillMode == oxa_.ImageView.Stretch == 0
    image.fillMode = oxa_.ImageView.PreserveAspectFit
    image.fillMode = oxa_.ImageView.PreserveAspectFit
    assert image.fillMode == oxa_.ImageView.FillMode.PreserveAspectFit and counts["fill"] == 1


@pytest.mark.parametrize("value", [3, -1, 6])
def test_other_fill_modes_are_refused(item, value):
    image, counts = item
    image.fillMode = oxa_.ImageView.PreserveAspectCrop
    with pytest.raises(ValueError, match="^fillMode must be ImageView.Stretch, ImageView.PreserveAspectFit or "
                                         "ImageView.PreserveAspectCrop$"):
        image.fillMode = value
    assert image.fillMode == oxa_.ImageView.PreserveAspectCrop and counts["fill"] == 1


def test_fill_modes_are_qml_images(app):
    image = oxa_.qml_enums("QtQuick 2.15", "Image")
    for name in ("Stretch", "PreserveAspectFit", "PreserveAspectCrop"):
        assert getattr(oxa_.ImageView, name) == getattr(image, name)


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


@pytest.mark.render
@pytest.mark.parametrize(("mode", "expected"), [
    # (y, x) of the 200 x 100 window: its colour
    ("Stretch", {(2, 2): GREEN, (30, 100): RED, (60, 100): BLUE, (97, 197): GREEN}),
    ("PreserveAspectFit", {(50, 20): WHITE, (50, 180): WHITE, (2, 100): GREEN, (30, 60): RED, (60, 140): BLUE,
                           (97, 100): GREEN}),
    ("PreserveAspectCrop", {(2, 2): RED, (40, 100): RED, (60, 100): BLUE, (97, 197): BLUE}),
])
def test_fill_modes_render(scene, item, mode, expected):
    image, _ = item
    image.image = bands()
    image.fillMode = getattr(oxa_.ImageView, mode)
    pixels = scene.grab_window()
    assert {place: pixels[place].tolist() for place in expected} == expected


@pytest.mark.render
def test_fill_mode_set_in_qml_with_images_names(app, tmp_path):
    (tmp_path / "fit.qml").write_text(
        "import QtQuick 2.15\nimport oxa 1.0\n"
        "Rectangle { width: 200; height: 100; color: 'white'\n"
        "  ImageView { objectName: 'image'; anchors.fill: parent; fillMode: Image.PreserveAspectFit } }\n")
    view = oxa_.QQuickView(str(tmp_path / "fit.qml"))
    image = view.root_object().find_children("image", True)[0]
    assert image.fillMode == oxa_.ImageView.PreserveAspectFit
    image.image = bands()
    pixels = view.grab_window()
    assert pixels[50, 20].tolist() == WHITE and pixels[30, 100].tolist() == RED
