// Python things that QML uses by name: context properties, initial properties, and results
// of calls from QML into Python.
//
// Data (numbers, strings, lists, dicts, numpy arrays, ...) arrives as JavaScript data, a Qt
// object wrapper as that object. Any other Python object is stood in for by a PyObjectMap: a
// QObject whose properties are the object's public attributes, each read from Python when QML
// first asks for it (so the stand-ins of nested objects are made on first read, and cycles
// cost nothing). Its data attributes are values QML can bind to and write; its callables are
// JavaScript functions that call Python (arguments and result converted as above; a Python
// exception becomes a JavaScript exception). When Python assigns an attribute of the object,
// the stand-in follows and bindings update.
//
// An engine has at most one stand-in per Python object, found again through a memo. QML holds
// stand-ins as JavaScript values (a context property, a nested attribute, a method's result),
// and its garbage collector deletes one when none is left, releasing the Python object.
//
// The stand-in's dynamic properties come from QQmlOpenMetaObject, one of Qt's private classes:
// Qt has no public way to read a property's value when it is first asked for.
#pragma once

#include <pybind11/pybind11.h>

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <vector>

namespace oxa {

namespace py = pybind11;

class PyObjectMap : public QObject {
    Q_OBJECT
public:
    // The stand-in of the object in the engine: the one there is, or a new one owned by the
    // JavaScript engine (hand it to QML as a JavaScript value, jsValue(), at once). Needs the
    // interpreter lock.
    static PyObjectMap *of(py::handle target, QQmlEngine *engine);
    ~PyObjectMap() override;

    // The stand-in of that id (the trampoline's functions name it so), or nullptr.
    static PyObjectMap *withId(quint64 id);

    py::object target() const { return target_; }
    // The name of the attribute of that property index as a Python str (made once), for the
    // calls from QML; null for no such property. Needs the interpreter lock.
    py::handle attributeName(int index);
    quint64 id() const { return id_; }
    QQmlEngine *engine() const { return engine_; }
    // The stand-in as a JavaScript value, which keeps it alive while it is held.
    QJSValue jsValue();

    // Python assigned or deleted the attribute (its name, a str): the property shows the new
    // value, when QML has read it. Needs the interpreter lock; runs QML without it.
    void refresh(py::handle name);

private:
    class Meta;
    friend class Meta;
    struct Value {
        QByteArray name;
        QVariant value;
        QPointer<QObject> object; // for a Qt object value: null once it is gone
        py::object key;           // the name as a str, once a call or an assignment needed it
        enum State { Unread, Read, Failed } state = Unread;
    };
    PyObjectMap(py::handle target, QQmlEngine *engine);
    // The property of an attribute (its index among the stand-in's own), made for a new name
    // when create; -1 for a name QML does not see.
    int property(const QByteArray &name, bool create);
    // The same for a name given as a str (made when new), found again at once when the name is
    // interned (attribute names in code are).
    int property(py::handle name);
    // What QML reads, and what it assigns.
    QVariant value(int index);
    void assign(int index, const QVariant &input);
    bool current(int index, QVariant &result);
    QVariant valueFor(const QByteArray &name, py::handle value);
    void store(int index, const QVariant &value, bool read);
    void notify(int index);

    Meta *meta_;
    py::object target_;
    QPointer<QQmlEngine> engine_;
    QObject *memoEngine_; // the engine as the memo's key: compared, never used (it may be
                          // in the middle of its destruction when the stand-in goes)
    quint64 id_;
    QHash<QByteArray, int> properties_; // by attribute name
    QHash<PyObject *, int> interned_;   // by interned str (held: in values_, or hidden_)
    std::vector<py::object> hidden_;    // interned names that are no property (private ones)
    std::vector<Value> values_;         // by property
    QByteArray writing_; // the attribute QML is writing, not to be refreshed meanwhile
    bool handedObjects_ = false; // whether a value ever held Qt objects to keep
};

// The value QML gets for a Python value handed over by name. A Python-owned Qt object (a
// ListModel made in Python), also inside data, is kept alive by the holder, in the slot (see
// keepHandedObjects); so is a stand-in when the slot is named (a context property), else it
// is given as a JavaScript value, which JavaScript holds from then on (a method's result).
// Needs the interpreter lock.
QVariant toQmlValue(py::handle value, QQmlEngine *engine, QObject *holder, const QString &slot);

// The values QML gets for initial properties (a dict of names and Python values), kept by the
// engine's root context.
QVariantMap initialValues(const py::dict &values, QQmlEngine *engine);

// The Python value for a value that QML holds: fromJsVariant, with a PyObjectMap standing
// for its Python object.
py::object fromQmlValue(const QVariant &value);

// Called when the application's module loads: the wrapping rule gives back the Python
// object a PyObjectMap stands for, and Python's assignments reach the stand-ins.
void registerObjectMaps();

} // namespace oxa
