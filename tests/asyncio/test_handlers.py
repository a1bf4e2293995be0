"""Coroutines that Qt starts: coroutine functions as signal handlers and timer callbacks run
as tasks on the Qt loop (reporting their errors), signals are awaited, and QML's calls of
Python methods that return awaitables get JavaScript promises."""
import asyncio
import concurrent.futures
import gc
import socket
import sys
import threading
import time

import pytest

import oxa_
import support

DOCUMENT = """
Item {
    signal poked(int n, string word)
    signal nothing()
    property var answers: []
    function remember(what) { answers = answers.concat([what]) }
    function ask(method, argument) {
        backend[method](argument).then(function (value) { remember(["resolved", value]) },
                                       function (error) { remember(["rejected", error.message, error.pythonType,
                                                                    error instanceof Error]) })
    }
}
"""


@pytest.fixture
def reported(monkeypatch):
    got = []
    monkeypatch.setattr(sys, "excepthook", lambda kind, value, trace: got.append(value))
    return got


@pytest.fixture
def root(load):
    return load(DOCUMENT).root_object()


def settle(seconds=0.2):
    """Lets the loop run its coroutines (an asyncio loop when one runs, else the application's)."""
    support.run_loop(int(seconds * 1000))


@pytest.mark.parametrize("under", ["oxa_.run", "app.exec"])
@pytest.mark.parametrize("source", ["signal", "single_shot", "timer"])
def test_a_coroutine_handler_runs_as_a_task_and_its_error_is_reported(app, root, reported, under, source):
    ran = []

    async def handler(*arguments):
        await asyncio.sleep(0.01)
        ran.append((arguments, asyncio.get_running_loop() is not None))
        raise ValueError("handler failed")

    timer = oxa_.QTimer()
    timer.singleShot = True
    if source == "signal":
        root.poked.connect(handler)
        start = lambda: root.poked.emit(3, "x")  # noqa: E731
    elif source == "single_shot":
        start = lambda: oxa_.QTimer.single_shot(0, handler)  # noqa: E731
    else:
        timer.timeout.connect(handler)
        start = lambda: timer.start(0)  # noqa: E731

    if under == "oxa_.run":
        async def main():
            start()
            await asyncio.sleep(0.2)
        oxa_.run(main())
    else:
        start()
        settle()
    assert ran == [((3, "x") if source == "signal" else (), True)]
    assert [str(error) for error in reported] == ["handler failed"]


class Emitter(oxa_.Object):
    fired = oxa_.Signal(int)


def test_a_coroutine_handler_of_a_signal_emitted_on_another_thread_runs_on_the_main_thread(app, reported):
    threads = []
    emitter = Emitter()

    async def handler(n):
        threads.append((n, threading.get_ident()))

    async def main():
        emitter.fired.connect(handler)
        worker = threading.Thread(target=lambda: emitter.fired.emit(1))
        worker.start()
        await asyncio.get_running_loop().run_in_executor(None, worker.join)
        await asyncio.sleep(0.1)

    oxa_.run(main())
    assert threads == [(1, threading.get_ident())] and reported == []


def test_an_awaited_signal_gives_its_arguments_and_lets_go_when_cancelled(app, root):
    async def main():
        loop = asyncio.get_running_loop()
        loop.call_later(0.02, root.poked.emit, 7, "seven")
        first = await root.poked
        loop.call_later(0.01, root.nothing.emit)
        none = await root.nothing
        with pytest.raises(asyncio.TimeoutError):
            await asyncio.wait_for(root.poked, 0.05)
        waiting = asyncio.ensure_future(asyncio.wait_for(root.poked, 10))
        await asyncio.sleep(0.01)
        waiting.cancel()
        with pytest.raises(asyncio.CancelledError):
            await waiting
        root.poked.emit(8, "eight")  # nobody waits any more: nothing fails
        await asyncio.sleep(0.01)
        return first, none, root.poked.disconnect()

    first, none, still_connected = oxa_.run(main())
    assert first == (7, "seven") and none == ()
    assert still_connected == 0  # every waiter's connection ended


class Backend:
    async def later(self, n):
        await asyncio.sleep(0.02)
        return {"n": n, "list": [n, n + 1]}

    async def fails(self, text):
        await asyncio.sleep(0)
        raise KeyError(text)

    def future(self, value):
        future = asyncio.get_event_loop().create_future()
        oxa_.QTimer.single_shot(10, lambda: future.set_result(value))
        return future

    def on_a_thread(self, value):
        pool = concurrent.futures.ThreadPoolExecutor(1)
        try:
            return pool.submit(lambda: (time.sleep(0.02), value * 2)[1])
        finally:
            pool.shutdown(wait=False)

    async def streamed(self, n):
        # A task waiting on a stream is a reference cycle of its own: the garbage collector
        # runs while it waits.
        mine, theirs = socket.socketpair()
        reader, writer = await asyncio.open_connection(sock=mine)
        asyncio.get_running_loop().call_later(0.02, lambda: (gc.collect(), theirs.send(b"%d\n" % n)))
        line = await reader.readline()
        writer.close()
        theirs.close()
        return int(line)

    def cancelled(self, _):
        future = asyncio.get_event_loop().create_future()
        oxa_.QTimer.single_shot(10, future.cancel)
        return future


