// Qt resources (.rcc files and their bytes) registered from Python, so that qrc: URLs reach
// QML documents, images and fonts shipped inside a Python package.
#pragma once

#include <pybind11/pybind11.h>

#include <QUrl>

namespace oxa {

namespace py = pybind11;

// "register_resource" and "unregister_resource".
void registerResources(py::module_ &module);

// The URL of a document to load: a resource path as QFile names it (":/main.qml") becomes its
// qrc: URL; anything else is kept.
QUrl documentUrl(const QUrl &url);

} // namespace oxa
