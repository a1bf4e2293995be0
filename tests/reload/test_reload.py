"""Live reload: a view or application engine loads its documents again from disk, past the
component cache, keeping its context and Python objects; a broken edit keeps the last good
window and reports the errors; oxa_.watch reloads on edits."""
import os

import pytest

import oxa_
import support

ITEM = """import QtQuick 2.15
Rectangle {{
    width: 200; height: 100
    property string label: "{label}"
    property int count: backend.count
    property int twice: count * 2
}}
"""
BROKEN = "import QtQuick 2.15\nRectangle { width: 200; oops }\n"
WINDOW = """import QtQuick 2.15
import QtQuick.Window 2.15
Window {{ width: 300; height: 200; visible: true; title: "{label}" }}
"""


class Backend:
    count = 4


@pytest.fixture
def messages():
    got = []
    oxa_.set_message_handler(lambda *message: got.append(message[1]))
    yield got
    oxa_.set_message_handler(None)


@pytest.fixture
def document(tmp_path):
    path = tmp_path / "main.qml"
    path.write_text(ITEM.format(label="one"))
    return path


@pytest.fixture
def backend():
    return Backend()


@pytest.fixture
def view(app, document, backend):
    view = oxa_.QQuickView()
    view.root_context().set_context_property("backend", backend)
    view.source = str(document)
    view.show()
    return view


def test_setting_the_same_source_shows_the_cached_document_and_reload_the_new_one(view, document, backend):
    view.x, view.y = 70, 80
    document.write_text(ITEM.format(label="two"))
    view.source = str(document)
    assert view.root_object().label == "one"
    assert view.reload() == []
    root = view.root_object()
    assert (root.label, root.count, root.twice) == ("two", 4, 8)
    assert view.root_context().context_property("backend") is backend
    assert (view.x, view.y) == (70, 80)  # the window stays where it was


def test_clearing_the_component_cache_lets_a_new_load_read_the_file(view, document):
    document.write_text(ITEM.format(label="fresh"))
    view.engine().clear_component_cache()
    view.source = str(document)
    assert view.root_object().label == "fresh"


def test_a_broken_edit_keeps_the_last_good_document_and_the_next_good_edit_recovers(view, document, messages):
    good = view.root_object()
    document.write_text(BROKEN)
    errors = view.reload()
    assert len(errors) == 1 and "Expected token" in errors[0].description and errors[0].line == 2
    assert any("Expected token" in message for message in messages)
    assert view.root_object() is good and good.label == "one"
    good.count = 10  # its bindings still work
    assert good.twice == 20
    document.write_text(ITEM.format(label="three"))
    assert view.reload() == []
    assert view.root_object().label == "three"


def test_reload_without_a_source_raises(app):
    with pytest.raises(RuntimeError, match="no source"):
        oxa_.QQuickView().reload()


def test_an_application_engine_reload_puts_the_new_window_in_the_old_ones_place(app, tmp_path, messages):
    path = tmp_path / "window.qml"
    path.write_text(WINDOW.format(label="first"))
    engine = oxa_.QQmlApplicationEngine(str(path))
    old = engine.root_objects()[0]
    old.x, old.y, old.width = 40, 50, 333
    path.write_text(WINDOW.format(label="second"))
    assert engine.reload() == []
    [window] = engine.root_objects()
    assert window.title == "second"
    assert (window.x, window.y, window.width, window.height) == (40, 50, 333, 200)
    with pytest.raises(RuntimeError):
        old.title
    path.write_text(BROKEN)
    errors = engine.reload()
    assert errors and [str(error) for error in engine.errors()] == [str(error) for error in errors]
    assert engine.root_objects() == [window] and window.title == "second"
    with pytest.raises(RuntimeError, match="no document"):
        oxa_.QQmlApplicationEngine().reload()


def replace(path, text):
    """Writes as editors that save through a new file do: the watched file is replaced."""
    fresh = path.with_name(path.name + ".new")
    fresh.write_text(text)
    os.replace(fresh, path)


@pytest.mark.parametrize("write", [lambda path, text: path.write_text(text), replace], ids=["in place", "replaced"])
def test_watch_reloads_after_each_edit(view, document, write):
    seen = []
    watcher = oxa_.watch(view, delay=20, on_reload=seen.append)
    for label in ("two", "three"):
        oxa_.QTimer.single_shot(50, lambda: write(document, ITEM.format(label=label)))
        support.run_loop(400)
        assert view.root_object().label == label
    assert seen == [[], []] and watcher.reloads == 2
    watcher.stop()
    write(document, ITEM.format(label="unseen"))
    support.run_loop(200)
    assert view.root_object().label == "three"


def test_watch_keeps_the_window_on_a_broken_edit_and_ignores_other_files(view, document, messages):
    watcher = oxa_.watch(view, delay=20)
    (document.parent / "notes.txt").write_text("not QML")
    support.run_loop(200)
    assert watcher.reloads == 0 and watcher.errors == []
    document.write_text(BROKEN)
    support.run_loop(300)
    assert view.root_object().label == "one"
    assert watcher.errors and "Expected token" in watcher.errors[0].description
    (document.parent / "Helper.qml").write_text("import QtQuick 2.15\nText { text: 'helper' }\n")
    document.write_text(ITEM.format(label="with helper").replace("width: 200;", "Helper {}\n    width: 200;"))
    support.run_loop(300)
    assert view.root_object().label == "with helper" and watcher.errors == []
    (document.parent / "Helper.qml").write_text("import QtQuick 2.15\nText { text: 'changed' }\n")
    support.run_loop(300)
    assert watcher.reloads == 2  # an imported file of the document's folder counts


