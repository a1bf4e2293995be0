// The Qt enumerations of the module's classes as Python enums, read from the classes' own
// meta-objects: QQuickView.ResizeMode.SizeRootObjectToView, also reachable as
// QQuickView.SizeRootObjectToView. They are ints (IntEnum, IntFlag for flags), so they are
// accepted wherever an int is, and equal the ints that reading such a property gives.
#include "app/refs.h"
#include "qml/model.h"
#include "qml/register.h"

#include <QMetaEnum>
#include <QPainter>

#include <utility>
#include <vector>

namespace oxa {

namespace {

void addEnums(py::module_ &module, const char *className, const QMetaObject &meta) {
    const py::object cls = module.attr(className);
    const py::module_ enumModule = py::module_::import("enum");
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
        py::list members;
        for (int k = 0; k < enumerator.keyCount(); ++k)
            members.append(py::make_tuple(py::str(enumerator.key(k)), enumerator.value(k)));
        const py::object made = enumModule.attr(enumerator.isFlag() ? "IntFlag" : "IntEnum")(
            name, members, py::arg("module") = "oxa_",
            py::arg("qualname") = std::string(className) + "." + enumerator.enumName());
        py::setattr(cls, name, made);
        if (aliased && !py::hasattr(cls, enumerator.name())) {
            py::setattr(cls, enumerator.name(), made);
        }
        for (int k = 0; k < enumerator.keyCount(); ++k) {
            const py::str key(enumerator.key(k));
            if (!py::hasattr(cls, key)) py::setattr(cls, key, made.attr(key));
        }
    }
}

} // namespace

void registerEnums(py::module_ &module) {
    // Qt's namespace of enumerations (alignment, fill rules, clip operations, ...).
    py::dict body;
    body["__module__"] = "oxa_";
    body["__doc__"] =
        "Qt's own enumerations: Qt.AlignCenter, Qt.OddEvenFill, Qt.IntersectClip, ...";
    module.attr("Qt") = py::reinterpret_borrow<py::object>(
        reinterpret_cast<PyObject *>(&PyType_Type))("Qt", py::tuple(), body);
    const std::vector<std::pair<const char *, const QMetaObject *>> classes = {
        {"Qt", qt_getQtMetaObject()},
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
