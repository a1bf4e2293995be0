// asyncio on Qt's event loop: QtEventLoop is asyncio's selector loop, served by the
// application's event loop instead of blocking in select(). A QSocketNotifier on the
// selector's own descriptor tells when a socket (or the loop's wake-up pipe, which
// call_soon_threadsafe writes to) is ready, and a one-shot QTimer when the next callback is
// due; each time, asyncio's loop runs without waiting, for as long as callbacks are ready
// (within a few milliseconds, so that windows keep their frames). run_forever() is the
// application's exec(), so windows stay live while coroutines wait, and there is one loop.
//
// Without run_forever (a program that calls app.exec() itself), the first coroutine that Qt
// starts attaches a QtEventLoop to the application's loop: it is served the same way, and is
// the running loop while it runs callbacks.
#include "asyncio/loop.h"

#include "runtime/errors.h"

#include <pybind11/eval.h>

#include <QThread>

namespace oxa {

namespace {

// Owned reference to the dict that the Python code below ran in as its globals. It stays null
// until helperNamespace first succeeds and is never released.
PyObject *helpers = nullptr; // the namespace of the Python code below, for the process's life

// Owned reference to concurrent.futures.Future, looked up once that module has been imported and
// kept from then on.
PyObject *concurrentFuture = nullptr;

// _serve sets asyncio's _stopping so that _run_once polls the selector with a zero timeout instead
// of blocking. It runs _run_once once, then repeats while callbacks stay ready, for up to _SLICE
// (4 ms). _schedule then arms the one-shot _wake timer: 0 ms when callbacks are ready, else the
// earliest timer's delay rounded up to whole milliseconds and capped at 2**31-1. For example, a
// timer 2.0003 s away gives 2001 ms; with no timers, _wake is stopped. _serving blocks re-entry
// from a nested Qt loop.
const char *const code = R"py(
import asyncio as _asyncio
import concurrent.futures as _futures
import math as _math
import sys as _sys
import threading as _threading

_get_ident = _threading.get_ident
_running_loop = _asyncio.events._get_running_loop
_set_running_loop = _asyncio.events._set_running_loop


class QtEventLoop(_asyncio.SelectorEventLoop):
    """asyncio's event loop run by Qt's: callbacks, timers, sockets and subprocess pipes are
    served by the application's event loop, whoever runs it (app.exec()), and run_forever()
    is the application's exec(). A task's unhandled exception is reported through
    sys.excepthook, as a callback's is."""

    _SLICE = 0.004  # seconds of ready callbacks run before Qt's events get their turn
    _closed = True  # until asyncio's __init__ ran: a loop refused by __init__ is not closed again

    def __init__(self):
        if _oxa.QCoreApplication.instance() is None:
            raise RuntimeError("QtEventLoop runs on the application's event loop: make the application first")
        if _threading.current_thread() is not _threading.main_thread():
            raise RuntimeError("QtEventLoop runs on the application's thread (the main thread); "
                               "other threads may run asyncio's own loops")
        super().__init__()
        self._notifier = _oxa.QSocketNotifier(self._selector.fileno(), _oxa.QSocketNotifier.Read, self._serve)
        self._wake = _oxa.QTimer()
        self._wake.singleShot = True
        self._wake.timeout.connect(self._serve)
        self._serving = False
        self._stop_asked = False
        self._attach()

    # asyncio's iterations, without waiting (_run_once waits for nothing while the loop is
    # stopping), as long as callbacks are ready and the slice lasts.
    def _serve(self):
        if self._serving or self.is_closed():
            return
        outer = _running_loop()  # another loop's run_forever() may be under way
        _set_running_loop(self)
        stopping = self._stopping
        self._stopping = True
        self._serving = True
        try:
            run_once = self._run_once
            run_once()
            if self._ready and not self._stop_asked:
                end = self.time() + self._SLICE
                while True:
                    run_once()
                    if not self._ready or self._stop_asked or self.time() >= end:
                        break
        finally:
            self._serving = False
            self._stopping = stopping
            _set_running_loop(outer)
        if self._stop_asked:
            self._stop_asked = False
            if self._thread_id is not None and not self._attached:
                self._stopped = True
                self._quit()
                return
        self._schedule()

