// The module's entry point: the interpreter and numpy checks, then every subsystem's
// registration in its fixed order. Nothing else lives here.
#include "app/resources.h"
#include "asyncio/loop.h"
#include "bind/register.h"
#include "bind/signatures.h"
#include "convert/holder.h"
#include "convert/numpy.h"
#include "convert/register.h"
#include "items/canvas_item.h"
#include "items/image_item.h"
#include "object/method.h"
#include "object/register.h"
#include "object/wrap.h"
#include "qml/register.h"
#include "reload/watch.h"

#include <cstdio>

namespace {

namespace py = pybind11;

PyModuleDef moduleDefinition = {
    PyModuleDef_HEAD_INIT, "oxa_", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr};

bool checkPythonVersion() {
    int major = 0;
    int minor = 0;
    if (std::sscanf(Py_GetVersion(), "%i.%i", &major, &minor) != 2) {
        PyErr_SetString(PyExc_ImportError, "Can't parse Python version.");
        return false;
    }
    if (major != PY_MAJOR_VERSION || minor != PY_MINOR_VERSION) {
        PyErr_Format(PyExc_ImportError,
                     "Python version mismatch: module was compiled for version %i.%i, while the "
                     "interpreter is "
                     "running version %i.%i.",
                     PY_MAJOR_VERSION, PY_MINOR_VERSION, major, minor);
        return false;
    }
    return true;
}

// Every class, function and QML type of the module, in their fixed order.
void registerAll(py::module_ &module) {
    using namespace oxa;
    // Values: "Variant", the carriers of Python objects, every value type (its converters
    // and its typed constructor).
    registerVariant(module);
    registerHolderTypes();
    registerValueTypes(module);

    // Qt objects: the submodule "types" first.
    registerObjectCrossing();
    py::module_ types = typesSubmodule(module);
    registerMethodClass(types);
    registerSignal(types);
    registerSignalConnection(types);
    registerQMetaObject(module);
    registerQObject(module);
    registerQCoreApplication(module);
    registerQGuiApplication(module);
    registerQApplication(module);
    registerQTimer(module);
    registerQSocketNotifier(module);
    registerQFileSystemWatcher(module);
    registerQLibraryInfo(module);

    // QML hosting.
    registerQQuickStyle(module);
    registerQIcon(module);
    registerQQuickView(module);
    registerAsyncio(module);
    registerQQmlEngine(module);
    registerQQuickItem(module);
    registerQQuickPaintedItem(module);

    // Painting.
    registerPenStyle(module);
    registerBrushStyle(module);
    registerQBrush(module);
    registerQPen(module);
    registerQPainter(module);
    registerQPainterPath(module);

    // QML types.
    registerImageView();
    registerCanvasView();

    // Image files and resources; whole QML applications.
    registerImageFiles(module);
    registerResources(module);
    registerQQmlError(module);
    registerJavaScriptError(module);
    registerJs(module);
    registerQQmlContext(module);
    registerQQuickWindow(module);
    registerQQmlApplicationEngine(module);
    registerListModel(module);
    registerTableModel(module);
    registerMessageHandler(module);
    registerObjectMaps();
    registerEnums(module);
    registerQQmlComponent(module);
    registerReload(module);

    // Classes for QML written in Python.
    registerObject(module);
    registerItem(module);
    registerPaintedItem(module);
    registerProperty(module);
    registerSignalDeclaration(module);
    registerSlot(module);
    registerQQmlProperty(module);
    registerQmlTypeFunctions(module);
    tidySignatures(module); // once every class has its Python name

    // Objects that Python created are deleted while the interpreter is still whole (views
    // before the application), not whenever the module's globals happen to go.
    py::module_::import("atexit").attr("register")(py::cpp_function(&deleteOwnedObjects));
}

// The text of a failed registration step, for the ImportError that replaces it.
std::string failureText() {
    try {
        throw;
    } catch (py::error_already_set &e) {
        return py::str(e.value());
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "Unknown error while loading oxa_";
    }
}

} // namespace

extern "C" PYBIND11_EXPORT PyObject *PyInit_oxa_() {
    if (!checkPythonVersion()) return nullptr;
    PyObject *created = PyModule_Create2(&moduleDefinition, 1013);
    if (!created) return nullptr;
    auto module = py::reinterpret_steal<py::module_>(created);
    try {
        module.attr("__doc__") = "Qt QML bindings";
        if (!oxa::importNumpy()) return nullptr;
        registerAll(module);
    } catch (...) {
        const std::string text = failureText();
        PyErr_SetString(PyExc_ImportError, text.c_str());
        return nullptr;
    }
    return module.release().ptr();
}
