"""asyncio on Qt's event loop: oxa_.run and QtEventLoop serve timers, sockets, executors and
cancellation from the application's one loop while windows keep rendering; errors behave as
callback errors do."""
import asyncio
import gc
import signal
import subprocess
import sys
import threading
import time

import pytest

import oxa_
from support import script

ANIMATED = """
Rectangle {
    width: 120; height: 80
    color: "steelblue"
    Rectangle { width: 20; height: 20; color: "white"
        NumberAnimation on x { from: 0; to: 100; duration: 500; loops: Animation.Infinite } }
}
"""


@pytest.fixture
def reported(monkeypatch):
    """The exceptions reported through sys.excepthook."""
    got = []
    monkeypatch.setattr(sys, "excepthook", lambda kind, value, trace: got.append(value))
    return got


async def echo_round_trip(payload):
    async def serve(reader, writer):
        writer.write(await reader.readline())
        await writer.drain()
        writer.close()

    server = await asyncio.start_server(serve, "127.0.0.1", 0)
    port = server.sockets[0].getsockname()[1]
    async with server:
        reader, writer = await asyncio.open_connection("127.0.0.1", port)
        writer.write(payload + b"\n")
        await writer.drain()
        answer = await reader.readline()
        writer.close()
        await writer.wait_closed()
    return answer.strip()


def test_timers_sockets_executors_and_timeouts_while_a_window_renders(app, load):
    view = load(ANIMATED)
    frames = []
    view.frameSwapped.connect(lambda: frames.append(time.monotonic()))
    view.show()

    async def main():
        started = time.monotonic()
        await asyncio.sleep(0.2)
        slept = time.monotonic() - started
        echoed = await echo_round_trip(b"hello")
        worked = await asyncio.get_running_loop().run_in_executor(None, lambda: threading.get_ident())
        with pytest.raises(asyncio.TimeoutError):
            await asyncio.wait_for(asyncio.sleep(10), 0.05)
        before = len(frames)
        await asyncio.sleep(0.3)
        return slept, echoed, worked, len(frames) - before

    slept, echoed, worked, shown = oxa_.run(main())
    assert slept >= 0.19
    assert echoed == b"hello"
    assert worked != threading.get_ident()
    assert shown >= 3  # the window kept rendering while the coroutine waited


def test_run_gives_the_result_raises_the_error_and_cancels_what_is_left(app):
    cancelled = []

    async def forever():
        try:
            await asyncio.sleep(100)
        except asyncio.CancelledError:
            cancelled.append(True)
            raise

    async def main(fail):
        asyncio.ensure_future(forever())
        await asyncio.sleep(0)
        if fail:
            raise ValueError("main failed")
        return 42

    assert oxa_.run(main(False)) == 42
    with pytest.raises(ValueError, match="main failed"):
        oxa_.run(main(True))
    assert cancelled == [True, True]
    assert asyncio.events._get_running_loop() is None


def test_run_refuses_a_running_loop_and_the_loop_wants_an_application(app):
    async def nested():
        coroutine = asyncio.sleep(0)
        try:
            with pytest.raises(RuntimeError, match="running event loop"):
                oxa_.run(coroutine)
        finally:
            coroutine.close()

    oxa_.run(nested())


def test_stop_run_forever_and_call_soon_threadsafe(app):
    loop = oxa_.QtEventLoop()
    try:
        order = []
        loop.call_soon(order.append, "soon")
        loop.call_later(0.05, lambda: threading.Thread(
            target=lambda: loop.call_soon_threadsafe(lambda: (order.append("thread"), loop.stop()))).start())
        loop.run_forever()
        assert order == ["soon", "thread"]
        assert not loop.is_running()
        assert loop.run_until_complete(asyncio.sleep(0.01, "again")) == "again"
    finally:
        loop.close()
    with pytest.raises(RuntimeError, match="closed"):
        loop.run_forever()


