// The application objects, the event loop and single-shot timers, for their Python classes.
#pragma once

#include "app/refs.h"
#include "object/wrap.h"

#include <pybind11/pybind11.h>

#include <QCoreApplication>

#include <optional>

namespace oxa {

namespace py = pybind11;

// The process's one application object, made by create from the command line (str items; an
// empty list gives "oxa"); the argument vector lives as long as the application. Shots that
// waited for an application start now.
QCoreApplication *makeApplication(const py::list &args,
                                  QCoreApplication *(*create)(int &argc, char **argv));
// Runs the application's event loop (exec), without the interpreter lock; Ctrl-C and
// SystemExit end it and are raised.
int runEventLoop(int (*exec)());
// Handles the events that wait (for at most maxTime ms when given), as exec would, and
// returns: for programs that run from top to bottom.
void processEvents(std::optional<int> maxTime);

// Calls callback() once after msec milliseconds, on the main thread; from any thread (and
// before there is an application: the shot waits for it).
void singleShot(int msec, const py::object &callback);

// The constructor and exec() of an application class.
template <typename Ref, typename App, typename Class> void defineApplication(Class &cls) {
    registerWrapperClass<App, Ref>(cls);
    defineOwningInit<Ref, const py::list &>(
        cls,
        [](const py::list &args) {
            return static_cast<App *>(makeApplication(
                args, [](int &argc, char **argv) -> QCoreApplication * { return new App(argc, argv); }));
        },
        py::arg("args") = py::list(),
        py::doc("The process's one application object; args are its command line (str)."));
    cls.def_static(
        "exec", [] { return runEventLoop(&App::exec); },
        "Runs the event loop until quit() or exit() and returns the exit code.");
}

} // namespace oxa
