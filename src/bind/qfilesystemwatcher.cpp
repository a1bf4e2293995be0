// "QFileSystemWatcher": tells when watched files or folders change, through its fileChanged
// and directoryChanged signals (each with the path).
#include "app/refs.h"
#include "bind/register.h"
#include "convert/casters.h"

namespace oxa {

void registerQFileSystemWatcher(py::module_ &module) {
    py::class_<FileSystemWatcherRef, ObjectRef> cls(module, "QFileSystemWatcher");
    registerWrapperClass<QFileSystemWatcher, FileSystemWatcherRef>(cls);
    // The factory takes no arguments and builds a watcher with no parent and no paths; further
    // paths come only from add_paths.
    defineOwningInit<FileSystemWatcherRef>(
        cls, [] { return new QFileSystemWatcher; }, py::doc("A new watcher of no path, owned by Python."));
    // Every method reaches the watcher through self.object(); add_paths and remove_paths return
    // the QStringList of paths that failed, so an empty list means every path succeeded, and files
    // and directories return the current lists.
    cls.def(
           "add_paths",
           [](FileSystemWatcherRef &self, const QStringList &paths) { return self.object()->addPaths(paths); },
           py::arg("paths"), "Watches the files and folders; returns those that could not be watched.")
        .def(
            "remove_paths",
            [](FileSystemWatcherRef &self, const QStringList &paths) { return self.object()->removePaths(paths); },
            py::arg("paths"), "Stops watching the paths; returns those that were not watched.")
        .def(
            "files", [](FileSystemWatcherRef &self) { return self.object()->files(); },
            "The files watched.")
        .def(
            "directories", [](FileSystemWatcherRef &self) { return self.object()->directories(); },
            "The folders watched.");
}

} // namespace oxa
