"""What the tests of classes written in Python for QML share.

QML keeps a registration for the rest of the process, so every test module registers its
classes once, at import, under a module name (URI) of its own."""
import gc

import pytest

import oxa_


def imports(uri):
    """The import lines of a document that uses QtQuick and the classes registered in `uri`
    (version 1.0 unless `uri` names one, as "Module 2.0")."""
    return f"import QtQuick 2.15\nimport QtQuick.Layouts 1.15\nimport {uri if ' ' in uri else uri + ' 1.0'}\n"


# Given to the root element of every document: run(code) evaluates JavaScript in the
# document's scope (its ids, its root's properties), and gives what it throws back as
# "thrown <message>".
RUN = "function run(code) { try { return eval(code) } catch (e) { return 'thrown ' + e.message } }\n"


@pytest.fixture
def document(app, tmp_path):
    """document(uri, body, context=None) -> a QQuickView of `body` importing QtQuick and `uri`
    1.0 (it must load), whose root has run(code) (see RUN), and whose context has the
    properties of the dict `context`; the views go at the end of the test."""
    views = []

    def make(uri, body, context=None):
        path = tmp_path / f"document{len(views)}.qml"
        path.write_text(imports(uri) + body.replace("{", "{ " + RUN, 1))
        view = oxa_.QQuickView()
        for name, value in (context or {}).items():
            view.root_context().set_context_property(name, value)
        view.source = str(path)
        assert view.root_object() is not None, [str(error) for error in view.errors()]
        views.append(view)
        return view

    yield make
    views.clear()
    gc.collect()


@pytest.fixture
def failing(app, tmp_path):
    """failing(uri, body) -> the texts of the errors that stopped the document."""
    def errors(uri, body):
        path = tmp_path / "failing.qml"
        path.write_text(imports(uri) + body)
        view = oxa_.QQuickView(str(path))
        assert view.root_object() is None
        return [str(error) for error in view.errors()]
    return errors

