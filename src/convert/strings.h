// Text across the boundary: only Python str becomes a QString (through UTF-8), and
// QString comes back as str.
#pragma once

#include <pybind11/pybind11.h>

#include <QByteArray>
#include <QString>

#include <limits>
#include <stdexcept>

namespace oxa {

namespace py = pybind11;

// The str's UTF-8 form decoded into a QString (embedded NULs kept). Anything but a str
// raises the interpreter's TypeError; lone surrogates raise its UnicodeEncodeError; a UTF-8
// form longer than a QString's int size can give raises OverflowError.
inline QString toQString(PyObject *object) {
    Py_ssize_t size;
    const char *data = PyUnicode_AsUTF8AndSize(object, &size);
    if (!data) throw py::error_already_set();
    if (size > std::numeric_limits<int>::max())
        throw std::overflow_error("string too long for a QString");
    return QString::fromUtf8(data, int(size));
}

inline py::str fromQString(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    PyObject *result = PyUnicode_DecodeUTF8(utf8.constData(), utf8.size(), nullptr);
    if (!result) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(result);
}

} // namespace oxa

namespace oxa {

// A copy of the bytes of an object's C-contiguous buffer; RuntimeError "Object is not a
// valid buffer" for objects that cannot give one (str included).
inline QByteArray readBuffer(PyObject *object) {
    Py_buffer view;
    if (PyObject_GetBuffer(object, &view, PyBUF_ND) != 0) {
        PyErr_Clear();
        throw std::runtime_error("Object is not a valid buffer");
    }
    if (view.len > std::numeric_limits<int>::max()) {
        PyBuffer_Release(&view);
        throw std::length_error("Buffer too large for QByteArray");
    }
    QByteArray bytes(static_cast<const char *>(view.buf), int(view.len));
    PyBuffer_Release(&view);
    return bytes;
}

} // namespace oxa
