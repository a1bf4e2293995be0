// Signals: emitting them from Python and connecting them to Python callables.
//
// Each sender that has Python connections gets one receiver, a SenderReceiver living in the
// sender's thread and deleted with the sender, which Qt calls for every connected signal:
// its qt_metacall gets a method index that names the signal (one per signal, so the index
// stays far below the 16 bits that Qt 5 keeps of it, and a delivery always reads its
// arguments as the signal's own parameter types), and reads the arguments from the void**
// array. Each signal has one Qt connection to the receiver, made with the first Python
// callable connected to it; its callables are a list, called in the order they were
// connected. ConnectionList are found through a table of their own, not among the sender's
// children, so that connecting from another thread never touches the sender's child list.
// A delivery that had already started on another thread when a callable was disconnected
// skips it, unless it was already running it.
#pragma once

#include "convert/holder.h"
#include "object/wrap.h"

#include <QMetaMethod>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace oxa {

// The parameters of a signal that a class written in Python declares (null for any other),
// and the conversion of its i-th argument to Python by its declared type (lists, dicts,
// dates, times, objects of Python classes), which its meta-type alone does not tell.
using DeclaredParameters = const void *(*)(const QMetaMethod &signal);
using DeclaredArgument = py::object (*)(const void *parameters, int i, const void *value);
void setDeclaredArguments(DeclaredParameters parameters, DeclaredArgument argument);
const void *declaredParameters(const QMetaMethod &signal);

// One Python connection. Shared by the signal's list and the deliveries under way, so that a
// delivery on another thread outlives a disconnection safely.
struct Connection {
    explicit Connection(py::handle callable) : callable(callable) {}
    ObjectHolder callable;
    std::atomic<bool> connected{true}; // read by deliveries with the interpreter lock held
};
using ConnectionList = std::vector<std::shared_ptr<Connection>>;

// The Python connections of one sender, by signal (its method index). Used from any thread.
class SenderConnections {
public:
    // What a delivery of the signal reads, made anew on every change and never changed in
    // place, so that a delivery takes one reference and no copy.
    struct Delivery {
        int count = 0; // the signal's parameters (at most 5), their types and conversions
        int types[5] = {};
        py::object (*toPython[5])(const void *) = {}; // null: by fromValue (object pointers)
        const void *declared = nullptr; // a declared signal's parameters (declaredParameters())
        std::string description; // "signal 'greeted(who: str)' of QQuickText 'root'", for notes
        ConnectionList receivers;
    };
    struct Entry {
        QMetaObject::Connection connection;
        std::shared_ptr<const Delivery> delivery;
    };

    // The signal's delivery as it is now; null when nothing is connected to it.
    std::shared_ptr<const Delivery> find(int signal);
    // Adds a receiver of the signal (index `signal`); connect() makes the Qt connection when
    // the signal has none yet.
    template <typename Connect>
    std::shared_ptr<Connection> add(const QObject *sender, int signal, const QMetaMethod &method,
                                  py::handle callable, Connect connect) {
        auto receiver = std::make_shared<Connection>(callable);
        const std::lock_guard<std::mutex> lock(mutex_);
        auto found = locate(signal);
        if (found == entries_.end()) {
            auto delivery = std::make_shared<Delivery>(deliveryOf(sender, method));
            delivery->receivers.push_back(receiver);
            Entry entry;
            entry.connection = connect();
            entry.delivery = std::move(delivery);
            entries_.emplace_back(signal, std::move(entry));
            return receiver;
        }
        auto grown = std::make_shared<Delivery>(*found->second.delivery);
        grown->receivers.push_back(receiver);
        found->second.delivery = std::move(grown);
        return receiver;
    }
    // Removes one receiver; true when it was connected.
    bool remove(int signal, const Connection *receiver);
    // Removes every receiver whose callable is this very object; returns how many.
    int removeCallable(PyObject *callable);
    // Removes every receiver (their Qt connections too, unless already gone); returns how many
    // there were.
    int clear(bool connectionsGone);

private:
    static Delivery deliveryOf(const QObject *sender, const QMetaMethod &signal); // with no receivers
    std::mutex mutex_;
    // A sender has few connected signals: a short list searched in order beats hashing.
    using Entries = std::vector<std::pair<int, Entry>>;
    Entries::iterator locate(int signal) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [signal](const auto &each) { return each.first == signal; });
    }
    Entries entries_;
};

// "ConnectionHandle": what connect returns; its disconnect ends that one connection.
struct ConnectionHandle {
    std::weak_ptr<SenderConnections> connections;
    int signal = -1;
    std::weak_ptr<Connection> connection;
    void disconnect();
};

// "Signal": one signal of one object. Holds the signal's index, never a QMetaMethod, which
// would point into the meta-object of a QML object that may be gone.
class Signal {
public:
    Signal(py::object owner, int index) : owner_(std::move(owner)), index_(index) {}
    py::object call(const py::args &args, const py::kwargs &kwargs) const;
    // Connecting and disconnecting work from any thread.
    ConnectionHandle connect(const py::object &callable) const;
    // Removes every connection of the sender (any signal) to this very callable.
    bool disconnect(const py::object &callable) const;
    // Removes every connection of the sender, also those made by QML or C++, and returns how
    // many Python connections there were.
    int disconnectAll() const;

    // For the garbage collector.
    py::object &owner() { return owner_; }
    // What help() shows: the signal of the live object, or none.
    QObject *peek() const { return owner_ ? refOf(owner_).peek() : nullptr; }
    int index() const { return index_; }

private:
    const ObjectRef &ref() const;
    py::object owner_; // the sender's wrapper
    int index_;
};

// Emission of the signals that classes written in Python declare: true when the signal was
// one (and was emitted), false to emit it as any other.
using DeclaredEmission = bool (*)(const ObjectRef &sender, int index, const py::args &args,
                                  const py::kwargs &kwargs);
void setDeclaredEmission(DeclaredEmission emit);


// The one receiver of a sender's Python connections, in the sender's thread: Qt calls its
// qt_metacall with a method index that names the signal. It is none of the sender's children
// (its table of receivers is its own), and goes right after the sender's handlers of
// destroyed have run.
class SenderReceiver final : public QObject {
public:
    // The connections of the sender's receiver; the receiver is made (in the sender's thread)
    // when the sender has none and `create`, else null is returned.
    static std::shared_ptr<SenderConnections> connectionsOf(QObject *sender, bool create);
    // Connects the signal (index) of the sender to its receiver, which must exist.
    static QMetaObject::Connection connectSignal(QObject *sender, int signal);
    // After QObject::disconnect(sender, nullptr, nullptr, nullptr), which also ends the
    // receiver's connection to the sender's destruction: makes that again.
    static void reattach(QObject *sender);

    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override;

private:
    explicit SenderReceiver(QObject *sender);
    ~SenderReceiver() override;
    friend void senderGone(QObject *sender);
    // Deletes this receiver when the sender is destroyed, after the sender's other handlers of
    // destroyed (made again after each Python connection to it, to stay the last one).
    void watch(QObject *sender);
    QMetaObject::Connection watch_;
    std::shared_ptr<SenderConnections> connections_ = std::make_shared<SenderConnections>();
};

void senderGone(QObject *sender);

} // namespace oxa

