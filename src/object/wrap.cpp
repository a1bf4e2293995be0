#include "object/wrap.h"

#include <stdexcept>

namespace oxa {

py::object wrapObject(QObject *object) {
    if (!object) return py::none();
    throw std::invalid_argument("Unsupported type");
}

} // namespace oxa

namespace oxa {

QObject *unwrapObject(py::handle object) {
    if (object.is_none()) return nullptr;
    throw std::runtime_error("Unable to cast Python instance to C++ type (compile in debug mode for details)");
}

} // namespace oxa
