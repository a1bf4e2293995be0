"""Application objects, the event loop and timers."""
import os
import sys
import textwrap
import threading
import time
import weakref

import pytest

import oxa_
from support import run_loop, run_script


@pytest.mark.parametrize(
    ("make", "arguments"),
    [
        ("oxa_.QCoreApplication()", ["oxa"]),
        ("oxa_.QCoreApplication([])", ["oxa"]),
        ("oxa_.QGuiApplication(args=['first', 'second'])", ["first", "second"]),
        ("oxa_.QCoreApplication(['prog', 'ünï', '--flag'])", ["prog", "ünï", "--flag"]),
    ],
)
def test_argument_list(make, arguments):
    out = run_script(f"app = {make}\nprint(hooks.application_arguments())", env=dict(os.environ, LANG="C.UTF-8"))
    assert out.strip() == repr(arguments)


@pytest.mark.parametrize("args", ["('a',)", "['a', 1]", "'abc'"])
def test_arguments_must_be_a_list_of_str(args):
    out = run_script(
        f"""
        try:
            oxa_.QCoreApplication({args})
        except TypeError as error:
            print("TypeError")
        """
    )
    assert out.strip() == "TypeError"


def test_class_hierarchy_exec_and_second_application():
    out = run_script(
        """
        app = oxa_.QApplication([])
        print(isinstance(app, oxa_.QGuiApplication), isinstance(app, oxa_.QCoreApplication), isinstance(app, oxa_.QObject))
        print(oxa_.QApplication.add_library_path is oxa_.QCoreApplication.add_library_path or
              oxa_.QApplication.add_library_path.__qualname__)
        app.add_library_path("/nonexistent")
        oxa_.QTimer.single_shot(10, app.quit)
        print(app.exec(), oxa_.QApplication.exec is not oxa_.QCoreApplication.exec)
        try:
            oxa_.QGuiApplication([])
        except RuntimeError as error:
            print(error)
        """
    )
    lines = out.splitlines()
    assert lines[0] == "True True True"
    assert lines[2] == "0 True"
    assert lines[3] == "An application object already exists"


def test_program_exits_cleanly_with_views_alive(tmp_path):
    (tmp_path / "main.qml").write_text("import QtQuick 2.15\nRectangle { width: 10; height: 10; color: 'red' }")
    out = run_script(
        f"""
        app = oxa_.QGuiApplication([])
        view = oxa_.QQuickView({str(tmp_path / 'main.qml')!r})
        view.show()
        root = view.root_object()
        oxa_.QTimer.single_shot(50, app.quit)
        app.exec()
        del app  # the application goes before the view: deleted last, at exit
        print("done")
        """
    )
    assert out == "done\n"


def test_single_shot_calls_once_and_releases_the_callback(app):
    calls = []

    class Callback:
        def __call__(self):
            calls.append(1)

    callback = Callback()
    ref = weakref.ref(callback)
    oxa_.QTimer.single_shot(1, callback)
    del callback
    assert ref() is not None  # held by the pending timer
    run_loop(50)
    assert calls == [1] and ref() is None


