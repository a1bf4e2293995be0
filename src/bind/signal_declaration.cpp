// "Signal": a signal of a class for QML, declared in its body with its parameters' types and
// names: Signal(ok=bool), Signal(str, int). Read on an instance it is the instance's
// types.Signal: emitted by calling it (or its emit), connected like any other, and received by
// QML's handlers (onFinished: console.log(ok)) and Connections.
#include "bind/register.h"
#include "object/signal.h"
#include "types/declarations.h"
#include "types/instance.h"

#include <string>
#include <vector>

namespace oxa {

namespace {

// A types.Signal of an instance's declared signal emits it with its declared parameter types
// (lists, dicts, dates, times and objects of Python classes too), in the object's thread.
bool emitDeclared(const ObjectRef &ref, int index, const py::args &args, const py::kwargs &kwargs) {
    // The object is looked up from whatever thread emits. A ref with no InstanceCore gives false,
    // so the emission is not handled here.
    InstanceCore *core = InstanceCore::of(ref.getFromAnyThread());
    if (!core) return false;
    const TypeRecord &record = core->record();
    // Method indices are absolute in the meta-object; subtracting the class's offset gives the
    // position in record.methods. For example, offset 30 and index 32 give entry 2.
    const int flat = index - record.methodOffset();
    // An index outside this class's own methods, or one that names a slot rather than a signal, is
    // left unhandled (false).
    if (flat < 0 || flat >= int(record.methods.size()) ||
        record.methods[size_t(flat)].kind != MethodEntry::Signal)
        return false;
    const MethodEntry &signal = record.methods[size_t(flat)];
    // With no keywords the positional tuple is handed on as it came.
    if (!kwargs || kwargs.empty()) {
        core->emitSignal(ref, flat, args);
        return true;
    }
    // Arguments by the parameters' names, as declared.
    const size_t count = signal.parameters.size();
    // The message counts every argument given. For example, three positional arguments and one
    // keyword for a two-parameter signal read "takes 2 arguments (4 given)".
    if (args.size() > count)
        throw py::type_error(record.pythonName + "." + signal.name.toStdString() + " takes " +
                             std::to_string(count) + " arguments (" +
                             std::to_string(args.size() + kwargs.size()) + " given)");
    // Filled by position first; each later parameter is then taken from kwargs by its declared
    // name.
    std::vector<py::object> values(count);
    for (size_t i = 0; i < args.size(); ++i)
        values[i] = py::reinterpret_borrow<py::object>(args[i]);
    size_t used = 0;
    // Parameters already filled by position are not looked up in kwargs; used counts the keywords
    // consumed.
    for (size_t i = args.size(); i < count; ++i) {
        const py::str name(signal.parameterNames[i].toStdString());
        if (!kwargs.contains(name))
            throw py::type_error(record.pythonName + "." + signal.name.toStdString() +
                                 " is missing the argument '" + std::string(name) + "'");
        values[i] = kwargs[name];
        ++used;
    }
    // A keyword left unconsumed is unknown or repeats a positional one. For example, with
    // Signal(ok=bool), s(True, ok=False) fills ok by position, uses 0 keywords, and kwargs holds
    // 1.
    if (used != kwargs.size())
        throw py::type_error(record.pythonName + "." + signal.name.toStdString() +
                             " got an unexpected keyword argument, or one given twice");
    // Rebuilt as one tuple in declared order, so emitSignal sees the same shape as a purely
    // positional call.
    py::tuple all(count);
    for (size_t i = 0; i < count; ++i)
        all[i] = values[i];
    core->emitSignal(ref, flat, py::args(all));
    return true;
}

// The parameters of a declared signal, found by its meta-object (the class level that
// declares it).
const void *parametersOf(const QMetaMethod &signal) {
    // Searches every record for the exact meta-object that declares the method, so a subclass's
    // record does not answer for a signal its base declares.
    for (const TypeRecord *record : allRecords()) {
        if (record->meta != signal.enclosingMetaObject()) continue;
        const int flat = signal.methodIndex() - record->methodOffset();
        // A matching record whose range excludes the index ends the search with null; no other
        // record is tried.
        if (flat < 0 || flat >= int(record->methods.size())) return nullptr;
        const MethodEntry &entry = record->methods[size_t(flat)];
        // The vector's address leaves as void*, and argumentOf casts it back; a non-signal entry
        // gives null.
        return entry.kind == MethodEntry::Signal ? &entry.parameters : nullptr;
    }
    return nullptr;
}

py::object argumentOf(const void *parameters, int i, const void *value) {
    // parameters must be a pointer parametersOf returned, and i must index that vector.
    const auto &types = *static_cast<const std::vector<DeclaredType> *>(parameters);
    return declaredToPython(types[size_t(i)], value);
}

} // namespace

void registerSignalDeclaration(py::module_ &module) {
    setDeclaredEmission(&emitDeclared);
    setDeclaredArguments(&parametersOf, &argumentOf);
    py::class_<SignalDeclaration>(module, "Signal")
        .def(py::init([](const py::args &types, const py::kwargs &named) {
                 SignalDeclaration declaration;
                 // Positional types are named arg0, arg1, and so on; keyword types follow them in
                 // kwargs order. For example, Signal(int, ok=bool) has parameters arg0:int, then
                 // ok:bool.
                 for (size_t i = 0; i < types.size(); ++i) {
                     declaration.types.push_back(py::reinterpret_borrow<py::object>(types[i]));
                     declaration.names.push_back("arg" + std::to_string(i));
                 }
                 for (const auto &[name, type] : named) {
                     declaration.types.push_back(py::reinterpret_borrow<py::object>(type));
                     declaration.names.push_back(py::str(name));
                 }
                 return declaration;
             }),
             "Signal(*types, **named_types): a signal whose parameters have these types (named "
             "arg0, arg1, ... for those given by position, and by their keywords otherwise).")
        .def(
            "__set_name__", [](SignalDeclaration &self, py::handle, const std::string &name) { self.name = name; },
            py::arg("owner"), py::arg("name"), "Python tells the signal its class and name.")
        .def(
            "__get__",
            [](py::object self, py::handle instance, py::handle) -> py::object {
                // Read on the class, where instance is None, the declaration itself is returned.
                if (instance.is_none()) return self;
                const ObjectRef *ref = nullptr;
                InstanceCore &core = instanceOf(instance, ref, true); // workers' emissions are posted
                // A negative result means this declaration is not among the signals of the
                // instance's class, for example one taken from another class.
                const int index = core.record().signalOf(self);
                if (index < 0)
                    throw py::attribute_error("signal '" + self.cast<const SignalDeclaration &>().name +
                                              "' is not one of " + core.record().pythonName + "'s");
                // The Signal gets the absolute method index, offset plus position: the reverse of
                // the subtraction in emitDeclared.
                return py::cast(Signal(py::reinterpret_borrow<py::object>(instance),
                                       core.record().methodOffset() + index));
            },
            py::arg("instance"), py::arg("owner") = py::none(),
            "The instance's signal (a types.Signal to emit and connect); the declaration itself on "
            "the class.")
        .def(
            "__repr__",
            [](const SignalDeclaration &self) {
            std::string text = "oxa_.Signal(";
            for (size_t i = 0; i < self.types.size(); ++i) {
                if (i) text += ", ";
                text += self.names[i] + "=" + std::string(py::repr(self.types[i]));
            }
            // The name given by __set_name__ follows the parenthesis, for example
            // "oxa_.Signal(arg0=<class 'int'>, ok=<class 'bool'>) finished"; an unnamed
            // declaration shows none.
            return text + ")" + (self.name.empty() ? "" : " " + self.name);
        },
            "The declaration with its parameters' names and types, and the signal's name.");
}

} // namespace oxa
