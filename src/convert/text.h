// Text and bytes as value types: QString, QUrl, QByteArray and the lists of strings.
#pragma once

#include "convert/strings.h"
#include "convert/value_type.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace oxa {

// str only when typed. A carried object converts always: a str to its text, anything else to
// its repr() (a str, or bytes taken as UTF-8).
struct StringType : ValueType<StringType, QString> {
    static constexpr const char *constructor = "QString";
    static QString read(py::handle object) { return toQString(object.ptr()); }
    static bool load(PyObject *object, QString &out) {
        if (PyUnicode_Check(object)) {
            out = toQString(object);
            return true;
        }
        auto text =
            py::reinterpret_steal<py::object>(PyObject_CallMethod(object, "__repr__", nullptr));
        if (!text) throw py::error_already_set();
        if (PyBytes_Check(text.ptr())) {
            out = QString::fromUtf8(PyBytes_AS_STRING(text.ptr()),
                                    int(PyBytes_GET_SIZE(text.ptr())));
            return true;
        }
        Py_ssize_t size;
        const char *utf8 =
            PyUnicode_Check(text.ptr()) ? PyUnicode_AsUTF8AndSize(text.ptr(), &size) : nullptr;
        if (!utf8) {
            PyErr_Clear();
            throw std::runtime_error(
                // The binding library's own message for this case; kept on purpose.
                "Unable to cast Python instance to C++ type (compile in debug mode for details)");
        }
        out = QString::fromUtf8(utf8, int(size));
        return true;
    }
    static py::object write(const QString &text) { return fromQString(text); }
    static TypeWords words() {
        return {"string", "str", "str", "anything: a str, else its repr()",
                "TypeError for bytes, numbers", "str"};
    }
};

// A str, as is (no conversion of a path to a file URL).
struct UrlType : ValueType<UrlType, QUrl> {
    static constexpr const char *constructor = "QUrl";
    static QUrl read(py::handle object) {
        return QUrl(toQString(object.ptr()), QUrl::TolerantMode);
    }
    static bool load(PyObject *object, QUrl &out) {
        if (!PyUnicode_Check(object)) return false;
        out = read(object);
        return true;
    }
    static py::object write(const QUrl &url) { return fromQString(url.url()); }
    static TypeWords words() { return {"url", "str, as is", "str", "a str", "TypeError", "str"}; }
};

// The bytes of anything with a C-contiguous buffer (bytes, bytearray, memoryview, arrays).
struct ByteArrayType : ValueType<ByteArrayType, QByteArray> {
    static constexpr const char *constructor = "QByteArray";
    static QByteArray read(py::handle object) { return readBuffer(object.ptr()); }
    static bool load(PyObject *object, QByteArray &out) {
        if (!PyObject_CheckBuffer(object)) return false;
        out = readBuffer(object);
        return true;
    }
    static py::object write(const QByteArray &bytes) {
        PyObject *made = PyBytes_FromStringAndSize(bytes.constData(), bytes.size());
        if (!made) throw py::error_already_set();
        return py::reinterpret_steal<py::object>(made);
    }
    static TypeWords words() {
        return {"", "bytes, bytearray, anything with a contiguous buffer", "bytes",
                "an object with a buffer", "RuntimeError: Object is not a valid buffer",
                "ReadableBuffer"};
    }
};

// Every item must be a str; a non-sequence or another item raises the interpreter's TypeError.
inline QList<QString> readStringList(py::handle sequence) {
    const Py_ssize_t length = PySequence_Size(sequence.ptr());
    if (length < 0) throw py::error_already_set();
    QList<QString> list;
    list.reserve(int(std::min<Py_ssize_t>(length, 4096))); // the length may be a lie
    for (Py_ssize_t i = 0; i < length; ++i) {
        auto item = py::reinterpret_steal<py::object>(PySequence_GetItem(sequence.ptr(), i));
        if (!item) throw py::error_already_set();
        list.append(toQString(item.ptr()));
    }
    return list;
}

// Lists of strings: a constructor and a converter from a carried sequence; no typed form (a
// property of such a type refuses every value) and no Python form.
template <typename Self, typename T> struct StringListBase : ValueType<Self, T> {
    static constexpr bool hasTyped = false;
    static constexpr bool hasPython = false;
    static T read(py::handle object) { return T(readStringList(object)); }
    static bool load(PyObject *object, T &out) {
        if (!PySequence_Check(object)) return false;
        out = read(object);
        return true;
    }
    static py::object write(const T &) { throw std::invalid_argument("Unsupported type"); }
    static TypeWords words() {
        return {"", "a sequence of str", "", "a sequence", "", "Sequence[str]"};
    }
};
struct StringsType : StringListBase<StringsType, QList<QString>> {
    static constexpr const char *constructor = "QStringList_";
};
struct StringListType : StringListBase<StringListType, QStringList> {
    static constexpr const char *constructor = "QStringList";
};

} // namespace oxa
