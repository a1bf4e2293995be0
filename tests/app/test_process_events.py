"""process_events(): a linear script lets Qt handle what waits, without the interpreter lock,
with the loop's rules for errors."""
import gc
import sys
import time

import pytest

import oxa_

CANVAS = """
import QtQuick 2.15
import oxa 1.0
Rectangle { width: 40; height: 30; color: "white"
    CanvasView { objectName: "canvas"; anchors.fill: parent } }
"""


def until(condition, seconds=10, max_time=None):
    """Calls process_events until condition() holds; whether it did in time."""
    end = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > end:
            return False
        oxa_.QCoreApplication.process_events() if max_time is None else oxa_.QCoreApplication.process_events(max_time)
        time.sleep(0.005)
    return True


@pytest.mark.parametrize("max_time", [None, 0, 50])
def test_pending_timers_and_signals_run(app, max_time):
    ran = []
    oxa_.QTimer.single_shot(0, lambda: ran.append("shot"))
    timer = oxa_.QTimer()
    timer.singleShot = True
    timer.timeout.connect(lambda: ran.append("timeout"))
    timer.start(0)
    assert until(lambda: len(ran) == 2, max_time=max_time) and sorted(ran) == ["shot", "timeout"]


def test_a_window_shows_and_its_painter_runs_on_the_render_thread(app, tmp_path):
    # With the threaded render loop the main thread waits for the render thread, whose painter
    # needs the interpreter lock: process_events must have let go of it.
    (tmp_path / "canvas.qml").write_text(CANVAS)
    view = oxa_.QQuickView(str(tmp_path / "canvas.qml"))
    painted = []
    view.root_object().canvas.painter = lambda painter: painted.append(1)
    view.show()
    assert until(lambda: painted)
    view.close()
    del view
    gc.collect()


def test_an_error_of_a_callback_is_reported_and_the_script_goes_on(app, monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda kind, value, trace: reported.append(value))
    ran = []

    def fail():
        raise LookupError("from the callback")

    oxa_.QTimer.single_shot(0, fail)
    oxa_.QTimer.single_shot(0, lambda: ran.append(1))
    assert until(lambda: ran)
    assert [str(error) for error in reported] == ["from the callback"]


@pytest.mark.parametrize(("error", "code"), [(KeyboardInterrupt, None), (SystemExit, 4)])
def test_ctrl_c_and_exit_in_a_callback_are_raised_by_it(app, error, code):
    def stop():
        raise error() if code is None else error(code)

    oxa_.QTimer.single_shot(0, stop)
    with pytest.raises(error) as raised:
        until(lambda: False, seconds=5)
    if code is not None:
        assert raised.value.code == code
    ran = []  # nothing is left over to end the next loop
    oxa_.QTimer.single_shot(0, lambda: ran.append(1))
    oxa_.QTimer.single_shot(30, app.quit)
    assert app.exec() == 0 and ran == [1]


def test_a_negative_max_time_is_refused(app):
    with pytest.raises(ValueError, match="max_time must not be negative"):
        oxa_.QCoreApplication.process_events(-1)


def test_an_instance_calls_it_too(app):
    ran = []
    oxa_.QTimer.single_shot(0, lambda: ran.append(1))
    for _ in range(100):
        app.process_events()
        if ran:
            break
        time.sleep(0.005)
    assert ran == [1]
