#include "convert/sequence.h"

#include "convert/strings.h"

#include <stdexcept>

namespace oxa {

QList<QString> readStringList(py::handle sequence) {
    const Py_ssize_t length = PySequence_Size(sequence.ptr());
    if (length < 0) throw py::error_already_set();
    QList<QString> list;
    list.reserve(int(length));
    for (Py_ssize_t i = 0; i < length; ++i) {
        auto item = py::reinterpret_steal<py::object>(PySequence_GetItem(sequence.ptr(), i));
        if (!item) throw py::error_already_set();
        list.append(toQString(item.ptr()));
    }
    return list;
}

py::object jsValueToPython(const QJSValue &) { throw std::invalid_argument("Unsupported type"); }

} // namespace oxa
