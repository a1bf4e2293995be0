// Qt resources registered from Python. A file is registered with Qt, which maps it and lets
// it go when the last resource read from it does; bytes are copied first, and Qt reads the
// copy in place for as long as anything of it is in use.
#include "app/resources.h"
#include "convert/casters.h"
#include "convert/paths.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QString>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa {

namespace {

// What Python registered, in order: a file (its absolute name) or a copy of bytes, under a
// root. Qt's unregistering says false both for what it does not know and for what it took
// back while a resource read from it is still open, so whether something was registered is
// known from here. Used with the interpreter lock held.
struct Registration {
    QString file; // empty for bytes
    QByteArray data;
    QString root;
};

std::vector<Registration> &registrations() {
    static auto *registered = new std::vector<Registration>; // never freed: see retire()
    return *registered;
}

// Bytes Qt may still read after they were unregistered: an open resource keeps Qt's record of
// them, which reads the copy in place until it goes, and nothing tells when. They are kept for
// the process's life, as are the registered copies at exit, where Qt may still look resources
// up while its globals go.
void retire(QByteArray data) {
    static auto *retired = new std::vector<QByteArray>;
    retired->push_back(std::move(data));
}

QString checkedRoot(const QString &root) {
    if (!root.startsWith(QLatin1Char('/'))) throw std::invalid_argument("root must start with '/'");
    return root;
}

// Whether size bytes of data make a resource file Qt 5 reads without going outside them: the
// magic "qres", a format version (1 to 3), then every node of the tree reachable from the root
// (its name, its children, its data) inside the data. Qt checks the magic and the version only,
// and reads registered bytes without knowing their length, so a short, foreign or damaged
// buffer is refused here rather than read past its end.
bool isResourceData(const char *data, qint64 size) {
    if (size < 20 || std::memcmp(data, "qres", 4) != 0) return false;
    const auto end = quint64(size);
    const auto word = [&](quint64 at) { return qFromBigEndian<quint32>(data + at); };
    const auto half = [&](quint64 at) { return qFromBigEndian<quint16>(data + at); };
    const quint32 version = word(4);
    if (version < 1 || version > 3 || (version == 3 && size < 24)) return false;
    const quint64 tree = word(8), payload = word(12), names = word(16);
    if (tree >= end || payload >= end || names >= end) return false;
    const quint64 nodeSize = version == 1 ? 14 : 22;
    const quint64 nodes = (end - tree) / nodeSize;
    if (nodes == 0) return false;
    std::vector<bool> seen(size_t(nodes), false);
    std::vector<quint64> pending{0};
    while (!pending.empty()) {
        const quint64 node = pending.back();
        pending.pop_back();
        if (seen[size_t(node)]) continue;
        seen[size_t(node)] = true;
        const quint64 at = tree + node * nodeSize;
        const quint64 name = names + word(at);
        if (name + 6 > end || name + 6 + 2 * quint64(half(name)) > end) return false;
        const quint16 flags = half(at + 4);
        if (flags & 0x02) { // a directory: its children are nodes too
            const quint64 count = word(at + 6), first = word(at + 10);
            if (first + count > nodes) return false;
            for (quint64 child = first; child < first + count; ++child)
                pending.push_back(child);
        } else {
            const quint64 content = payload + word(at + 10);
            if (content + 4 > end || content + 4 + word(content) > end) return false;
        }
    }
    return true;
}

[[noreturn]] void raiseFileError(PyObject *type, int error, const QString &path) {
    const py::object name = py::cast(path);
    PyObject *exception =
        PyObject_CallFunction(type, "isO", error, std::strerror(error), name.ptr());
    if (exception) {
        PyErr_SetObject(type, exception);
        Py_DECREF(exception);
    }
    throw py::error_already_set();
}

// A file that can be registered: it exists, can be read and starts as a resource file.
void checkResourceFile(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists()) raiseFileError(PyExc_FileNotFoundError, ENOENT, path);
    if (info.isDir()) raiseFileError(PyExc_IsADirectoryError, EISDIR, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) raiseFileError(PyExc_PermissionError, EACCES, path);
    const QByteArray content = file.readAll();
    if (!isResourceData(content.constData(), content.size()))
        throw std::invalid_argument(path.toStdString() + " is not a Qt resource file (.rcc)");
}

