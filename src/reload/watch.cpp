// oxa_.watch: a QFileSystemWatcher on the files of a view's or engine's documents and of the
// folders they are in (where their local imports, scripts and qmldir files are), and a
// debouncing timer: an editor's save is several changes (write, rename, attribute), and one
// reload follows them. Editors that save by replacing the file end its watch, so every file
// is watched again after each change, and a change counts only when a watched file's time or
// size differs (a folder also changes when an editor writes its swap or backup files).
#include "reload/watch.h"

#include "app/refs.h"
#include "convert/casters.h"
#include "reload/reload.h"

#include <pybind11/eval.h>

namespace oxa {

namespace {

// Python source run once by registerReload with its own globals, where _oxa is the module and
// _document_files lists a target's local document files. Every file or folder signal only restarts
// the single-shot timer, so changes at 0, 30 and 60 ms with a delay of 100 lead to one _settled at
// 160 ms. _settled rescans the roots into {path: (mtime_ns, size, device, inode)} and reloads only
// when that map differs from the last one, so a folder change that touches no watched suffix
// reloads nothing. A path whose device or inode changed is removed from the watcher and added
// again; walks skip dot folders and __pycache__ and stop at _LIMIT.
const char *const code = R"py(
import os as _os
import weakref as _weakref

_set_parent = _oxa.QObject.parent.fset


class Watcher:
    """Reloads a QQuickView or a QQmlApplicationEngine from disk when a file of its documents
    changes: .qml, .js, .mjs and qmldir files in the folders of its documents and in the paths
    given, and below them. It lasts as long as the view or engine, or until stop()."""

    _SUFFIXES = (".qml", ".js", ".mjs", ".qmldir")
    _LIMIT = 5000  # files, and folders, watched at most

    def __init__(self, target, paths=(), delay=100, on_reload=None):
        if not isinstance(target, (_oxa.QQuickView, _oxa.QQmlApplicationEngine)):
            raise TypeError(f"watch() takes a QQuickView or a QQmlApplicationEngine, not {type(target).__name__}")
        if on_reload is not None and not callable(on_reload):
            raise TypeError("on_reload must be callable")
        delay = int(delay)
        if delay < 0:
            raise ValueError("delay is a number of milliseconds, not negative")
        roots = [_os.path.dirname(path) for path in _document_files(target)]
        roots += [_os.fspath(path) for path in paths]
        if not roots:
            raise ValueError("there is no local document to watch (load one first, or give paths)")
        # Held weakly: the watcher lives in the target's children, so a strong reference
        # would keep a Python-owned target alive for ever.
        self._target = _weakref.ref(target)
        self.errors = []
        self.reloads = 0
        self._roots = [_os.path.abspath(root) for root in dict.fromkeys(roots)]
        self._on_reload = on_reload
        # Children of the target: they live as long as it does, and keep this object through
        # their connections.
        self._watcher = _oxa.QFileSystemWatcher()
        _set_parent(self._watcher, target)
        self._timer = _oxa.QTimer()
        _set_parent(self._timer, target)
        self._timer.singleShot = True
        self._timer.interval = delay
        self._connections = [self._watcher.fileChanged.connect(self._changed),
                             self._watcher.directoryChanged.connect(self._changed),
                             self._timer.timeout.connect(self._settled)]
        self._state = self._watch()

    @property
    def target(self):
        """The view or engine watched (None once it is gone)."""
        target = self._target()
        if target is None:  # its wrapper went, not the Qt object (the watcher is its child)
            try:
                target = self._watcher.parent
            except RuntimeError:
                return None
            if target is not None:
                self._target = _weakref.ref(target)
        return target

    def _scan(self):
        # {path: (mtime, size, device, inode)} of the files, and the folders.
        files, folders = {}, []
        for root in self._roots:
            if _os.path.isfile(root):
                folders.append(_os.path.dirname(root))
                candidates = [root]
            else:
                candidates = []
                for folder, names, found in _os.walk(root):
                    names[:] = [name for name in names if not name.startswith(".") and name != "__pycache__"]
                    folders.append(folder)
                    candidates += [_os.path.join(folder, name) for name in found
                                   if name == "qmldir" or name.endswith(self._SUFFIXES)]
                    if len(candidates) >= self._LIMIT or len(folders) >= self._LIMIT:
                        break
            for path in candidates[:self._LIMIT]:
                try:
                    status = _os.stat(path)
                except OSError:
                    continue
                files[path] = (status.st_mtime_ns, status.st_size, status.st_dev, status.st_ino)
        return files, folders[:self._LIMIT]

    def _watch(self):
        files, folders = self._scan()
        watched = set(self._watcher.files()) | set(self._watcher.directories())
        # A file replaced by another (an editor's save through a new file) is watched anew:
        # the watch of the old one may live on while something holds it open.
        old = getattr(self, "_state", {})
        replaced = [path for path, status in files.items()
                    if path in watched and path in old and old[path][2:] != status[2:]]
        if replaced:
            self._watcher.remove_paths(replaced)
            watched.difference_update(replaced)
        fresh = [path for path in [*files, *folders] if path not in watched]
        if fresh:
            self._watcher.add_paths(fresh)
        return files

    def _changed(self, path):
        self._timer.start()

    def _settled(self):
        state = self._watch()
        if state != self._state:
            self._state = state
            self.reload()

    def reload(self):
        """Reloads now; returns the errors (empty when it reloaded)."""
        target = self.target
        if target is None:
            raise RuntimeError("the view or engine watched is gone")
        self.errors = target.reload()
        if not self.errors:
            self.reloads += 1
        if self._on_reload is not None:
            self._on_reload(self.errors)
        return self.errors

    def stop(self):
        """Stops watching."""
        try:
            self._timer.stop()
            for connection in self._connections:
                connection.disconnect()
            _set_parent(self._watcher, None)
            _set_parent(self._timer, None)
        except RuntimeError:  # they went with the target
            pass


def watch(target, *, paths=(), delay=100, on_reload=None):
    """Reloads target (a QQuickView or QQmlApplicationEngine) whenever a QML file of its
    documents changes on disk, delay milliseconds after the last change; on_reload(errors) is
    called after each reload. Returns the Watcher."""
    return Watcher(target, paths, delay, on_reload)


Watcher.__module__ = "oxa_"
watch.__module__ = "oxa_"
)py";

} // namespace

// Defines Watcher and watch by running the Python source, then publishes both on the module. The
// source reads _oxa.QObject.parent while it runs, and the view, engine, watcher and timer classes
// only when a Watcher is made, so those bindings must already be on the module.
void registerReload(py::module_ &module) {
    // A fresh dict serves as the source's globals; the functions defined there keep it as their
    // globals, so _oxa and _document_files stay reachable after this returns.
    py::dict scope;
    scope["_oxa"] = module;
    // Takes the target as an ObjectRef and returns documentFiles of its QObject; the Watcher uses
    // the folders of these files as roots.
    scope["_document_files"] = py::cpp_function([](ObjectRef &target) { return documentFiles(target.get()); });
    // A Python error while the source runs leaves registerReload as py::error_already_set.
    py::exec(code, scope);
    // Only these two names reach the module; helpers such as _set_parent, _os and _weakref stay in
    // the scope dict.
    module.attr("Watcher") = scope["Watcher"];
    module.attr("watch") = scope["watch"];
}

} // namespace oxa
