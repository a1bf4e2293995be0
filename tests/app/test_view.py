"""The view, the engine, the style and the item classes; showing and grabbing windows."""
import gc
import os
import sys
import threading
import time

import numpy as np
import pytest

import oxa_
from support import run_loop, run_script

SOFTWARE = os.environ.get("QT_QUICK_BACKEND") == "software"


@pytest.fixture
def qml_file(tmp_path):
    path = tmp_path / "scene.qml"
    path.write_text(
        "import QtQuick 2.15\n"
        "Rectangle { width: 40; height: 30; color: '#ff0000'\n"
        "  Rectangle { objectName: 'box'; x: 20; width: 20; height: 30; color: '#0000ff' } }\n"
    )
    return str(path)


class TestView:
    def test_empty_view(self, app):
        view = oxa_.QQuickView()
        assert view.root_object() is None and view.source == ""

    def test_bare_file_name_stays_a_relative_url(self, app, capfd):
        view = oxa_.QQuickView("no_such_file.qml")
        assert view.source == "no_such_file.qml"
        assert view.root_object() is None  # Qt reports the load error itself

    @pytest.mark.parametrize("source", [b"scene.qml", 5])
    def test_source_must_be_a_str(self, app, source):
        with pytest.raises(TypeError):
            oxa_.QQuickView(source)

    def test_root_object_engine_and_size(self, app, qml_file):
        view = oxa_.QQuickView(qml_file)
        root = view.root_object()
        assert type(root) is oxa_.QQuickItem and view.root_object() is root
        engine = view.engine()
        assert type(engine) is oxa_.QQmlEngine and view.engine() is engine
        size = view.size()
        assert size.dtype == np.int32 and size.shape == (2,) and size.tolist() == [40, 30]
        assert view.source.endswith("scene.qml")

    def test_source_can_be_set_both_ways(self, app, qml_file):
        view = oxa_.QQuickView()
        view.source = qml_file  # the view's own Qt property
        assert view.root_object().width == 40.0
        other = oxa_.QQuickView()
        oxa_.QQuickView.source.fset(other, qml_file)
        assert other.root_object().color.tolist() == [1.0, 0.0, 0.0, 1.0]

    def test_engine_import_path(self, app, tmp_path):
        module = tmp_path / "imports" / "Shapes"
        module.mkdir(parents=True)
        (module / "qmldir").write_text("module Shapes\nBox 1.0 Box.qml\n")
        (module / "Box.qml").write_text("import QtQuick 2.15\nItem { property int side: 7 }\n")
        (tmp_path / "main.qml").write_text("import QtQuick 2.15\nimport Shapes 1.0\nBox {}\n")
        view = oxa_.QQuickView()
        view.engine().add_import_path(str(tmp_path / "imports"))
        view.source = str(tmp_path / "main.qml")
        assert view.root_object().side == 7
        with pytest.raises(TypeError):
            view.engine().add_import_path(b"x")

    def test_standalone_engine(self, app):
        engine = oxa_.QQmlEngine()
        assert engine.parent is None and isinstance(engine, oxa_.QObject)

    def test_dropping_the_view_in_its_own_callback(self, app, tmp_path):
        # "closing" is emitted from inside the window's close(): the view goes once it returns.
        (tmp_path / "closing.qml").write_text(
            "import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
            "Item { width: 20; height: 20\n"
            "  Timer { interval: 20; running: true; onTriggered: parent.Window.window.close() } }\n"
        )
        holder = {"view": oxa_.QQuickView(str(tmp_path / "closing.qml"))}
        closed = []

        def on_closing(event):
            closed.append(True)
            holder.clear()  # the last reference

        holder["view"].closing.connect(on_closing)
        holder["view"].show()
        run_loop(200)
        assert closed == [True]

    def test_dropping_the_view_deletes_the_window(self, app, qml_file):
        view = oxa_.QQuickView(qml_file)
        view.show()
        gone = []
        view.destroyed.connect(lambda *args: gone.append(True))
        root = view.root_object()
        del view
        gc.collect()
        assert gone == [True]
        with pytest.raises(RuntimeError):
            root.width


class TestStyleAndItems:
    def test_style(self, app):
        styles = oxa_.QQuickStyle.available_styles()
        assert isinstance(styles, list) and all(isinstance(s, str) for s in styles) and "Default" in styles
        assert isinstance(oxa_.QQuickStyle.name(), str)
        with pytest.raises(TypeError, match="^QQuickStyle: No constructor defined!$"):
            oxa_.QQuickStyle()

    def test_item(self, app):
        item = oxa_.QQuickItem()
        assert item.parent is None and item.width == 0.0
        item.width = 12
        assert item.width == 12.0

    def test_painted_item_has_no_constructor(self, app):
        with pytest.raises(TypeError, match="^QQuickPaintedItem: No constructor defined!$"):
            oxa_.QQuickPaintedItem()
        assert issubclass(oxa_.QQuickPaintedItem, oxa_.QQuickItem)


