// "types.Signal": one signal of one object; calling it emits it.
#include "bind/register.h"
#include "object/describe.h"
#include "object/signal.h"

namespace oxa {

namespace {

// A Signal holds its sender's wrapper, which may lead back to it (a Signal kept in an
// attribute of an instance of a Python subclass): the garbage collector sees the link.
Signal *signalOf(PyObject *self) {
    auto *instance = reinterpret_cast<py::detail::instance *>(self);
    if (!instance->simple_layout || !instance->simple_holder_constructed) return nullptr;
    return static_cast<Signal *>(instance->simple_value_holder[0]);
}

void collectSignals(PyHeapTypeObject *heapType) {
    PyTypeObject *type = &heapType->ht_type;
    type->tp_flags |= Py_TPFLAGS_HAVE_GC;
    type->tp_traverse = [](PyObject *self, visitproc visit, void *arg) {
        Py_VISIT(Py_TYPE(self));
        if (Signal *signal = signalOf(self)) Py_VISIT(signal->owner().ptr());
        return 0;
    };
    type->tp_clear = [](PyObject *self) {
        if (Signal *signal = signalOf(self)) signal->owner() = py::object();
        return 0;
    };
}

// What help() shows of a signal: its Python signature and its object.
const Signal &signalAt(py::handle self) {
    return py::cast<const Signal &>(self);
}

QMetaMethod methodOf(const Signal &signal, const QObject *sender) {
    return sender->metaObject()->method(signal.index());
}

py::object signalDoc(py::handle self) {
    const Signal &signal = signalAt(self);
    const QObject *sender = signal.peek();
    if (!sender) return py::str("A signal of a destroyed object.");
    return py::str("A signal of " + describeObject(sender) +
                   ". Calling it emits it; connect(callable) calls callable with its arguments "
                   "on every emission (as " + methodText(methodOf(signal, sender)) + ").");
}

py::object signalSignature(py::handle self) {
    const Signal &signal = signalAt(self);
    const QObject *sender = signal.peek();
    return sender ? methodSignature(methodOf(signal, sender)) : py::none();
}

py::object signalName(py::handle self) {
    const Signal &signal = signalAt(self);
    const QObject *sender = signal.peek();
    return py::str(sender ? methodOf(signal, sender).name().toStdString() : std::string("signal"));
}

} // namespace

void registerSignal(py::module_ &types) {
    py::class_<Signal> cls(types, "Signal", py::custom_type_setup(&collectSignals));
    cls.def("__call__", &Signal::call, "Emits the signal with the arguments.")
        .def("emit", &Signal::call, "Emits the signal with the arguments (the same as calling it).")
        .def("connect", &Signal::connect, py::arg("callable"),
             "Calls callable with the signal's arguments on every emission; from any thread.")
        .def("disconnect", &Signal::disconnect, py::arg("callable"),
             "Ends the sender's connections (of any signal) to callable; False if none.")
        .def("disconnect", &Signal::disconnectAll,
             "Ends every connection of the sender and returns how many were Python's.")
        // As a class attribute a Signal is itself (as a builtin method is), which makes pydoc
        // show it as a routine: with its signature.
        .def(
            "__get__", [](py::object self, py::handle, py::handle) { return self; }, py::arg("instance"),
            py::arg("owner") = py::none(), "The signal itself.");
    describeInstances(reinterpret_cast<PyTypeObject *>(cls.ptr()), &signalDoc, &signalSignature, &signalName);
}

} // namespace oxa