def test_watch_reloads_an_application_engine(app, tmp_path):
    path = tmp_path / "window.qml"
    path.write_text(WINDOW.format(label="first"))
    engine = oxa_.QQmlApplicationEngine(str(path))
    watcher = oxa_.watch(engine, delay=20)
    path.write_text(WINDOW.format(label="second"))
    support.run_loop(300)
    assert watcher.reloads == 1 and engine.root_objects()[0].title == "second"


def test_watch_lasts_as_long_as_its_view_without_being_kept(view, document):
    oxa_.watch(view, delay=20)
    import gc
    gc.collect()
    document.write_text(ITEM.format(label="kept"))
    support.run_loop(300)
    assert view.root_object().label == "kept"


@pytest.mark.parametrize("target, arguments, error, match", [
    ("object", {}, TypeError, "QQuickView or a QQmlApplicationEngine"),
    ("view", {"delay": -1}, ValueError, "not negative"),
    ("view", {"on_reload": 5}, TypeError, "callable"),
    ("empty view", {}, ValueError, "no local document"),
])
def test_watch_refuses(app, view, target, arguments, error, match):
    targets = {"object": oxa_.QObject(), "view": view, "empty view": oxa_.QQuickView()}
    with pytest.raises(error, match=match):
        oxa_.watch(targets[target], **arguments)


RELOADING = """import QtQuick 2.15
import QtQuick.Window 2.15
{root} {{
    width: 200; height: 100{visible}
    property string label: "{label}"
    Timer {{ interval: 10; running: true; onTriggered: backend.reload_now() }}
}}
"""


@pytest.mark.parametrize("kind", ["view", "engine"])
def test_a_reload_asked_from_a_qml_handler_takes_effect_after_it(app, tmp_path, kind):
    # The handler's own object is replaced: it goes once the handler returned.
    path = tmp_path / "main.qml"
    root, visible = ("Item", "") if kind == "view" else ("Window", "; visible: true")
    path.write_text(RELOADING.format(root=root, visible=visible, label="one"))
    results = []

    class Reloader:
        def reload_now(self):
            path.write_text(RELOADING.format(root=root, visible=visible, label="two").replace("running: true",
                                                                                               "running: false"))
            results.append(target.reload())

    if kind == "view":
        target = oxa_.QQuickView()
        target.root_context().set_context_property("backend", Reloader())
        target.source = str(path)
        label = lambda: target.root_object().label  # noqa: E731
    else:
        target = oxa_.QQmlApplicationEngine()
        target.root_context().set_context_property("backend", Reloader())
        target.load(str(path))
        label = lambda: [window.label for window in target.root_objects()]  # noqa: E731
    support.run_loop(200)
    assert results == [[]]
    assert label() == ("two" if kind == "view" else ["two"])


def test_a_document_whose_root_cannot_be_made_keeps_the_last_good_one(view, document, messages):
    document.write_text(ITEM.format(label="two").replace("property int count", "required property int needed\n    property int count"))
    errors = view.reload()
    assert errors and "Required property needed was not initialized" in errors[0].description
    assert view.root_object().label == "one"


def test_initial_properties_are_given_to_the_reloaded_root(app, tmp_path):
    path = tmp_path / "main.qml"
    path.write_text("import QtQuick 2.15\nItem { required property string name }\n")
    view = oxa_.QQuickView()
    view.set_initial_properties({"name": "given"})
    view.source = str(path)
    path.write_text("import QtQuick 2.15\nItem { required property string name; property int n: 2 }\n")
    assert view.reload() == []
    assert (view.root_object().name, view.root_object().n) == ("given", 2)


def test_every_load_of_an_engine_is_reloaded(app, tmp_path):
    path = tmp_path / "window.qml"
    path.write_text(WINDOW.format(label="first"))
    engine = oxa_.QQmlApplicationEngine(str(path))
    engine.load(str(path))
    path.write_text(WINDOW.format(label="second"))
    assert engine.reload() == []
    assert [window.title for window in engine.root_objects()] == ["second", "second"]


def test_watch_follows_a_file_replaced_while_the_old_one_is_open(view, document):
    watcher = oxa_.watch(view, delay=20)
    with open(document) as held:  # the replaced file lives on while held
        replace(document, ITEM.format(label="two"))
        support.run_loop(300)
        document.write_text(ITEM.format(label="three"))  # in place, in the new file
        support.run_loop(300)
        assert held.read()  # still readable: the old file
    assert view.root_object().label == "three" and watcher.reloads == 2


def test_watch_does_not_keep_its_target_alive(app, tmp_path):
    import gc
    path = tmp_path / "window.qml"
    path.write_text(WINDOW.format(label="w"))
    engine = oxa_.QQmlApplicationEngine(str(path))
    watcher = oxa_.watch(engine, delay=20)
    del engine  # Python's: the engine goes, and the watcher's Qt objects, its children, with it
    gc.collect()
    support.run_loop(50)
    assert watcher.target is None
    with pytest.raises(RuntimeError):
        watcher._watcher.files()
    with pytest.raises(RuntimeError, match="gone"):
        watcher.reload()
    watcher.stop()  # nothing left to stop: no error
