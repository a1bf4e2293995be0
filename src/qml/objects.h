// Python things that QML uses by name: context properties, initial properties, and results
// of calls from QML into Python.
//
// Data (numbers, strings, lists, dicts, numpy arrays, ...) arrives as JavaScript data, a Qt
// object wrapper as that object. Any other Python object is stood in for by a PyObjectMap: a
// QQmlPropertyMap whose keys are the object's public attributes. Its data attributes are
// values QML can bind to and write; its callables are JavaScript functions that call Python
// (arguments and result converted as above; a Python exception becomes a JavaScript
// exception). When Python assigns an attribute of the object, the map follows and bindings
// update.
#pragma once

#include <pybind11/pybind11.h>

#include <QPointer>
#include <QQmlEngine>
#include <QQmlPropertyMap>

namespace oxa {

namespace py = pybind11;

class PyObjectMap : public QQmlPropertyMap {
    Q_OBJECT
public:
    // Needs the interpreter lock. The map holds a strong reference to the target.
    PyObjectMap(py::handle target, QQmlEngine *engine, QObject *parent);
    ~PyObjectMap() override;

    py::object target() const { return target_; }
    quint64 id() const { return id_; }
    // Reads the attribute again after Python assigned or deleted it.
    void refresh(const QString &name);
    QQmlEngine *engine() const { return engine_; }

protected:
    QVariant updateValue(const QString &key, const QVariant &input) override;

private:
    QVariant valueFor(const QString &name, py::handle value);

    py::object target_;
    QPointer<QQmlEngine> engine_;
    quint64 id_;
    QString writing_; // the key QML is writing, not to be refreshed meanwhile
};

// The value QML gets for a Python value handed over by name. Objects that are not data get a
// PyObjectMap, which the owner keeps (a null owner: the JavaScript engine owns it and
// collects it). A Python-owned Qt object (a ListModel made in Python) is kept alive while
// the owner lives. Needs the interpreter lock.
QVariant toQmlValue(py::handle value, QQmlEngine *engine, QObject *owner);

// The Python value for a value that QML holds: fromJsVariant, with a PyObjectMap standing
// for its Python object.
py::object fromQmlValue(const QVariant &value);

// Called when the application's module loads: the wrapping rule gives back the Python
// object a PyObjectMap stands for.
void registerObjectMaps();

} // namespace oxa
