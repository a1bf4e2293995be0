"""Serving images to QML from a Python callable."""
import sys
import threading

import numpy as np
import pytest

import oxa_
from support import run_loop

READY, ERROR = 1, 3


class Provider:
    def __init__(self, result=None):
        self.calls = []
        self.result = result

    def __call__(self, name, requested):
        self.calls.append((name, None if requested is None else (requested.dtype, requested.tolist()),
                           threading.current_thread() is threading.main_thread()))
        if isinstance(self.result, Exception):
            raise self.result
        if self.result is not None:
            return self.result
        pixels = np.zeros((32, 64, 4), np.uint8)
        pixels[..., 1] = 255  # green
        pixels[..., 3] = 255
        return pixels, (64, 32)


@pytest.fixture
def show(app, tmp_path):
    views = []

    def make(provider, image):
        view = oxa_.QQuickView()
        view.engine().add_image_provider("frames", provider)
        (tmp_path / "images.qml").write_text(f"import QtQuick 2.15\nItem {{ width: 64; height: 32\n{image}\n}}\n")
        view.source = str(tmp_path / "images.qml")
        views.append(view)
        run_loop(100)
        return view.root_object().find_children("image", True)[0], view

    yield make
    views.clear()


def test_request_without_size(show):
    provider = Provider()
    image, _ = show(provider, "Image { objectName: 'image'; source: 'image://frames/red' }")
    assert provider.calls == [("red", None, True)]
    assert image.status == READY and (image.implicitWidth, image.implicitHeight) == (64.0, 32.0)


def test_request_with_source_size(show):
    provider = Provider()
    show(provider, "Image { objectName: 'image'; source: 'image://frames/x/y'; sourceSize: Qt.size(64, 32) }")
    assert provider.calls == [("x/y", (np.int32, [64, 32]), True)]


def test_asynchronous_request_on_the_loader_thread(show):
    provider = Provider()
    image, _ = show(provider, "Image { objectName: 'image'; asynchronous: true; source: 'image://frames/a' }")
    assert provider.calls == [("a", None, False)]
    assert image.status == READY


@pytest.mark.render
def test_pixels_reach_the_screen_and_are_copied(show):
    pixels = np.zeros((32, 64, 4), np.uint8)
    pixels[...] = [255, 0, 0, 255]  # blue
    image, view = show(Provider((pixels, [64, 32])), "Image { objectName: 'image'; source: 'image://frames/b' }")
    pixels[...] = 0  # the provider's copy is not shared
    view.show()
    run_loop(100)
    np.testing.assert_array_equal(view.grab_window()[16, 32], [255, 0, 0, 255])


@pytest.mark.parametrize("asynchronous", ["false", "true"])
@pytest.mark.parametrize(
    ("result", "error"),
    [
        (KeyError("no such frame"), KeyError),
        (np.zeros((32, 64, 4), np.uint8), ValueError),  # a bare array: row 1 is no size
        (5, TypeError),
        ((np.zeros((2, 2)),), IndexError),
        ((np.zeros((2, 2, 2)), (2, 2)), ValueError),
        ((np.zeros((2, 2)), "x"), ValueError),
    ],
    ids=["raises", "bare-array", "not-a-sequence", "one-item", "bad-image", "bad-size"],
)
def test_failures_give_a_failed_load_and_a_report(show, monkeypatch, result, error, asynchronous):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info))
    # The event loop starts the request (a QML timer sets the source): the error is reported.
    image, _ = show(
        Provider(result),
        f"Image {{ id: image; objectName: 'image'; asynchronous: {asynchronous} }}\n"
        "Timer { interval: 1; running: true; onTriggered: image.source = 'image://frames/f' }",
    )
    assert image.status == ERROR
    assert [info[0] for info in reported] == [error]
    if isinstance(result, np.ndarray):
        assert str(reported[0][1]) == "Cannot extract values from object."


def test_failure_inside_a_python_write_is_raised_by_that_write(app, tmp_path):
    view = oxa_.QQuickView()
    view.engine().add_image_provider("frames", Provider(KeyError("missing frame")))
    (tmp_path / "sync.qml").write_text("import QtQuick 2.15\nImage { source: 'image://frames/f' }\n")
    with pytest.raises(KeyError, match="missing frame"):
        view.source = str(tmp_path / "sync.qml")  # loads the document, and the image with it
    assert view.root_object().status == ERROR


def test_list_results_work_like_tuples(show):
    image, _ = show(Provider([np.zeros((4, 8), np.uint8), [8, 4]]), "Image { objectName: 'image'; source: 'image://frames/l' }")
    assert image.status == READY and image.implicitWidth == 8.0


@pytest.mark.parametrize("provider", [None, 5, "callable?"])
def test_provider_must_be_callable(app, provider):
    engine = oxa_.QQmlEngine()
    with pytest.raises(ValueError, match="^Object not callable$"):
        engine.add_image_provider("x", provider)


def test_provider_is_released_with_its_engine(app):
    import gc
    import weakref

    provider = Provider()
    ref = weakref.ref(provider)
    engine = oxa_.QQmlEngine()
    engine.add_image_provider("frames", provider)
    del provider
    gc.collect()
    assert ref() is not None
    del engine
    gc.collect()
    assert ref() is None
