#include "bind/signatures.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <string>

namespace oxa {

namespace {

// The Python name of every class bound to a C++ type, by the C++ name as the binding library
// writes it when the class was not registered yet ("oxa::ConnectionHandle").
QHash<QString, QString> pythonNames() {
    QHash<QString, QString> names;
    for (const auto &[cppType, info] : py::detail::get_internals().registered_types_cpp) {
        std::string cppName = cppType.name();
        py::detail::clean_type_id(cppName);
        names.insert(QString::fromStdString(cppName), QString::fromUtf8(info->type->tp_name));
    }
    return names;
}

// `owner`: the class of a method ("oxa_.QObject"), whose self the binding library may not have
// named; empty for a function.
QString tidyLine(QString line, const QHash<QString, QString> &names, const QString &owner) {
    static const QRegularExpression cppName(QStringLiteral("\\b[A-Za-z_]\\w*(::[A-Za-z_]\\w*)+"));
    static const QRegularExpression self(QStringLiteral("\\(self: (handle|object)\\b"));
    static const QRegularExpression anything(QStringLiteral("(: |-> )(handle|object)\\b"));
    static const QRegularExpression function(QStringLiteral("\\bcpp_function\\b"));
    QRegularExpressionMatch match;
    while ((match = cppName.match(line)).hasMatch()) {
        const QString found = match.captured(0);
        line.replace(match.capturedStart(0), match.capturedLength(0),
                     names.value(found, found.mid(found.lastIndexOf(QStringLiteral("::")) + 2)));
    }
    if (!owner.isEmpty()) line.replace(self, QStringLiteral("(self: ") + owner);
    return line.replace(anything, QStringLiteral("\\1Any")).replace(function, QStringLiteral("Callable"));
}

// The docstring of a function the binding library made, with its signature lines tidied.
void tidy(py::handle function, const QHash<QString, QString> &names, const QString &owner) {
    if (PyInstanceMethod_Check(function.ptr())) function = PyInstanceMethod_GET_FUNCTION(function.ptr());
    if (!PyCFunction_Check(function.ptr())) return;
    PyObject *self = PyCFunction_GET_SELF(function.ptr());
    if (!self || !PyCapsule_CheckExact(self) ||
        !py::detail::is_function_record_capsule(py::reinterpret_borrow<py::capsule>(self)))
        return;
    PyMethodDef *definition = reinterpret_cast<PyCFunctionObject *>(function.ptr())->m_ml;
    if (!definition->ml_doc) return;
    const QString name = QString::fromUtf8(definition->ml_name);
    QStringList lines = QString::fromUtf8(definition->ml_doc).split(QLatin1Char('\n'));
    const QRegularExpression signature(QStringLiteral("^(\\d+\\. )?") + QRegularExpression::escape(name) +
                                       QStringLiteral("\\("));
    bool changed = false;
    for (QString &line : lines) {
        if (!signature.match(line).hasMatch()) continue;
        const QString tidied = tidyLine(line, names, owner);
        changed = changed || tidied != line;
        line = tidied;
    }
    if (!changed) return;
    // The binding library made the text with strdup and frees it with free.
    char *old = const_cast<char *>(definition->ml_doc);
    definition->ml_doc = strdup(lines.join(QLatin1Char('\n')).toUtf8().constData());
    std::free(old);
}

void tidyScope(py::handle scope, const QHash<QString, QString> &names) {
    for (const auto &[key, value] : py::reinterpret_borrow<py::dict>(PyModule_GetDict(scope.ptr()))) {
        if (PyType_Check(value.ptr())) {
            const QString owner = QString::fromUtf8(reinterpret_cast<PyTypeObject *>(value.ptr())->tp_name);
            for (const auto &[member, function] : py::reinterpret_borrow<py::dict>(
                     reinterpret_cast<PyTypeObject *>(value.ptr())->tp_dict)) {
                if (PyObject_TypeCheck(function.ptr(), &PyProperty_Type)) {
                    // A property made without a doc of its own has a copy of its getter's.
                    const py::object getter = function.attr("fget");
                    const py::object copied = getter.is_none() ? py::object() : getter.attr("__doc__");
                    tidy(getter, names, owner);
                    tidy(function.attr("fset"), names, owner);
                    if (copied && !copied.is_none() && copied.equal(function.attr("__doc__")))
                        function.attr("__doc__") = getter.attr("__doc__");
                } else if (PyObject_TypeCheck(function.ptr(), &PyStaticMethod_Type) ||
                           PyObject_TypeCheck(function.ptr(), &PyClassMethod_Type)) {
                    tidy(function.attr("__func__"), names, owner);
                } else {
                    tidy(function, names, owner);
                }
            }
        } else {
            tidy(value, names, QString());
        }
    }
}

} // namespace

void tidySignatures(py::module_ &module) {
    const QHash<QString, QString> names = pythonNames();
    tidyScope(module, names);
    tidyScope(module.attr("types"), names);
}

} // namespace oxa
