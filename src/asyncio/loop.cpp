// asyncio on Qt's event loop: QtEventLoop is asyncio's selector loop, served by the
// application's event loop instead of blocking in select(). A QSocketNotifier on the
// selector's own descriptor tells when a socket (or the loop's wake-up pipe, which
// call_soon_threadsafe writes to) is ready, and a one-shot QTimer when the next callback is
// due; each time, one iteration of asyncio's loop runs without waiting. run_forever() is the
// application's exec(), so windows stay live while coroutines wait, and there is one loop.
#include "asyncio/loop.h"

#include <pybind11/eval.h>

namespace oxa {

void registerAsyncio(py::module_ &module) {
    py::dict scope;
    scope["_oxa"] = module;
    py::exec(R"(
import asyncio as _asyncio
import math as _math
import sys as _sys
import threading as _threading


class QtEventLoop(_asyncio.SelectorEventLoop):
    """asyncio's event loop run by Qt's: callbacks, timers, sockets and subprocess pipes are
    served by the application's event loop, and run_forever() is the application's exec()."""

    def __init__(self):
        super().__init__()
        self._notifier = _oxa.QSocketNotifier(self._selector.fileno(), _oxa.QSocketNotifier.Read,
                                              self._serve_ready)
        self._wake = _oxa.QTimer()
        self._wake.singleShot = True
        self._wake.timeout.connect(self._serve)

    # One iteration of asyncio's loop that does not wait: _run_once() waits for nothing
    # while the loop is stopping.
    def _serve_ready(self, *_):
        self._serve()

    def _serve(self):
        if self.is_closed():
            return
        stopping = self._stopping
        self._stopping = True
        try:
            self._run_once()
        finally:
            self._stopping = stopping or self._stopping_requested
            self._stopping_requested = False
        if self._stopping:
            self._quit()
        else:
            self._schedule()

    _stopping_requested = False

    def _schedule(self):
        if self.is_closed():
            return
        if self._ready:
            self._wake.start(0)
        elif self._scheduled:
            delay = max(0.0, self._scheduled[0].when() - self.time())
            self._wake.start(min(_math.ceil(delay * 1000), 2**31 - 1))
        else:
            self._wake.stop()

    def _quit(self):
        application = _oxa.QCoreApplication.instance()
        if application is not None:
            application.quit()

    def call_soon(self, callback, *args, context=None):
        handle = super().call_soon(callback, *args, context=context)
        if self.is_running() and _threading.get_ident() == self._thread_id:
            self._wake.start(0)
        return handle

    def call_at(self, when, callback, *args, context=None):
        handle = super().call_at(when, callback, *args, context=context)
        if self.is_running() and _threading.get_ident() == self._thread_id:
            self._schedule()
        return handle

    def stop(self):
        self._stopping_requested = True
        if self.is_running():
            self._wake.start(0)

    def run_forever(self):
        self._check_closed()
        self._check_running()
        if _oxa.QCoreApplication.instance() is None:
            raise RuntimeError("QtEventLoop runs on the application's event loop: make the application first")
        self._set_coroutine_origin_tracking(self._debug)
        old_hooks = _sys.get_asyncgen_hooks()
        self._thread_id = _threading.get_ident()
        _sys.set_asyncgen_hooks(firstiter=self._asyncgen_firstiter_hook,
                                finalizer=self._asyncgen_finalizer_hook)
        _asyncio.events._set_running_loop(self)
        try:
            self._stopping = False
            self._wake.start(0)
            _oxa.QCoreApplication.instance().exec()
        finally:
            self._wake.stop()
            self._stopping = False
            self._stopping_requested = False
            self._thread_id = None
            _asyncio.events._set_running_loop(None)
            self._set_coroutine_origin_tracking(False)
            _sys.set_asyncgen_hooks(*old_hooks)

    def close(self):
        if not self.is_closed():
            try:
                self._wake.stop()
                self._notifier.setEnabled(False)
            except RuntimeError:  # their Qt objects went with the application
                pass
        super().close()


def run(main, *, debug=None):
    """Runs the coroutine main on Qt's event loop (made an asyncio loop for the run) and
    returns its result, as asyncio.run does; makes a QGuiApplication first if there is no
    application."""
    if _asyncio.events._get_running_loop() is not None:
        raise RuntimeError("oxa_.run() cannot be called from a running event loop")
    if _oxa.QCoreApplication.instance() is None:
        _oxa.QGuiApplication([])
    loop = QtEventLoop()
    try:
        _asyncio.set_event_loop(loop)
        if debug is not None:
            loop.set_debug(debug)
        return loop.run_until_complete(main)
    finally:
        try:
            tasks = [task for task in _asyncio.all_tasks(loop) if not task.done()]
            for task in tasks:
                task.cancel()
            if tasks:
                loop.run_until_complete(_asyncio.gather(*tasks, return_exceptions=True))
            loop.run_until_complete(loop.shutdown_asyncgens())
            loop.run_until_complete(loop.shutdown_default_executor())
        finally:
            _asyncio.set_event_loop(None)
            loop.close()


QtEventLoop.__module__ = "oxa_"
run.__module__ = "oxa_"
)", scope);
    module.attr("QtEventLoop") = scope["QtEventLoop"];
    module.attr("run") = scope["run"];
}

} // namespace oxa