@pytest.mark.parametrize("under", ["oxa_.run", "app.exec"])
@pytest.mark.parametrize("method, argument, answer", [
    ("later", 2, ["resolved", {"n": 2, "list": [2, 3]}]),
    ("future", "f", ["resolved", "f"]),
    ("streamed", 5, ["resolved", 5]),
    ("on_a_thread", 21, ["resolved", 42]),
    ("fails", "key", ["rejected", "KeyError: 'key'", "KeyError", True]),
    ("cancelled", 0, ["rejected", "CancelledError: the Python call was cancelled", "CancelledError", True]),
])
def test_qml_gets_a_promise_for_an_awaitable_result(app, load, reported, under, method, argument, answer):
    view = load(DOCUMENT)
    view.root_context().set_context_property("backend", Backend())
    root = view.root_object()
    if under == "oxa_.run":
        async def main():
            root.ask(method, argument)
            for _ in range(100):
                if root.answers:
                    break
                await asyncio.sleep(0.01)
        oxa_.run(main())
    else:  # the thread's asyncio loop is a QtEventLoop, served by exec()
        asyncio.set_event_loop(oxa_.QtEventLoop())
        try:
            root.ask(method, argument)
            for _ in range(20):
                if root.answers:
                    break
                settle(0.05)
        finally:
            asyncio.get_event_loop().close()
            asyncio.set_event_loop(None)
    assert root.answers == [answer]
    assert reported == []  # a rejection QML handled is not reported again


class DeclaredBackend(oxa_.Object):
    @oxa_.slot
    async def later(self, n: int) -> int:  # QML gets a Promise, whatever the annotation says
        await asyncio.sleep(0.01)
        return n * 3

    @oxa_.slot
    async def fails(self, text: str) -> str:
        raise ValueError(text)


@pytest.mark.parametrize("method, argument, answer", [
    ("later", 2, ["resolved", 6]),
    ("fails", "no", ["rejected", "ValueError: no", "ValueError", True]),
])
def test_an_async_slot_of_a_class_written_in_python_answers_with_a_promise(app, load, reported, method, argument,
                                                                           answer):
    view = load(DOCUMENT)
    backend = DeclaredBackend()
    view.root_context().set_context_property("backend", backend)
    root = view.root_object()

    async def main():
        root.ask(method, argument)
        for _ in range(100):
            if root.answers:
                break
            await asyncio.sleep(0.01)

    oxa_.run(main())
    assert root.answers == [answer] and reported == []


def test_a_python_thread_resolving_a_future_answers_on_the_main_thread(app, load):
    seen = []

    class Threaded:
        def compute(self, n):
            future = concurrent.futures.Future()
            threading.Thread(target=lambda: future.set_result(n + 1)).start()
            return future

    view = load("Item { property int got: 0\n function go() { backend.compute(1).then(function (v) { got = v }) } }")
    view.root_context().set_context_property("backend", Threaded())
    root = view.root_object()
    root.gotChanged.connect(lambda: seen.append(threading.get_ident()))
    root.go()
    settle()
    assert root.got == 2 and seen == [threading.get_ident()]


def test_a_rejection_qml_does_not_handle_is_reported(app, load, reported):
    view = load("Item { function fire() { backend.fails('ignored') } }")
    view.root_context().set_context_property("backend", Backend())
    view.root_object().fire()
    settle()
    assert [type(error) for error in reported] == [KeyError]
    assert "had no handler" in reported[0].__notes__[-1]


def test_a_coroutine_handler_of_the_render_threads_signal_runs_on_the_main_thread(app, load, reported):
    view = load("Rectangle { width: 50; height: 50; color: 'red' }")
    threads = []

    async def swapped():
        threads.append(threading.get_ident())

    view.frameSwapped.connect(swapped)
    view.show()
    settle(0.3)
    view.frameSwapped.disconnect()
    assert threads and set(threads) == {threading.get_ident()} and reported == []


def test_waiting_for_a_signal_of_an_object_that_goes_raises(app, load):
    view = load(DOCUMENT)
    root = view.root_object()

    async def main():
        asyncio.get_running_loop().call_later(0.02, lambda: setattr(view, "source", ""))
        with pytest.raises(RuntimeError, match="sender of the signal awaited was destroyed"):
            await asyncio.wait_for(root.poked, 5)

    oxa_.run(main())


def test_an_attached_loop_runs_its_tasks_as_itself_beside_a_running_loop(app):
    attached = oxa_.QtEventLoop()
    asyncio.set_event_loop(attached)
    try:
        async def own():
            running = asyncio.get_running_loop()
            await asyncio.sleep(0.02)
            return running is attached and attached.is_running()

        task = attached.create_task(own())

        async def main():
            await asyncio.sleep(0.1)

        oxa_.run(main())
        assert task.result() is True
    finally:
        asyncio.set_event_loop(None)
        attached.close()


def test_run_from_a_handler_of_the_running_exec_is_refused_clearly(app, reported):
    def handler():
        coroutine = asyncio.sleep(0)
        oxa_.run(coroutine)

    oxa_.QTimer.single_shot(0, handler)
    settle(0.05)
    assert len(reported) == 1 and "cannot be called from a handler" in str(reported[0])
