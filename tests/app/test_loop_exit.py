"""Ctrl-C, KeyboardInterrupt and SystemExit end the event loop and are raised by exec."""
import gc
import select
import signal
import subprocess
import sys
import time

import pytest

import oxa_
from support import script

CANVAS = """
import QtQuick 2.15
import oxa 1.0
Rectangle { width: 40; height: 30; color: "white"
    CanvasView { objectName: "canvas"; anchors.fill: parent } }
"""


def exec_with_fallback(app, milliseconds=5000):
    """Runs exec; a timer ends it normally after `milliseconds` if nothing else does."""
    timer = oxa_.QTimer()
    timer.singleShot = True
    timer.timeout.connect(app.quit)
    timer.start(milliseconds)
    started = time.monotonic()
    try:
        app.exec()
    finally:
        timer.stop()
        elapsed = time.monotonic() - started
    return elapsed


def install(where, raise_it, tmp_path, keep):
    if where == "single_shot":
        oxa_.QTimer.single_shot(0, raise_it)
    elif where == "signal handler":
        timer = oxa_.QTimer()
        timer.singleShot = True
        timer.timeout.connect(raise_it)
        timer.start(0)
        keep.append(timer)
    else:  # a painter, on the render thread with the threaded render loop
        (tmp_path / "canvas.qml").write_text(CANVAS)
        view = oxa_.QQuickView(str(tmp_path / "canvas.qml"))
        view.root_object().canvas.painter = lambda painter: raise_it()
        view.show()
        keep.append(view)


@pytest.mark.parametrize("where", ["single_shot", "signal handler", "painter"])
@pytest.mark.parametrize(("error", "code"), [(KeyboardInterrupt, None), (SystemExit, 3)])
def test_raised_in_a_callback_ends_the_loop_and_leaves_exec(app, tmp_path, monkeypatch, where, error, code):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info))
    keep = []

    def raise_it():
        raise error(code) if code is not None else error()

    install(where, raise_it, tmp_path, keep)
    with pytest.raises(error) as raised:
        exec_with_fallback(app)
    assert reported == []
    if code is not None:
        assert raised.value.code == code
    keep.clear()
    gc.collect()


def test_the_loop_runs_again_after_an_interrupt(app):
    oxa_.QTimer.single_shot(0, lambda: (_ for _ in ()).throw(KeyboardInterrupt))
    with pytest.raises(KeyboardInterrupt):
        exec_with_fallback(app)
    ran = []
    oxa_.QTimer.single_shot(0, lambda: ran.append(1))
    oxa_.QTimer.single_shot(20, app.quit)
    assert app.exec() == 0 and ran == [1]


def test_raised_while_no_loop_runs_comes_from_the_next_call_and_spares_the_next_loop(app, tmp_path):
    (tmp_path / "canvas.qml").write_text(CANVAS)
    view = oxa_.QQuickView(str(tmp_path / "canvas.qml"))
    canvas = view.root_object().canvas

    def stop(painter):
        raise SystemExit(5)

    canvas.painter = print
    view.show()
    exec_with_fallback(app, 100)
    canvas.painter = stop
    with pytest.raises(SystemExit) as raised:
        view.grab_window()  # paints on the render thread, with the threaded render loop
    assert raised.value.code == 5
    canvas.painter = print
    ran = []
    oxa_.QTimer.single_shot(30, lambda: ran.append(1))
    oxa_.QTimer.single_shot(60, app.quit)
    assert app.exec() == 0 and ran == [1]  # not ended early by the request of the painter
    del view, canvas
    gc.collect()


CTRL_C = """
import signal, time
signal.signal(signal.SIGINT, signal.default_int_handler)  # also when started in the background
app = oxa_.QGuiApplication([])
view = None
if {show}:
    view = oxa_.QQuickView({qml!r})
    view.show()
oxa_.QTimer.single_shot(100, lambda: print("ready", flush=True))
try:
    app.exec()
except KeyboardInterrupt:
    print("KeyboardInterrupt from exec", flush=True)
"""


def read_line(child, timeout):
    """The child's next line of output, or "" when none comes within `timeout` seconds."""
    ready, _, _ = select.select([child.stdout], [], [], timeout)
    return child.stdout.readline() if ready else ""


@pytest.mark.parametrize("show", [False, True], ids=["idle loop", "window shown"])
def test_ctrl_c_ends_exec_with_keyboard_interrupt(app, tmp_path, show):
    (tmp_path / "scene.qml").write_text("import QtQuick 2.15\nRectangle { width: 40; height: 30; color: 'red' }\n")
    child = subprocess.Popen(
        [sys.executable, "-c", script(CTRL_C.format(show=show, qml=str(tmp_path / "scene.qml")))],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
    )
    try:
        assert read_line(child, 30) == "ready\n"
        time.sleep(0.3)  # the loop is idle now
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        line = read_line(child, 30)
        latency = time.monotonic() - sent
        assert child.wait(60) == 0, child.stderr.read()
    finally:
        child.kill()
        child.wait()
    assert line == "KeyboardInterrupt from exec\n"
    assert latency < 10  # a stuck loop never answers; the usual figure is a few milliseconds


def test_sys_exit_in_a_callback_sets_the_exit_status():
    child = subprocess.run(
        [sys.executable, "-c", script(
            """
            app = oxa_.QGuiApplication([])
            oxa_.QTimer.single_shot(0, lambda: sys.exit(3))
            app.exec()
            print("not reached")
            """
        )],
        capture_output=True, text=True, timeout=60,
    )
    assert (child.returncode, child.stdout) == (3, "")
    assert "Traceback" not in child.stderr  # ended, not reported