class TestSingleShotBeforeTheApplication:
    """Shots made before the application object exists wait for it, in call order, and each
    delay counts from the call."""

    @pytest.mark.parametrize(("body", "expected"), [
        pytest.param("""
            oxa_.QTimer.single_shot(40, lambda: fired.append("40"))
            oxa_.QTimer.single_shot(0, lambda: fired.append("0 first"))
            oxa_.QTimer.single_shot(10, lambda: fired.append("10"))
            oxa_.QTimer.single_shot(0, lambda: fired.append("0 second"))
            oxa_.QTimer.single_shot(10, lambda: fired.append("10 again"))
            app = oxa_.QCoreApplication([])
            oxa_.QTimer.single_shot(300, app.quit)
            """, ['0 first', '0 second', '10', '10 again', '40'], id="in order"),
        # Due before the application exists: it comes first, ahead of a shot of delay 0 made
        # afterwards, not 400 ms after the application.
        pytest.param("""
            oxa_.QTimer.single_shot(400, lambda: fired.append("made first, already due"))
            time.sleep(0.5)
            app = oxa_.QCoreApplication([])
            oxa_.QTimer.single_shot(0, lambda: fired.append("delay 0, made later"))
            oxa_.QTimer.single_shot(200, lambda: fired.append("200 ms later"))
            oxa_.QTimer.single_shot(600, app.quit)
            """, ['made first, already due', 'delay 0, made later', '200 ms later'],
            id="time waited counts"),
    ])
    def test_shots_fire_in_order_of_their_due_time(self, body, expected):
        out = run_script("import time\nfired = []\n" + textwrap.dedent(body) + "app.exec()\nprint(fired)\n")
        assert out.strip() == repr(expected)

    def test_the_callback_is_held_until_it_ran_then_released(self):
        out = run_script(
            """
            import weakref
            calls = []

            class Callback:
                def __call__(self):
                    calls.append(1)

            callback = Callback()
            ref = weakref.ref(callback)
            oxa_.QTimer.single_shot(20, callback)
            del callback
            print("held before the application:", ref() is not None)
            app = oxa_.QCoreApplication([])
            print("held while waiting:", ref() is not None)
            oxa_.QTimer.single_shot(200, app.quit)
            app.exec()
            print("called:", calls, "released:", ref() is None)
            """
        )
        assert out.splitlines() == [
            "held before the application: True",
            "held while waiting: True",
            "called: [1] released: True",
        ]

    def test_from_another_thread_it_still_needs_the_application(self):
        out = run_script(
            """
            import threading
            outcome = []

            def worker():
                try:
                    oxa_.QTimer.single_shot(10, print)
                except RuntimeError as error:
                    outcome.append(str(error))

            thread = threading.Thread(target=worker)
            thread.start()
            thread.join()
            print(outcome)
            """
        )
        assert out.strip() == repr(
            ["QTimer.single_shot from a thread other than the main thread needs the application object to exist"]
        )


@pytest.mark.parametrize(("args", "error"), [((10, 5), ValueError), ((1.5, print), TypeError), ((10,), TypeError)])
def test_single_shot_refusals(app, args, error):
    with pytest.raises(error):
        oxa_.QTimer.single_shot(*args)


def test_single_shot_error_is_reported_and_the_loop_goes_on(app, monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info))
    later = []

    def fail():
        raise ZeroDivisionError("in a timer")

    oxa_.QTimer.single_shot(1, fail)
    oxa_.QTimer.single_shot(20, lambda: later.append(True))
    run_loop(60)
    assert [info[0] for info in reported] == [ZeroDivisionError]
    assert reported[0][2] is not None  # with its traceback
    assert later == [True]


def test_timer_through_attribute_access(app):
    timer = oxa_.QTimer()
    ticks = []
    timer.timeout.connect(lambda: ticks.append(1))
    timer.singleShot = True
    timer.start(5)
    assert timer.active and timer.interval == 5 and timer.singleShot
    run_loop(60)
    assert ticks == [1] and not timer.active


def test_python_threads_run_while_the_loop_idles(app):
    progress = []
    stop = threading.Event()

    def worker():
        while not stop.is_set():
            progress.append(1)
            time.sleep(0.001)

    thread = threading.Thread(target=worker)
    thread.start()
    try:
        before = len(progress)
        run_loop(200)
        during = len(progress) - before
    finally:
        stop.set()
        thread.join()
    assert during > 20


def test_exec_on_the_class_or_the_instance(app):
    for exec_ in (app.exec, oxa_.QGuiApplication.exec):
        timer = oxa_.QTimer()
        timer.singleShot = True
        timer.timeout.connect(app.quit)
        timer.start(1)
        assert exec_() == 0


@pytest.mark.parametrize(
    ("setup", "make", "message"),
    [
        ("", "oxa_.QQuickView()", "Create a QGuiApplication or QApplication before a QQuickView"),
        ("", "oxa_.QQmlEngine()", "Create an application object before a QQmlEngine"),
        ("", "oxa_.QQuickItem()", "Create a QGuiApplication or QApplication before a QQuickItem"),
        ("app = oxa_.QCoreApplication([])", "oxa_.QQuickView('main.qml')",
         "Create a QGuiApplication or QApplication before a QQuickView"),
    ],
)
def test_gui_objects_need_their_application_first(setup, make, message):
    # Qt itself aborts the process here; Python gets an error instead.
    out = run_script(
        f"""
        {setup}
        try:
            {make}
        except RuntimeError as error:
            print(error)
        """
    )
    assert out.strip() == message