    _attached = False
    _serving = False
    _stopped = False
    _application_quit = False

    def _schedule(self):
        if self.is_closed():
            return
        if self._ready or self._stop_asked:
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

    def _attach(self):
        # Served by the application's loop whoever runs it (app.exec()), between the runs of
        # run_forever().
        self._attached = True
        self._thread_id = _get_ident()
        self._schedule()

    def call_soon(self, callback, *args, context=None):
        handle = super().call_soon(callback, *args, context=context)
        if not self._serving and self._thread_id == _get_ident():
            self._wake.start(0)
        return handle

    def call_at(self, when, callback, *args, context=None):
        handle = super().call_at(when, callback, *args, context=context)
        if not self._serving and self._thread_id == _get_ident():
            self._schedule()
        return handle

    def stop(self):
        self._stop_asked = True
        if not self._serving and self._thread_id is not None:
            self._wake.start(0)

    def is_running(self):
        # Also while an attached loop runs its callbacks under somebody's exec().
        return self._serving or (self._thread_id is not None and not self._attached)

    def run_forever(self):
        self._check_closed()
        self._check_running()
        if _loop_level() > 0:
            raise RuntimeError("QtEventLoop cannot run inside the application's running event loop (a handler "
                               "called by exec()): start the coroutine with asyncio.ensure_future() instead")
        if _oxa.QCoreApplication.instance() is None:
            raise RuntimeError("QtEventLoop runs on the application's event loop: make the application first")
        self._set_coroutine_origin_tracking(self._debug)
        old_hooks = _sys.get_asyncgen_hooks()
        attached, self._attached = self._attached, False
        self._thread_id = _get_ident()
        _sys.set_asyncgen_hooks(firstiter=self._asyncgen_firstiter_hook,
                                finalizer=self._asyncgen_finalizer_hook)
        _set_running_loop(self)
        global _main_loop
        outer, _main_loop = _main_loop, self
        try:
            self._wake.start(0)
            self._stopped = False
            _oxa.QCoreApplication.instance().exec()
            # Ended by the application (its last window closed, or quit()) rather than stop().
            self._application_quit = not self._stopped
        finally:
            _main_loop = outer
            self._wake.stop()
            self._stop_asked = False
            self._attached = attached
            self._thread_id = _get_ident() if attached else None
            _set_running_loop(None)
            self._set_coroutine_origin_tracking(False)
            _sys.set_asyncgen_hooks(*old_hooks)

    def default_exception_handler(self, context):
        exception = context.get("exception")
        if exception is None:
            return super().default_exception_handler(context)
        message = context.get("message")
        if message and message not in getattr(exception, "__notes__", ()):
            exception.add_note(message)
        _report(exception)

