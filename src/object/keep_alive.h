// Keeping Python objects alive for as long as Qt uses them.
//
// A Qt object that Python created belongs to its wrapper and goes when the wrapper goes. Handed
// to QML as a value (a property write, an argument, a method's result, oxa_.js()), QML holds a
// plain pointer to it, which Python cannot see: so the object that received the value keeps the
// wrapper alive, for as long as it lives or until the same property is written again.
#pragma once

#include <pybind11/pybind11.h>

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>

namespace oxa {

namespace py = pybind11;

// Keeps a Python object alive for as long as the Qt object lives. Needs the interpreter lock.
void keepAlive(QObject *owner, py::handle object);

// Keeps the wrappers of the Python-owned Qt objects that `value` holds (itself, or inside lists
// and maps), and the JavaScript value `js` if given, alive while `holder` lives. A non-empty
// slot names what holds the value (a property): what the slot kept before is let go. An empty
// slot adds to what the holder keeps (arguments, results). Needs the interpreter lock; on the
// holder's thread.
void keepHandedObjects(QObject *holder, const QString &slot, const QVariant &value,
                       const QJSValue &js = QJSValue());

// False when keepHandedObjects(holder, slot, value) would do nothing, whatever the slot: the
// value holds no Qt object and the holder keeps nothing yet (so that a caller can skip making
// the slot's name). On the holder's thread.
bool mayKeepHandedObjects(QObject *holder, const QVariant &value);

// The wrappers of the Python-owned Qt objects that the value holds, as a tuple (None when it
// holds none). Needs the interpreter lock.
py::object ownersIn(const QVariant &value);

// Whether the value may hold Qt objects (for keepHandedObjects); false for every scalar.
inline bool mayHoldObjects(const QVariant &value) {
    const int type = value.userType();
    if (type < QMetaType::User)
        return type == QMetaType::QObjectStar || type == QMetaType::QVariantList ||
               type == QMetaType::QVariantMap;
    return QMetaType::typeFlags(type) & QMetaType::PointerToQObject;
}

} // namespace oxa
