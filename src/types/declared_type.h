// The types that properties, signal parameters and method results of classes written in
// Python declare, and how their values cross. A declaration names a Python type (str, int,
// float, bool, list, dict, object, the datetime types), one of the module's value types (its
// constructor, oxa_.QColor, or its Qt or QML name, "QColor" or "color"), a Qt object class
// (oxa_.QQuickItem, or another class written in Python) or a list of objects of such a class
// (list[PieSlice]).
//
// Value types go by the one list of value types (typed conversion there and back); lists,
// dicts and `object` go as JavaScript data, so that QML sees arrays and objects; dates and
// times, which the typed conversion does not take, are converted here.
#pragma once

#include <pybind11/pybind11.h>

#include <QByteArray>
#include <QVariant>

#include <string>

namespace oxa {

namespace py = pybind11;

class TypeRecord;

struct DeclaredType {
    enum Kind {
        Value,  // a value type of the list (int, str, QColor, ...)
        Data,   // list (QVariantList) or dict (QVariantMap): JavaScript data
        Var,    // object (QVariant): JavaScript data, or a carried object
        Date,   // datetime.date (QDate)
        Time,   // datetime.time (QTime)
        Object, // a pointer to a Qt object of a class (QObject*, QQuickItem*, Person*)
        List,   // a list of such objects (QQmlListProperty<Person>); properties only
    };
    Kind kind = Var;
    int metaType = QMetaType::QVariant;
    QByteArray typeName = "QVariant";   // as the meta-object names it
    std::string pythonName = "object";  // as Python, the stub and messages name it
    // Object and List: the class instances must be of (a wrapper class, or a class written in
    // Python, whose record is then given).
    py::object elementClass;
    const TypeRecord *record = nullptr;
    int elementType = 0; // List: the pointer meta-type of the elements
};

// The type a declaration names; TypeError "<what>: ..." for anything else.
DeclaredType declaredType(py::handle spec, const std::string &what);

// A Python value as a value of the type (not for List): TypeError or ValueError when it is
// none. Needs the interpreter lock.
QVariant declaredToQt(const DeclaredType &type, py::handle value);
// A value of the type, at an address as Qt hands it over (a QVariant for QVariant), as Python.
py::object declaredToPython(const DeclaredType &type, const void *value);
inline py::object declaredToPython(const DeclaredType &type, const QVariant &value) {
    if (type.kind == DeclaredType::Var) return declaredToPython(type, &value);
    return declaredToPython(type, value.constData());
}

// Copies a stored value into the place Qt gave for a value of the type (the result of a read
// or a call): a QVariant for QVariant, else a value of that type, converted if it is another.
void copyToPlace(int type, const QVariant &value, void *place);

// The empty value of the type: what a property holds before it is set.
QVariant emptyValue(const DeclaredType &type);

// Two values of the type are the same value (a pointer by address).
bool sameValue(const DeclaredType &type, const QVariant &a, const QVariant &b);

} // namespace oxa
