// Signals: emitting them from Python and connecting them to Python callables.
//
// A connection is a Connection object whose "receive" slots take any signal of up to five
// parameters (index-based connect compares no types); the slot turns the raw arguments
// into Python values by the signal's parameter types and calls the callable, taking the
// interpreter lock on whichever thread emits. All Connections of one sender are children
// of one Connections object, itself a child of the sender, so they die with it.
#pragma once

#include "convert/holder.h"
#include "object/wrap.h"

#include <QMetaMethod>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>

class Connection : public QObject {
    Q_OBJECT
public:
    // Raises ValueError "Object not callable" or RuntimeError "No slot for signal: <name>".
    Connection(QObject *sender, const QMetaMethod &signal, pybind11::handle callable);
    ~Connection() override;
    PyObject *callable() const { return callable_.ptr(); }

public Q_SLOTS:
    void receive();
    void receive(void *&a1);
    void receive(void *&a1, void *&a2);
    void receive(void *&a1, void *&a2, void *&a3);
    void receive(void *&a1, void *&a2, void *&a3, void *&a4);
    void receive(void *&a1, void *&a2, void *&a3, void *&a4, void *&a5);

private:
    // Deliveries under way, counted from the moment Qt enters a receive slot. A Connection
    // deleted on one thread while another thread (the render thread) is delivering through
    // it, perhaps still waiting for the interpreter lock, waits for that delivery to end.
    struct Deliveries {
        std::atomic<int> count{0};
    };
    class Delivery;
    void invokeCallable(void **arguments, int count);
    void waitForOtherThreads();
    oxa::ObjectHolder callable_;
    QMetaMethod signal_;
    QMetaObject::Connection connection_;
    std::shared_ptr<Deliveries> deliveries_ = std::make_shared<Deliveries>();
};

class Connections : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

namespace oxa {

// "SignalConnection": what connect returns; its disconnect ends that one connection.
struct SignalConnection {
    QPointer<Connection> target;
    void disconnect();
};

// "Signal": one signal of one object.
class Signal {
public:
    Signal(py::object owner, QMetaMethod method) : owner_(std::move(owner)), method_(method) {}
    py::object call(const py::args &args, const py::kwargs &kwargs) const;
    SignalConnection connect(const py::object &callable) const;
    // Removes every connection of the sender (any signal) to this very callable.
    bool disconnect(const py::object &callable) const;
    // Removes every Python connection of the sender and returns how many there were.
    int disconnectAll() const;

private:
    QObject *sender() const { return owner_.cast<ObjectRef &>().get(); }
    py::object owner_; // the sender's wrapper
    QMetaMethod method_;
};

} // namespace oxa
