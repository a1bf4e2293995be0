// oxa_.watch and its Watcher: a view or application engine reloaded when its files change.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// After QFileSystemWatcher, QTimer, QQuickView and QQmlApplicationEngine.
void registerReload(py::module_ &module);

} // namespace oxa