// Bytes to register: a contiguous buffer (bytes, bytearray, memoryview, ...), not a str.
bool isData(py::handle source) {
    return PyObject_CheckBuffer(source.ptr()) && !PyUnicode_Check(source.ptr());
}

QByteArray bytesOf(py::handle source) {
    Py_buffer view;
    if (PyObject_GetBuffer(source.ptr(), &view, PyBUF_SIMPLE) != 0) throw py::error_already_set();
    const std::unique_ptr<Py_buffer, void (*)(Py_buffer *)> release(&view, &PyBuffer_Release);
    return QByteArray(static_cast<const char *>(view.buf), int(view.len));
}

// The file a source names; TypeError for what is neither a path nor bytes.
QString resourcePath(py::handle source) {
    if (!PyUnicode_Check(source.ptr()) && !py::hasattr(source, "__fspath__")) {
        throw py::type_error(std::string("source must be a path (str or os.PathLike) or bytes, not ") +
                             Py_TYPE(source.ptr())->tp_name);
    }
    // Qt finds a registered file by its name: the same file is one name, from any folder.
    return QFileInfo(pathOf(source, "resource paths")).absoluteFilePath();
}

void registerResource(py::handle source, const QString &root) {
    const QString checked = checkedRoot(root);
    if (!isData(source)) {
        const QString path = resourcePath(source);
        checkResourceFile(path);
        if (!QResource::registerResource(path, checked))
            throw std::invalid_argument(path.toStdString() + " is not a Qt resource file (.rcc)");
        registrations().push_back({path, QByteArray(), checked});
        return;
    }
    QByteArray data = bytesOf(source);
    if (!isResourceData(data.constData(), data.size()) ||
        !QResource::registerResource(reinterpret_cast<const uchar *>(data.constData()), checked))
        throw std::invalid_argument("the data is not a Qt resource file (.rcc)");
    registrations().push_back({QString(), std::move(data), checked}); // the buffer stays where it is
}

// The registration of a file or of bytes (found by their content), the earliest first.
void unregisterResource(py::handle source, const QString &root) {
    const QString checked = checkedRoot(root);
    const bool bytes = isData(source);
    const QString path = bytes ? QString() : resourcePath(source);
    const QByteArray data = bytes ? bytesOf(source) : QByteArray();
    auto &all = registrations();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->root != checked || it->file != path || (bytes && it->data != data)) continue;
        if (bytes) {
            const auto *held = reinterpret_cast<const uchar *>(it->data.constData());
            if (!QResource::unregisterResource(held, checked)) retire(std::move(it->data));
        } else {
            QResource::unregisterResource(path, checked);
        }
        all.erase(it);
        return;
    }
    const std::string what = bytes ? "the data" : path.toStdString();
    throw std::invalid_argument(what + " is not registered at root " + checked.toStdString());
}

} // namespace

QUrl documentUrl(const QUrl &url) {
    if (url.scheme().isEmpty() && url.path().startsWith(QLatin1String(":/")))
        return QUrl(QLatin1String("qrc") + url.path());
    return url;
}

void registerResources(py::module_ &module) {
    module.def("register_resource", &registerResource, py::arg("source"), py::arg("root") = "/",
               "register_resource(source, root=\"/\"): makes the files of a Qt resource file "
               "(.rcc; source is its path, or its bytes) readable under root, as qrc:/... URLs "
               "and :/... paths.");
    module.def("unregister_resource", &unregisterResource, py::arg("source"),
               py::arg("root") = "/",
               "unregister_resource(source, root=\"/\"): takes back what register_resource(source, "
               "root) registered.");
}

} // namespace oxa
