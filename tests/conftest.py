import pytest

import support  # first: puts the build folder on sys.path

import oxa_  # noqa: E402


@pytest.fixture
def hooks():
    return support._oxa_testhooks


@pytest.fixture(scope="session")
def app():
    return support.application()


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


@pytest.fixture
def make_view(app, tmp_path):
    """make_view(qml_body, context=None, initial=None) -> QQuickView: the context properties
    and initial properties are given before the document loads."""
    views = []

    def make(body, context=None, initial=None, imports="import QtQuick 2.15\n"):
        path = tmp_path / f"view{len(views)}.qml"
        path.write_text(imports + body)
        view = oxa_.QQuickView()
        for name, value in (context or {}).items():
            view.root_context().set_context_property(name, value)
        if initial is not None:
            view.set_initial_properties(initial)
        view.source = str(path)
        assert view.errors() == [] and view.root_object() is not None, view.errors()
        views.append(view)
        return view

    yield make
    views.clear()
