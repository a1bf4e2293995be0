"""Hostile arrays shown by ImageView, and hostile results of image providers."""
import gc
import itertools
import sys

import numpy as np
import pytest
from hypothesis import event, given
from hypothesis import strategies as st

import oxa_
from hostile_values import (
    Boom,
    Raised,
    anything,
    array_to_image,
    arrays,
    check,
    grids,
    outcome,
    read_fixed,
    same_error,
    sequences_of,
)
from support import run_loop

READY, LOADING, ERROR = 1, 2, 3  # Image.status

# numpy warns when it casts complex, non-finite or out-of-range pixels; the provider's
# conversion runs in the event loop, outside any warnings filter of the test's own.
pytestmark = pytest.mark.filterwarnings(
    "ignore:Casting complex values:numpy.ComplexWarning",
    "ignore:invalid value encountered in cast:RuntimeWarning",
    "ignore:NumPy will stop allowing conversion of out-of-bound:DeprecationWarning",
)

images = st.one_of(
    arrays(shape=st.tuples(st.integers(0, 5), st.integers(0, 5), st.sampled_from([1, 2, 3, 4, 5]))),
    arrays(max_dims=5, max_side=5),
    grids(),
    anything,
)


@pytest.fixture
def image_view(load):
    return load("ImageView { width: 20; height: 20 }", "import QtQuick 2.15\nimport oxa 1.0\n").root_object()


@given(value=images)
def test_image_view_shows_the_pixels_or_refuses_and_keeps_its_image(image_view, value):
    before = image_view.image
    shown = check(lambda: setattr(image_view, "image", value) or image_view.image, lambda: array_to_image(value))
    if isinstance(shown, np.ndarray):
        assert shown.dtype == np.uint8 and shown.flags.owndata
        assert image_view.imageSize.tolist() == [shown.shape[1], shown.shape[0]]
    elif shown is None:
        assert image_view.imageSize.tolist() == [0, 0]
    else:  # refused: the last image stays
        after = image_view.image
        assert (after is None and before is None) or np.array_equal(after, before)


class Fresh:
    """A result made anew for each call: a generator of the items."""

    def __init__(self, items):
        self.items = items

    def __call__(self):
        return (item for item in self.items)

    def __repr__(self):
        return f"Fresh({self.items!r})"


def provided(result):
    """What a provider's result gives: the image's pixels (None for an empty image), or the
    error that fails the request. The size item is read first and must be a pair of numbers."""
    if isinstance(result, BaseException):
        raise result
    if isinstance(result, Fresh):
        result = result()
    items = result if isinstance(result, tuple) else tuple(result)
    if len(items) < 2:
        raise IndexError("tuple index out of range")
    read_fixed(items[1], 2, "int")
    return array_to_image(items[0])


class Provider:
    def __init__(self):
        self.result = None

    def __call__(self, name, requested):
        if isinstance(self.result, BaseException):
            raise self.result
        return self.result() if isinstance(self.result, Fresh) else self.result


@pytest.fixture(params=["false", "true"], ids=["synchronous", "asynchronous"])
def requests(app, tmp_path, monkeypatch, request):
    """request(result) -> (status, implicit size, reported exceptions): the event loop sets an
    Image's source to a new id of a provider that gives `result`."""
    provider = Provider()
    view = oxa_.QQuickView()
    view.engine().add_image_provider("frames", provider)
    (tmp_path / "requests.qml").write_text(
        "import QtQuick 2.15\n"
        "Item { id: root; property string next; signal sourceSet\n"
        f"  Image {{ id: image; objectName: 'image'; cache: false; asynchronous: {request.param} }}\n"
        "  Timer { objectName: 'timer'; interval: 0; onTriggered: { image.source = root.next; root.sourceSet() } }\n"
        "}\n"
    )
    view.source = str(tmp_path / "requests.qml")
    root = view.root_object()
    image = root.find_children("image", True)[0]
    timer = root.find_children("timer", True)[0]
    root.sourceSet.connect(app.quit)
    image.statusChanged.connect(lambda *args: image.status != LOADING and app.quit())
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda kind, error, trace: reported.append(error))
    ids = itertools.count()

    def request(result):
        provider.result = result
        reported.clear()
        root.next = f"image://frames/{next(ids)}"
        timer.start()
        run_loop(2000)  # until the source is set
        if image.status == LOADING:
            run_loop(2000)  # until the loader thread is done
        return image.status, (image.implicitWidth, image.implicitHeight), list(reported)

    yield request
    del view
    gc.collect()


results = st.one_of(
    st.tuples(images, sequences_of(2)),
    st.tuples(arrays(shape=st.tuples(st.integers(0, 4), st.integers(0, 4), st.sampled_from([3, 4]))), sequences_of(2), anything),
    st.lists(st.one_of(images, sequences_of(2)), max_size=3),
    st.builds(Fresh, st.lists(st.one_of(images, sequences_of(2), anything), max_size=3)),
    st.sampled_from([Boom("no such frame"), KeyError("frame")]),
    anything,
)


@given(result=results)
def test_failed_requests_give_a_null_image_and_a_report(requests, result):
    status, size, reported = requests(result)
    expected = outcome(lambda: provided(result))
    event(f"request: {type(expected.error).__name__}" if isinstance(expected, Raised) else f"request: status {status}")
    if isinstance(expected, Raised):
        assert status == ERROR and size == (0.0, 0.0)
        assert len(reported) == 1 and same_error(reported[0], expected.error), reported
    elif expected is None:  # an empty image: nothing to show, nothing to report
        assert (status, reported) == (ERROR, [])
    else:
        assert (status, reported) == (READY, [])
        assert size == (expected.shape[1], expected.shape[0])
