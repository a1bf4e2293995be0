// The Qt enumerations of the module's classes as Python enums, read from the classes' own
// meta-objects: QQuickView.ResizeMode.SizeRootObjectToView, also reachable as
// QQuickView.SizeRootObjectToView. They are ints (IntEnum, IntFlag for flags), so they are
// accepted wherever an int is, and equal the ints that reading such a property gives.
#include "app/refs.h"
#include "qml/model.h"
#include "qml/register.h"

#include <QHash>
#include <QMetaEnum>
#include <QPainter>

#include <string>
#include <utility>
#include <vector>

namespace oxa {

namespace {

py::object makeEnum(const QMetaEnum &enumerator, const std::string &owner) {
    py::list members;
    for (int k = 0; k < enumerator.keyCount(); ++k)
        members.append(py::make_tuple(py::str(enumerator.key(k)), enumerator.value(k)));
    return py::module_::import("enum").attr(enumerator.isFlag() ? "IntFlag" : "IntEnum")(
        enumerator.enumName(), members, py::arg("module") = "oxa_",
        py::arg("qualname") = owner + "." + enumerator.enumName());
}

void addEnums(py::module_ &module, const char *className, const QMetaObject &meta) {
    const py::object cls = module.attr(className);
    for (int i = 0; i < meta.enumeratorCount(); ++i) {
        const QMetaEnum enumerator = meta.enumerator(i);
        const py::str name(enumerator.enumName());
        // Flags are also reachable by the name of their QFlags type (PerformanceHints).
        const bool aliased = qstrcmp(enumerator.name(), enumerator.enumName()) != 0;
        if (py::hasattr(cls, name)) {
            if (aliased && !py::hasattr(cls, enumerator.name()))
                py::setattr(cls, enumerator.name(), cls.attr(name));
            continue;
        }
        const py::object made = makeEnum(enumerator, className);
        py::setattr(cls, name, made);
        if (aliased && !py::hasattr(cls, enumerator.name()))
            py::setattr(cls, enumerator.name(), made);
        for (int k = 0; k < enumerator.keyCount(); ++k) {
            const py::str key(enumerator.key(k));
            if (!py::hasattr(cls, key)) py::setattr(cls, key, made.attr(key));
        }
    }
}

// "Qt": Qt's own namespace of enumerations, a hundred of them. Each is made when one of its
// names is first asked for (making them all would add tens of milliseconds to every start).
// A name belongs to the first enumeration, in Qt's order, that has it.
struct QtNamespace {
    static const QHash<QByteArray, int> &names() {
        static const QHash<QByteArray, int> map = [] {
            QHash<QByteArray, int> names;
            const QMetaObject *meta = qt_getQtMetaObject();
            for (int i = 0; i < meta->enumeratorCount(); ++i) {
                const QMetaEnum enumerator = meta->enumerator(i);
                for (const char *name : {enumerator.enumName(), enumerator.name()}) {
                    if (!names.contains(name)) names.insert(name, i);
                }
                for (int k = 0; k < enumerator.keyCount(); ++k) {
                    if (!names.contains(enumerator.key(k))) names.insert(enumerator.key(k), i);
                }
            }
            return names;
        }();
        return map;
    }

    static py::object get(const py::object &self, const std::string &name) {
        const auto found = names().find(QByteArray::fromStdString(name));
        if (found == names().end()) throw py::attribute_error(name);
        const int index = found.value();
        const QMetaEnum enumerator = qt_getQtMetaObject()->enumerator(index);
        const py::object made = makeEnum(enumerator, "Qt");
        for (auto it = names().begin(); it != names().end(); ++it) {
            if (it.value() != index) continue;
            const QByteArray &key = it.key();
            const bool isType = key == enumerator.enumName() || key == enumerator.name();
            py::setattr(self, key.constData(), isType ? made : made.attr(key.constData()));
        }
        return self.attr(name.c_str());
    }
};

void registerQtNamespace(py::module_ &module) {
    py::class_<QtNamespace>(module, "QtNamespace", py::dynamic_attr(),
                            "Qt's own enumerations: Qt.AlignCenter, Qt.OddEvenFill, "
                            "Qt.IntersectClip, Qt.AlignmentFlag, ...")
        .def("__getattr__", &QtNamespace::get, py::arg("name"),
             "The enumeration or enumeration member called name, made on first use.")
        .def(
            "__dir__",
            [](const py::object &) {
                py::list result;
                for (auto it = QtNamespace::names().begin(); it != QtNamespace::names().end(); ++it)
                    result.append(py::str(it.key().constData()));
                if (PyList_Sort(result.ptr()) != 0) throw py::error_already_set();
                return result;
            },
            "The names of every enumeration and member, sorted.");
    module.attr("Qt") = py::cast(QtNamespace());
}

} // namespace

void registerEnums(py::module_ &module) {
    registerQtNamespace(module);
    const std::vector<std::pair<const char *, const QMetaObject *>> classes = {
        {"QPainter", &QPainter::staticMetaObject},
        {"QObject", &QObject::staticMetaObject},
        {"QCoreApplication", &QCoreApplication::staticMetaObject},
        {"QGuiApplication", &QGuiApplication::staticMetaObject},
        {"QApplication", &QApplication::staticMetaObject},
        {"QTimer", &QTimer::staticMetaObject},
        {"QQuickView", &QQuickView::staticMetaObject},
        {"QQuickWindow", &QQuickWindow::staticMetaObject},
        {"QQmlEngine", &QQmlEngine::staticMetaObject},
        {"QQmlApplicationEngine", &QQmlApplicationEngine::staticMetaObject},
        {"QQmlContext", &QQmlContext::staticMetaObject},
        {"QQuickItem", &QQuickItem::staticMetaObject},
        {"QQuickPaintedItem", &QQuickPaintedItem::staticMetaObject},
        {"ListModel", &PyListModel::staticMetaObject},
    };
    for (const auto &[name, meta] : classes)
        addEnums(module, name, *meta);
}

} // namespace oxa