    def close(self):
        if self.is_running():
            raise RuntimeError("Cannot close a running event loop")
        if not self.is_closed():
            try:
                self._wake.stop()
                self._notifier.setEnabled(False)
            except RuntimeError:  # their Qt objects went with the application
                pass
            # Their connections lead back here: the loop goes with them.
            self._wake = self._notifier = None
        self._thread_id = None
        super().close()


_main_loop = None  # the QtEventLoop that Qt's coroutines run on, on the application's thread
_application = None  # the application run() made


def _loop():
    """The loop for a coroutine that Qt starts on this thread: the running one, else the Qt
    loop of the application (attached to its exec() when nobody runs one)."""
    loop = _running_loop()
    if loop is not None:
        return loop
    global _main_loop
    current = getattr(_asyncio.get_event_loop_policy(), "_local", None)
    current = getattr(current, "_loop", None)  # the thread's loop, without making one
    if isinstance(current, QtEventLoop) and not current.is_closed():
        _main_loop = current
        return current
    if _main_loop is None or _main_loop.is_closed():
        if _oxa.QCoreApplication.instance() is None:
            raise RuntimeError("a coroutine runs on the application's event loop: make the application first")
        _main_loop = QtEventLoop()
    return _main_loop


def _report_failure(task):
    if not task.cancelled() and task.exception() is not None:
        _report(task.exception())


# The tasks started for handlers and for QML's promises, until they end: the loop holds its
# tasks weakly, and a task waiting on a stream is otherwise a cycle of its own (the stream's
# protocol holds the stream weakly) that the garbage collector may take mid-wait.
_running_tasks = set()


def _keep(task):
    _running_tasks.add(task)
    task.add_done_callback(_running_tasks.discard)
    return task


def _start_handler(coroutine):
    """Runs a handler's coroutine as a task; its exception is reported when it ends."""
    if _threading.current_thread() is not _threading.main_thread():
        # A handler called on another thread (a worker's signal, the render thread's
        # frameSwapped): the task starts on the main thread's Qt loop, made there if need be.
        _oxa.QTimer.single_shot(0, lambda: _start_handler(coroutine))
        return
    task = _keep(_loop().create_task(coroutine))
    task.add_done_callback(_report_failure)


class _Waiter:
    """What a signal awaited is connected to: the only reference to it is the connection's, so
    when the sender is destroyed (and its connections released) the wait ends with an error."""

    __slots__ = ("future", "loop")

    def __init__(self, future, loop):
        self.future, self.loop = future, loop

    def _settle(self, arguments=None, error=None):
        if self.future.done():
            return
        if error is None:
            self.future.set_result(arguments)
        else:
            self.future.set_exception(error)

    def _hand(self, *settle):
        if self.loop.is_closed():
            return
        if _get_ident() == self.loop._thread_id:
            self._settle(*settle)
        else:
            self.loop.call_soon_threadsafe(self._settle, *settle)

    def __call__(self, *arguments):
        self._hand(arguments)

    def __del__(self):
        if not self.future.done():
            self._hand(None, RuntimeError("the sender of the signal awaited was destroyed"))


async def _wait_signal(signal):
    loop = _asyncio.get_running_loop()
    future = loop.create_future()
    connection = signal.connect(_Waiter(future, loop))
    try:
        return await future
    finally:
        try:
            connection.disconnect()
        except RuntimeError:  # the sender went
            pass


def _await_signal(signal):
    """The emission's arguments, as a tuple, when the signal is next emitted."""
    return _wait_signal(signal).__await__()


def _settle(awaitable, resolve, reject):
    """Calls resolve(result) or reject(exception) on the application's thread when the
    awaitable is done."""
    loop = _loop()
    if isinstance(awaitable, _futures.Future):
        future = _asyncio.wrap_future(awaitable, loop=loop)
    else:
        future = _keep(_asyncio.ensure_future(awaitable, loop=loop))

    def done(future):
        if future.cancelled():
            reject(_asyncio.CancelledError("the Python call was cancelled"))
            return
        exception = future.exception()
        if exception is not None:
            reject(exception)
            return
        try:
            resolve(future.result())
        except Exception as error:  # a result that JavaScript cannot take
            reject(error)

