// Calls from QML into the methods of the Python objects it is shown.
#pragma once

#include <QJSValue>
#include <QQmlEngine>
#include <QString>

namespace oxa {

// A JavaScript function that calls an attribute of the Python object that the stand-in of
// that id stands for (`attribute`: the attribute's property index in the stand-in):
// arguments and result converted as for QML's values (at most 8 arguments; a JavaScript
// function is refused), a Python exception thrown as a JavaScript exception.
QJSValue pythonFunction(QQmlEngine *engine, quint64 standIn, int attribute);

} // namespace oxa
