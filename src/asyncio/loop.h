// asyncio on Qt's event loop (QtEventLoop, run).
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// Defines QtEventLoop and run in the module; after QSocketNotifier, QTimer and the
// application classes.
void registerAsyncio(py::module_ &module);

} // namespace oxa