    future.add_done_callback(done)
    return future


def run(main, *, debug=None):
    """Runs the coroutine main on Qt's event loop (made an asyncio loop for the run) and
    returns its result, as asyncio.run does; makes a QGuiApplication first if there is no
    application. When the application quits first (its last window closed, or quit()), main
    is cancelled and run() returns None."""
    if _running_loop() is not None:
        raise RuntimeError("oxa_.run() cannot be called from a running event loop")
    if not _asyncio.iscoroutine(main):
        raise ValueError(f"a coroutine was expected, got {main!r}")
    if _loop_level() > 0:
        main.close()
        raise RuntimeError("oxa_.run() cannot be called from a handler of the application's running event "
                           "loop: start the coroutine with asyncio.ensure_future() instead")
    global _application
    if _oxa.QCoreApplication.instance() is None:
        _application = _oxa.QGuiApplication([])  # kept: the program's one application
    loop = QtEventLoop()
    try:
        _asyncio.set_event_loop(loop)
        if debug is not None:
            loop.set_debug(debug)
        task = loop.create_task(main)
        try:
            return loop.run_until_complete(task)
        except RuntimeError:
            if task.done() or not loop._application_quit:
                raise
        # The application quit first (its last window closed): main is cancelled.
        task.cancel()
        try:
            loop.run_until_complete(task)
        except _asyncio.CancelledError:
            pass
        return None
    finally:
        try:
            tasks = [task for task in _asyncio.all_tasks(loop) if not task.done()]
            for task in tasks:
                task.cancel()
            if tasks:
                loop.run_until_complete(_asyncio.gather(*tasks, return_exceptions=True))
                for task in tasks:
                    if not task.cancelled() and task.exception() is not None:
                        loop.call_exception_handler({"message": "unhandled exception during oxa_.run() shutdown",
                                                     "exception": task.exception(), "task": task})
            loop.run_until_complete(loop.shutdown_asyncgens())
            loop.run_until_complete(loop.shutdown_default_executor())
        finally:
            _asyncio.set_event_loop(None)
            loop.close()


QtEventLoop.__module__ = "oxa_"
run.__module__ = "oxa_"
)py";

// Reports an exception through sys.excepthook, as a failed callback's error is reported.
void report(py::object exception) {
    // Makes the exception the pending Python error, with its own traceback, so that
    // reportPendingError reports it the same way as a failed callback's error.
    PyObject *value = exception.ptr();
    // Guards the raw-pointer steps that follow against a non-exception such as a class or a
    // string.
    if (!PyExceptionInstance_Check(value)) throw py::type_error("an exception instance is reported");
    PyObject *type = reinterpret_cast<PyObject *>(Py_TYPE(value));
    // PyErr_Restore takes over one reference to each argument, so type and value each get one
    // here, while the caller's reference stays with exception.
    Py_INCREF(type);
    Py_INCREF(value);
    // PyException_GetTraceback gives a new reference or null; either is handed straight to
    // PyErr_Restore, which takes it over.
    PyErr_Restore(type, value, PyException_GetTraceback(value));
    reportPendingError();
}

// Made on first use: importing asyncio takes a good part of a program's start-up, and a
// program's own module may shadow one that asyncio imports (a signal.py beside the script).
py::dict helperNamespace() {
    // Built on the first call. If the import or exec below throws, helpers stays null and the next
    // call tries again.
    if (!helpers) {
        py::dict scope;
        // The extension module, imported by name: the Python code reaches QCoreApplication,
        // QGuiApplication, QSocketNotifier and QTimer through it.
        scope["_oxa"] = py::module_::import("oxa_");
        // The Python code's _report, called for a task's unhandled exception and by QtEventLoop's
        // default_exception_handler.
        scope["_report"] = py::cpp_function(&report, py::arg("exception"));
        // Qt's count of event loops running on the current thread. run() and run_forever() refuse
        // when it is above zero, that is, when called from a handler inside exec().
        scope["_loop_level"] = py::cpp_function([] { return QThread::currentThread()->loopLevel(); });
        // Runs the Python code with scope as its globals, so its classes and functions end up as
        // entries of scope.
        py::exec(code, scope);
        // release drops the py::dict's ownership without a decrement, so that reference keeps the
        // namespace alive.
        helpers = scope.release().ptr(); // kept for the process's life
    }
    // Borrowing adds a reference for the returned dict; the one held in helpers is untouched.
    return py::reinterpret_borrow<py::dict>(helpers);
}

// The module's names that are made on first use.
const char *const lazyNames[] = {"QtEventLoop", "run"};

} // namespace

