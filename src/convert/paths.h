// File names given from Python.
#pragma once

#include <pybind11/pybind11.h>

#include <QString>

namespace oxa {

namespace py = pybind11;

// A path given as str or os.PathLike of str; what names the paths in the TypeError for
// anything else ("image paths"). A NUL in it is refused, as open() refuses it: the file
// system would end the name there and use another file.
QString pathOf(py::handle path, const char *what);

} // namespace oxa