@pytest.mark.render
class TestRendering:
    def test_show_and_grab(self, app, qml_file):
        view = oxa_.QQuickView(qml_file)
        view.show()
        run_loop(100)
        pixels = view.grab_window()
        assert pixels.dtype == np.uint8 and pixels.shape == (30, 40, 4)
        np.testing.assert_array_equal(pixels[15, 5], [0, 0, 255, 255])  # red, in memory order b, g, r, a
        np.testing.assert_array_equal(pixels[15, 35], [255, 0, 0, 255])  # blue
        assert np.array_equal(oxa_.QImage(pixels).get(), pixels)

    def test_grab_right_after_show_waits_for_the_window_to_appear(self, app, qml_file):
        view = oxa_.QQuickView(qml_file)
        view.show()
        pixels = view.grab_window()  # before the window ever reached the screen
        np.testing.assert_array_equal(pixels[15, 5], [0, 0, 255, 255])

    def test_grab_without_showing(self, app, qml_file):
        pixels = oxa_.QQuickView(qml_file).grab_window()
        np.testing.assert_array_equal(pixels[0, 0], [0, 0, 255, 255])

    @pytest.mark.parametrize("shown", [False, True])
    def test_the_software_threaded_loop_refuses_to_grab_rather_than_crash(self, qml_file, shown):
        # Qt's grab there gives an image whose pixels are gone: the process died in the copy.
        env = dict(os.environ, QT_QUICK_BACKEND="software", QSG_RENDER_LOOP="threaded")
        printed = run_script(f"""
            app = oxa_.QGuiApplication([])
            view = oxa_.QQuickView({qml_file!r})
            if {shown}:
                view.show()
            try:
                view.grab_window()
            except RuntimeError as error:
                print(error)
        """, env=env)
        assert printed.startswith("grab_window() is not available with the software scene graph's threaded "
                                  "render loop (QSG_RENDER_LOOP=threaded)"), printed

    def test_disconnect_waits_for_a_delivery_under_way_on_the_render_thread(self, app, tmp_path):
        (tmp_path / "spin.qml").write_text(
            "import QtQuick 2.15\nRectangle { width: 50; height: 50; color: 'red'\n"
            "  NumberAnimation on rotation { from: 0; to: 360; loops: Animation.Infinite } }\n"
        )
        view = oxa_.QQuickView(str(tmp_path / "spin.qml"))
        state = {"connected": False, "late": 0, "rounds": 0}

        def rendered():
            if not state["connected"]:
                state["late"] += 1  # a call through a connection already gone

        def step():
            connection = view.afterRendering.connect(rendered)
            state["connected"] = True
            started = __import__("time").perf_counter()
            while __import__("time").perf_counter() - started < 0.02:
                pass  # hold the interpreter lock while the render thread wants it
            connection.disconnect()
            state["connected"] = False
            state["rounds"] += 1
            oxa_.QTimer.single_shot(0, step if state["rounds"] < 15 else app.quit)

        interval = sys.getswitchinterval()
        sys.setswitchinterval(100)
        try:
            view.show()
            oxa_.QTimer.single_shot(50, step)
            run_loop(10000)  # the last step quits it
        finally:
            sys.setswitchinterval(interval)
        assert state["rounds"] == 15 and state["late"] == 0

    @pytest.mark.skipif(SOFTWARE, reason="needs the threaded render loop's own thread")
    def test_disconnect_does_not_wait_for_a_handler_running_on_the_render_thread(self, app, qml_file):
        """The handler, on the render thread, waits for the main thread to disconnect it: the
        disconnection returns at once instead of waiting for the handler to end."""
        view = oxa_.QQuickView(qml_file)
        entered, release = threading.Event(), threading.Event()
        timing = {}

        def rendered():
            if not entered.is_set():
                entered.set()
                release.wait(5)  # without an answer, the handler gives up after 5 s

        def poll():  # on the main thread
            if entered.is_set() and not release.is_set():
                started = time.monotonic()
                connection.disconnect()
                timing["disconnect"] = time.monotonic() - started
                release.set()

        view.show()
        run_loop(200)  # past the first frame, which the main thread waits for as a whole
        connection = view.afterRendering.connect(rendered)
        poller = oxa_.QTimer()
        poller.timeout.connect(poll)
        poller.start(5)
        view.root_object().color = "green"
        run_loop(300)
        poller.stop()
        assert release.is_set() and timing["disconnect"] < 2.5
        del view
        gc.collect()

    def test_a_window_cut_from_all_its_connections_still_renders(self, app, qml_file):
        view = oxa_.QQuickView(qml_file)
        root = view.root_object()
        view.show()
        run_loop(100)
        assert view.widthChanged.disconnect() == 0 and root.childrenChanged.disconnect() == 0
        root.color = "green"
        view.width = 50
        run_loop(100)
        pixels = view.grab_window()
        assert pixels.shape == (30, 50, 4)
        np.testing.assert_array_equal(pixels[15, 5], [0, 128, 0, 255])  # the root, now green
        del view, root
        gc.collect()

    def test_frame_signal_from_the_render_thread(self, app, qml_file, monkeypatch):
        view = oxa_.QQuickView(qml_file)
        threads = []
        reported = []
        monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info[0]))

        def on_frame():
            threads.append(threading.get_ident())
            raise ValueError("handler on the render thread")

        view.frameSwapped.connect(on_frame)
        view.show()
        run_loop(150)
        view.root_object().color = "green"  # one more frame
        run_loop(150)
        del view
        gc.collect()
        assert threads and reported and set(reported) == {ValueError}
        if not SOFTWARE:
            assert threading.get_ident() not in threads  # the threaded render loop
