import os
import pathlib
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(os.environ.get("OXA_BUILD_DIR", ROOT / "build"))
sys.path.insert(0, str(BUILD))

import oxa_  # noqa: E402  (the module under test, from the build folder)
import _oxa_testhooks  # noqa: E402


@pytest.fixture
def hooks():
    return _oxa_testhooks


def typed(name, value):
    """A Variant of the Qt type called `name`, made by the typed conversion of `value`."""
    return _oxa_testhooks.to_variant_of_type(_oxa_testhooks.type_id(name), value)


@pytest.fixture(scope="session")
def app():
    """The process's one application object (Qt allows only one)."""
    return _application()


_APP = []


def _application():
    if not _APP:
        _APP.append(oxa_.QGuiApplication([]))
    return _APP[0]


def run_loop(milliseconds=50):
    """Runs the event loop for about `milliseconds`."""
    _application()
    oxa_.QTimer.single_shot(milliseconds, lambda: _APP[0].quit())
    return oxa_.QGuiApplication.exec()


@pytest.fixture
def load(app, tmp_path):
    """load(qml_source) -> QQuickView of a QML document (importing QtQuick 2.15)."""
    views = []

    def make(source, imports="import QtQuick 2.15\n"):
        path = tmp_path / f"view{len(views)}.qml"
        path.write_text(imports + source)
        view = oxa_.QQuickView(str(path))
        assert view.root_object() is not None, "QML failed to load"
        views.append(view)
        return view

    yield make
    views.clear()
