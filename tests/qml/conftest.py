import pytest

import oxa_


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