// Any name the Python code defines is reachable here, including underscored ones like
// _await_signal and _start_handler that the module's __getattr__ does not hand out.
py::object asyncioHelper(const char *name) {
    // PyDict_GetItemString gives a borrowed reference and null on a miss without setting an error,
    // so a miss becomes KeyError here.
    PyObject *found = PyDict_GetItemString(helperNamespace().ptr(), name);
    if (!found) throw py::key_error(name);
    return py::reinterpret_borrow<py::object>(found);
}

// True for an object whose type has the am_await slot (coroutines, asyncio futures, classes
// defining __await__), or for an instance of concurrent.futures.Future or a subclass of it.
bool isAwaitable(PyObject *value) {
    const PyAsyncMethods *async = Py_TYPE(value)->tp_as_async;
    if (async && async->am_await) return true;
    // PyImport_GetModule only looks in sys.modules and never imports, so checking a value does not
    // pull in concurrent.futures; until it is imported, the type is looked up again on each call.
    if (!concurrentFuture) { // nothing is a concurrent future before its module is imported
        PyObject *futures = PyImport_GetModule(py::str("concurrent.futures").ptr());
        if (!futures) {
            // PyImport_GetModule can return null with no error set; clearing covers both that case
            // and a real lookup failure.
            PyErr_Clear();
            return false;
        }
        concurrentFuture = PyObject_GetAttrString(futures, "Future"); // kept for the process's life
        Py_DECREF(futures);
        if (!concurrentFuture) {
            PyErr_Clear();
            return false;
        }
    }
    // PyObject_TypeCheck also accepts subclasses of concurrent.futures.Future.
    return PyObject_TypeCheck(value, reinterpret_cast<PyTypeObject *>(concurrentFuture));
}

void registerAsyncio(py::module_ &module) {
    // Captured as a raw pointer without a reference, which holds only because the module is never
    // freed.
    PyObject *self = module.ptr(); // the module lives as long as the process
    // A module-level __getattr__ is called only for names missing from the module's dict. The
    // first access to a lazy name builds the helpers and stores the value on the module, so later
    // accesses never reach this function.
    module.attr("__getattr__") = py::cpp_function(
        [self](const py::str &name) -> py::object {
            for (const char *lazy : lazyNames) {
                // Example: the first read of oxa_.run misses the dict, matches "run" here, runs
                // the helper code (importing asyncio), and stores oxa_.run; the next read finds it
                // directly.
                if (name.equal(py::str(lazy))) {
                    py::object value = asyncioHelper(lazy);
                    PyObject_SetAttr(self, name.ptr(), value.ptr());
                    return value;
                }
            }
            // Any other missing name raises AttributeError with the same wording Python uses for a
            // missing module attribute.
            throw py::attribute_error("module 'oxa_' has no attribute '" + std::string(name) + "'");
        },
        py::arg("name"), "The module's names made on first use (QtEventLoop, run: they import asyncio).");
    module.attr("__dir__") = py::cpp_function([self] {
        // dir() lists the dict's own keys, adds each lazy name not yet stored (so none appears
        // twice), and returns the list sorted.
        py::list names = py::reinterpret_borrow<py::dict>(PyModule_GetDict(self)).attr("keys")();
        for (const char *lazy : lazyNames)
            if (!PyDict_GetItemString(PyModule_GetDict(self), lazy)) names.append(py::str(lazy));
        names.attr("sort")();
        return names;
    }, "The module's names, those made on first use included.");
    // Awaiting a signal waits for its next emission.
    py::object signal = module.attr("types").attr("Signal");
    // Set on the Signal type as a method, so that `await signal` calls it with the signal. It
    // returns the iterator from the helper coroutine's __await__, which resolves to the next
    // emission's arguments as a tuple.
    signal.attr("__await__") = py::cpp_function(
        [](py::object self) { return asyncioHelper("_await_signal")(self); }, py::is_method(signal),
        py::name("__await__"), "The arguments of the signal's next emission, as a tuple (in a coroutine).");
}

} // namespace oxa
