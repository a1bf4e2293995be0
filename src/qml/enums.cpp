// The Qt enumerations of the module's classes as Python enums, read from the classes' own
// meta-objects: QQuickView.ResizeMode.SizeRootObjectToView, also reachable as
// QQuickView.SizeRootObjectToView. They are ints (IntEnum, IntFlag for flags), so they are
// accepted wherever an int is, and equal the ints that reading such a property gives. QML
// types' enumerations likewise, by their import line: qml_enums("QtQuick 2.15", "Image").
#include "app/refs.h"
#include "convert/casters.h"
#include "items/image_item.h"
#include "qml/model.h"
#include "qml/register.h"
#include "runtime/boundary.h"

#include <QHash>
#include <QMetaEnum>
#include <QPainter>
#include <QPointer>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QThread>

#include <memory>
#include <stdexcept>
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

// Every enumeration of meta, and every member of each, as attributes of cls (a class or a
// QmlTypeEnums); a name it has already keeps what it has.
void addEnums(const py::object &cls, const std::string &owner, const QMetaObject &meta) {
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
        const py::object made = makeEnum(enumerator, owner);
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

// The enumerations of one QML type, as attributes: oxa_.qml_enums("QtQuick 2.15",
// "Image").PreserveAspectFit. They are read from the type's own meta-object (its C++ class and
// those it derives from), as QML finds them, so their values are the ones Qt uses.
struct QmlTypeEnums {
    std::string label; // "QtQuick 2.15 Image"
};

py::object enumsOf(const QMetaObject &meta, const std::string &type, const std::string &label) {
    py::object result = py::cast(QmlTypeEnums{label});
    addEnums(result, type, meta);
    return result;
}

// The meta-object of a QML type, found as QML finds it: a property of that type is declared in
// a document that imports the module, and the property's type names the class. A type written
// in QML (a composite type) has no class of its own: one is made, to read its meta-object, and
// kept in made until the caller is done with it. A private engine (a child of the
// application) does it, so that no document of the program's is touched. Sets errors instead
// when QML refuses the document.
const QMetaObject *metaObjectOf(const QString &import, const QString &type,
                                std::unique_ptr<QObject> &made, QString &errors) {
    static QPointer<QQmlEngine> engine;
    if (!engine) engine = new QQmlEngine(QCoreApplication::instance());
    QQmlComponent component(engine);
    component.setData(("import QtQml 2.0 as OxaQml_\nimport " + import +
                       "\nOxaQml_.QtObject { property " + type + " probe }\n")
                          .toUtf8(),
                      QUrl());
    const std::unique_ptr<QObject> probe(component.isReady() ? component.create() : nullptr);
    if (!probe) {
        QStringList descriptions;
        for (const QQmlError &error : component.errors())
            descriptions << error.description();
        errors = descriptions.join(QStringLiteral("; "));
        return nullptr;
    }
    const QMetaObject *meta = probe->metaObject();
    const QMetaObject *found =
        QMetaType::metaObjectForType(meta->property(meta->indexOfProperty("probe")).userType());
    if (found) return found;
    QQmlComponent maker(engine);
    maker.setData(("import " + import + "\n" + type + " {}\n").toUtf8(), QUrl());
    made.reset(maker.isReady() ? maker.create() : nullptr);
    return made ? made->metaObject() : nullptr;
}

py::object qmlEnums(const QString &import, const QString &type) {
    // Both become words of a QML document: nothing else than a module, a version and a name.
    static const QRegularExpression importForm(QStringLiteral(R"(^[A-Za-z_][\w.]* \d+(\.\d+)?$)"));
    static const QRegularExpression typeForm(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
    const QString simplified = import.simplified();
    if (!importForm.match(simplified).hasMatch()) {
        throw std::invalid_argument("qml_enums(): import must be a module and its version, as "
                                    "\"QtQuick 2.15\", not " + py::repr(py::cast(import)).cast<std::string>());
    }
    if (!typeForm.match(type).hasMatch()) {
        throw std::invalid_argument("qml_enums(): type must be the name of a QML type, as "
                                    "\"Image\", not " + py::repr(py::cast(type)).cast<std::string>());
    }
    // Kept for the process's life on purpose: a type's enumerations never change.
    static py::dict &cache = *new py::dict();
    const std::string label = (simplified + " " + type).toStdString();
    const py::str key(label);
    if (cache.contains(key)) return py::object(cache[key]);
    if (!QCoreApplication::instance())
        throw std::runtime_error("qml_enums() needs the application object: make one first");
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        throw std::runtime_error("qml_enums() is for the main thread");
    QString errors;
    std::unique_ptr<QObject> made;
    QtCall call{QtCall::NoObject{}};
    const QMetaObject *meta =
        call.run([&] { return metaObjectOf(simplified, type, made, errors); });
    if (!meta) {
        throw std::invalid_argument("qml_enums(): no QML object type " + label +
                                    (errors.isEmpty() ? "" : ": " + errors.toStdString()));
    }
    py::object result = enumsOf(*meta, type.toStdString(), label);
    if (made) QtCall{QtCall::NoObject{}}.run([&] { made.reset(); });
    cache[key] = result;
    return result;
}

void registerQmlTypeEnums(py::module_ &module) {
    py::class_<QmlTypeEnums>(module, "QmlTypeEnums", py::dynamic_attr(),
                             "The enumerations of a QML type, and each of their members, as "
                             "attributes: qml_enums(\"QtQuick 2.15\", \"Image\").PreserveAspectFit.")
        .def(
            "__repr__",
            [](const QmlTypeEnums &self) { return "<enumerations of " + self.label + ">"; },
            "<enumerations of QtQuick 2.15 Image>")
        .def(
            "__getattr__",
            [](const QmlTypeEnums &, const std::string &name) -> py::object {
                throw py::attribute_error(name); // what the type has is set on the object
            },
            py::arg("name"), "Raises AttributeError: the type has no enumeration or member of that name.");
    module.def("qml_enums", &qmlEnums, py::arg("import_"), py::arg("type"),
               "qml_enums(import_, type): the enumerations of a QML type, as its import line "
               "names it (\"QtQuick 2.15\", \"Image\"), with the values Qt uses: "
               ".PreserveAspectFit, .FillMode.PreserveAspectFit.");
    // The module's own item with enumerations: oxa_.ImageView.PreserveAspectFit.
    module.attr("ImageView") = enumsOf(ImageItem::staticMetaObject, "ImageView", "oxa 1.0 ImageView");
}

} // namespace

void registerEnums(py::module_ &module) {
    registerQtNamespace(module);
    registerQmlTypeEnums(module);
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
        addEnums(module.attr(name), name, *meta);
}

} // namespace oxa
