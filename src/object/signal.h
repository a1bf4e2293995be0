// Signals: emitting them from Python and connecting them to Python callables.
//
// Each sender that has Python connections gets one Connections child, living in the
// sender's thread, which is the Qt receiver of all of them: Qt calls its qt_metacall with a
// method index that names the connection, and the arguments are read from the void** array
// as the signal's parameter types say. The receiver lives as long as its sender, so an
// emission under way on another thread (the render thread) never calls a receiver that is
// gone. Each connection is a Connection child of it, holding the callable; deleting it ends
// the connection, and a delivery that had already started on another thread then skips
// the callable, unless it was already running.
#pragma once

#include "convert/holder.h"
#include "object/wrap.h"

#include <QMetaMethod>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace oxa {

// What a delivery needs of one connection. Shared by the Connection and the deliveries
// under way, so that a delivery on another thread outlives a disconnection safely.
struct Receiver {
    Receiver(pybind11::handle callable, const QMetaMethod &signal);
    ObjectHolder callable;
    QMetaMethod signal;
    int count;                         // the signal's parameters (at most 5)
    int types[5] = {};                 // and their types
    std::atomic<bool> connected{true}; // read by deliveries with the interpreter lock held
};

// The connections of one sender, by the number Qt hands back as the method index.
class ReceiverTable {
public:
    int add(std::shared_ptr<Receiver> receiver);
    void remove(int id);
    std::shared_ptr<Receiver> find(int id);

private:
    std::mutex mutex_;
    std::unordered_map<int, std::shared_ptr<Receiver>> receivers_;
    int next_ = 0;
};

} // namespace oxa

class Connections : public QObject {
    Q_OBJECT
public:
    // A new receiver for the sender's connections: a child of the sender, in its thread.
    static Connections *create(QObject *sender);
    const std::shared_ptr<oxa::ReceiverTable> &table() const { return table_; }

protected:
    Connections() = default;

private:
    std::shared_ptr<oxa::ReceiverTable> table_ = std::make_shared<oxa::ReceiverTable>();
};

class Connection : public QObject {
    Q_OBJECT
public:
    // Connects the callable to the signal through the sender's receiver. Raises ValueError
    // "Object not callable" or RuntimeError "No slot for signal: <name>".
    Connection(QObject *sender, Connections *receiver, const QMetaMethod &signal,
               pybind11::handle callable);
    ~Connection() override;
    PyObject *callable() const { return receiver_->callable.ptr(); }

private:
    std::shared_ptr<oxa::ReceiverTable> table_;
    std::shared_ptr<oxa::Receiver> receiver_;
    int id_ = -1;
    QMetaObject::Connection connection_;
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
    // Connecting and disconnecting work from any thread.
    SignalConnection connect(const py::object &callable) const;
    // Removes every connection of the sender (any signal) to this very callable.
    bool disconnect(const py::object &callable) const;
    // Removes every connection of the sender, also those made by QML or C++, and returns how
    // many Python connections there were.
    int disconnectAll() const;

private:
    QObject *sender() const { return owner_.cast<ObjectRef &>().getFromAnyThread(); }
    py::object owner_; // the sender's wrapper
    QMetaMethod method_;
};

} // namespace oxa