def test_windows_get_their_turn_between_ready_callbacks(app, load):
    # A coroutine that never waits for anything but the next iteration leaves room for frames.
    view = load(ANIMATED)
    frames = []
    view.frameSwapped.connect(lambda: frames.append(1))
    view.show()

    async def busy():
        end = time.monotonic() + 0.5
        while time.monotonic() < end:
            await asyncio.sleep(0)
        return len(frames)

    assert oxa_.run(busy()) >= 3


@pytest.mark.parametrize("how", ["callback", "task never awaited"])
def test_errors_in_callbacks_and_tasks_are_reported_through_excepthook(app, reported, how):
    async def fails():
        raise ValueError("lost?")

    async def main():
        loop = asyncio.get_running_loop()
        if how == "callback":
            loop.call_soon(lambda: 1 / 0)
        else:
            asyncio.ensure_future(fails())
        await asyncio.sleep(0.05)
        gc.collect()  # the task's error is told when nobody can retrieve it any more
        await asyncio.sleep(0.01)
        return "went on"

    assert oxa_.run(main()) == "went on"
    assert len(reported) == 1
    error = reported[0]
    if how == "callback":
        assert isinstance(error, ZeroDivisionError)
    else:
        assert isinstance(error, ValueError)
        assert "Task exception was never retrieved" in error.__notes__


CTRL_C = """
import asyncio, signal
signal.signal(signal.SIGINT, signal.default_int_handler)  # also when started in the background

async def main():
    view = oxa_.QQuickView({qml!r})
    view.show()
    print("ready", flush=True)
    try:
        await asyncio.sleep(100)
    except asyncio.CancelledError:
        print("main cancelled", flush=True)
        raise

try:
    oxa_.run(main())
except KeyboardInterrupt:
    print("KeyboardInterrupt from run", flush=True)
"""


def test_ctrl_c_during_run_cancels_the_tasks_and_raises_keyboard_interrupt(tmp_path):
    (tmp_path / "scene.qml").write_text("import QtQuick 2.15\nRectangle { width: 40; height: 30 }\n")
    child = subprocess.Popen([sys.executable, "-c", script(CTRL_C.format(qml=str(tmp_path / "scene.qml")))],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline() == "ready\n"
        time.sleep(0.3)
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=60)
    finally:
        child.kill()
        child.wait()
    assert child.returncode == 0, err
    assert out == "main cancelled\nKeyboardInterrupt from run\n", err


def test_sys_exit_in_a_task_ends_the_program_with_its_status():
    child = subprocess.run([sys.executable, "-c", script(
        """
        import asyncio
        async def main():
            async def leave():
                sys.exit(4)
            asyncio.ensure_future(leave())
            await asyncio.sleep(10)
        oxa_.run(main())
        print("not reached")
        """)], capture_output=True, text=True, timeout=60)
    assert child.returncode == 4, child.stderr
    assert child.stdout == ""


def test_closing_the_last_window_cancels_main_and_run_returns_none(app, load):
    view = load(ANIMATED)
    view.show()
    ended = []

    async def main():
        asyncio.get_running_loop().call_later(0.1, view.close)
        try:
            await asyncio.sleep(100)
        finally:
            ended.append("main's finally ran")
        return "not this"

    assert oxa_.run(main()) is None
    assert ended == ["main's finally ran"]


def test_a_closed_loop_is_freed_and_a_loop_is_refused_on_other_threads(app):
    import weakref
    loop = oxa_.QtEventLoop()
    loop.run_until_complete(asyncio.sleep(0))
    loop.close()
    gone = weakref.ref(loop)
    del loop
    gc.collect()
    assert gone() is None
    refused = []

    def make():
        try:
            oxa_.QtEventLoop()
        except RuntimeError as error:
            refused.append(str(error))

    worker = threading.Thread(target=make)
    worker.start()
    worker.join()
    assert refused and "main thread" in refused[0]
