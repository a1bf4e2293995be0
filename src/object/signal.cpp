#include "object/signal.h"

#include "asyncio/loop.h"

#include "convert/value_type.h"
#include "convert/variant.h"
#include "object/describe.h"
#include "object/method.h"
#include "runtime/boundary.h"
#include "runtime/errors.h"
#include "runtime/gil.h"

#include <QHash>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace oxa {

std::shared_ptr<const SenderConnections::Delivery> SenderConnections::find(int signal) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto found = locate(signal);
    return found == entries_.end() ? nullptr : found->second.delivery;
}

SenderConnections::Delivery SenderConnections::deliveryOf(const QObject *sender, const QMetaMethod &signal) {
    Delivery delivery;
    delivery.description = "signal '" + methodText(signal) + "' of " + describeObject(sender);
    delivery.count = std::min(signal.parameterCount(), 5);
    for (int i = 0; i < delivery.count; ++i) {
        delivery.types[i] = signal.parameterType(i);
        const ValueTypeRow *row = valueTypeOf(delivery.types[i]);
        delivery.toPython[i] = row ? row->toPython : nullptr;
    }
    delivery.declared = declaredParameters(signal);
    return delivery;
}

// A copy of the delivery without the receivers for which drop() is true; null when none was.
template <typename Drop>
static std::shared_ptr<SenderConnections::Delivery> without(const SenderConnections::Delivery &delivery,
                                                            Drop drop) {
    auto kept = std::make_shared<SenderConnections::Delivery>(delivery);
    kept->receivers.clear();
    for (const std::shared_ptr<Connection> &each : delivery.receivers) {
        if (drop(*each)) {
            each->connected.store(false);
        } else {
            kept->receivers.push_back(each);
        }
    }
    return kept->receivers.size() == delivery.receivers.size() ? nullptr : kept;
}

bool SenderConnections::remove(int signal, const Connection *receiver) {
    std::shared_ptr<const Delivery> dropped; // released after the lock, perhaps with callables
    const std::lock_guard<std::mutex> lock(mutex_);
    auto found = locate(signal);
    if (found == entries_.end()) return false;
    Entry &entry = found->second;
    auto kept = without(*entry.delivery, [&](const Connection &each) { return &each == receiver; });
    if (!kept) return false;
    dropped = std::move(entry.delivery);
    if (kept->receivers.empty()) {
        QObject::disconnect(entry.connection);
        entries_.erase(found);
    } else {
        entry.delivery = std::move(kept);
    }
    return true;
}

int SenderConnections::removeCallable(PyObject *callable) {
    std::vector<std::shared_ptr<const Delivery>> dropped;
    const std::lock_guard<std::mutex> lock(mutex_);
    int removed = 0;
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        auto kept = without(*entry->second.delivery, [&](const Connection &each) {
            const bool match = each.callable.ptr() == callable;
            removed += match;
            return match;
        });
        if (!kept) {
            ++entry;
            continue;
        }
        dropped.push_back(std::move(entry->second.delivery));
        if (kept->receivers.empty()) {
            QObject::disconnect(entry->second.connection);
            entry = entries_.erase(entry);
        } else {
            entry->second.delivery = std::move(kept);
            ++entry;
        }
    }
    return removed;
}

int SenderConnections::clear(bool connectionsGone) {
    Entries dropped;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(entries_);
    }
    int count = 0;
    for (auto &[signal, entry] : dropped) {
        if (!connectionsGone) QObject::disconnect(entry.connection);
        for (const std::shared_ptr<Connection> &each : entry.delivery->receivers) {
            each->connected.store(false);
            ++count;
        }
    }
    return count;
}

void ConnectionHandle::disconnect() {
    if (const std::shared_ptr<SenderConnections> owner = connections.lock()) {
        if (const std::shared_ptr<Connection> connected = connection.lock())
            owner->remove(signal, connected.get());
    }
    connections.reset();
    connection.reset();
}

namespace {

// Method indexes of the receiver below this are its own (those of QObject); from it on,
// this number plus a signal's index names that signal.
int firstSignalIndex() {
    static const int first = QObject::staticMetaObject.methodCount();
    return first;
}

DeclaredParameters declaredParametersOf = nullptr;
DeclaredArgument declaredArgument = nullptr;

// arguments[i] is the address of the signal's i-th argument value, as Qt hands it over.
// Each callable runs as a callback of its own: one that fails does not keep the next from
// running.
void deliver(const SenderConnections::Delivery &delivery, void **arguments) {
    GilGuard lock;
    if (!lock) return;
    const int count = delivery.count;
    py::object values[5];
    PyObject *stack[6]; // stack[0] free for the callee (PY_VECTORCALL_ARGUMENTS_OFFSET)
    bool converted = false;
    for (const std::shared_ptr<Connection> &receiver : delivery.receivers) {
        if (!receiver->connected.load()) continue; // disconnected meanwhile
        const bool done = runCallback([&] {
            if (!converted) {
                for (int i = 0; i < count; ++i) {
                    values[i] = delivery.declared ? declaredArgument(delivery.declared, i, arguments[i])
                                : delivery.toPython[i] ? delivery.toPython[i](arguments[i])
                                                       : fromValue(delivery.types[i], arguments[i]);
                    if (!values[i]) values[i] = py::none();
                    stack[i + 1] = values[i].ptr();
                }
                converted = true;
            }
            PyObject *result =
                PyObject_Vectorcall(receiver->callable.ptr(), stack + 1,
                                    size_t(count) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr);
            if (!result) {
                // A TypeError before the handler ran (no frame of it in the traceback): the
                // handler does not take the signal's arguments. Its message names neither.
                if (PyErr_ExceptionMatches(PyExc_TypeError)) {
                    PyObject *type, *value, *trace;
                    PyErr_Fetch(&type, &value, &trace);
                    const bool before = trace == nullptr;
                    PyErr_Restore(type, value, trace);
                    if (before)
                        addNoteToPendingError("in the handler of " + delivery.description + ", called with " +
                                              std::to_string(count) + (count == 1 ? " argument" : " arguments"));
                }
                throw py::error_already_set();
            }
            finishHandler(result);
        });
        if (!done && !converted) return; // the arguments cannot be converted for anybody
    }
}

// The receivers, by sender. A receiver leaves the table before it is deleted, and is used by
// other threads only while they hold the lock.
std::mutex receiversLock;
QHash<QObject *, SenderReceiver *> &receiverTable() {
    static QHash<QObject *, SenderReceiver *> map;
    return map;
}

} // namespace

void senderGone(QObject *sender) {
    SenderReceiver *receiver;
    {
        const std::lock_guard<std::mutex> lock(receiversLock);
        receiver = receiverTable().take(sender);
    }
    delete receiver;
}

SenderReceiver::SenderReceiver(QObject *sender) {
    if (thread() != sender->thread()) moveToThread(sender->thread());
    watch(sender);
}

// The sender is being destroyed: its connections are ending; every callable is released.
SenderReceiver::~SenderReceiver() {
    connections_->clear(true);
}

void SenderReceiver::watch(QObject *sender) {
    QObject::disconnect(watch_);
    watch_ = QObject::connect(sender, &QObject::destroyed, [sender] { senderGone(sender); });
}

std::shared_ptr<SenderConnections> SenderReceiver::connectionsOf(QObject *sender, bool create) {
    const std::lock_guard<std::mutex> lock(receiversLock);
    SenderReceiver *receiver = receiverTable().value(sender);
    if (!receiver && create) {
        receiver = new SenderReceiver(sender);
        receiverTable().insert(sender, receiver);
    }
    return receiver ? receiver->connections_ : nullptr;
}

QMetaObject::Connection SenderReceiver::connectSignal(QObject *sender, int signal) {
    const int slot = firstSignalIndex() + signal;
    if (slot > std::numeric_limits<quint16>::max())
        throw std::runtime_error("Cannot connect a signal with a method index above 65000");
    const std::lock_guard<std::mutex> lock(receiversLock);
    SenderReceiver *receiver = receiverTable().value(sender);
    if (!receiver) return {}; // the sender is going
    QMetaObject::Connection made =
        QMetaObject::connect(sender, signal, receiver, slot, Qt::DirectConnection);
    static const int destroyed = QObject::staticMetaObject.indexOfSignal("destroyed(QObject*)");
    if (signal == destroyed || signal == destroyed + 1) receiver->watch(sender); // and destroyed()
    return made;
}

void SenderReceiver::reattach(QObject *sender) {
    const std::lock_guard<std::mutex> lock(receiversLock);
    if (SenderReceiver *receiver = receiverTable().value(sender)) receiver->watch(sender);
}

int SenderReceiver::qt_metacall(QMetaObject::Call call, int id, void **arguments) {
    if (call != QMetaObject::InvokeMetaMethod || id < firstSignalIndex())
        return QObject::qt_metacall(call, id, arguments);
    // A callable may delete the sender, and this object with it: what the delivery needs is
    // copied first, and nothing of this object is touched after it.
    const std::shared_ptr<SenderConnections> connections = connections_;
    if (const auto delivery = connections->find(id - firstSignalIndex())) deliver(*delivery, arguments + 1);
    return -1;
}

const ObjectRef &Signal::ref() const {
    if (!owner_) throw std::runtime_error("the Signal's object was collected");
    return refOf(owner_);
}

namespace {
DeclaredEmission declaredEmission = nullptr;
}

void setDeclaredEmission(DeclaredEmission emit) {
    declaredEmission = emit;
}

void setDeclaredArguments(DeclaredParameters parameters, DeclaredArgument argument) {
    declaredParametersOf = parameters;
    declaredArgument = argument;
}

const void *declaredParameters(const QMetaMethod &signal) {
    return declaredParametersOf ? declaredParametersOf(signal) : nullptr;
}

py::object Signal::call(const py::args &args, const py::kwargs &kwargs) const {
    if (declaredEmission && declaredEmission(ref(), index_, args, kwargs)) return py::none();
    return callMetaMethod(ref(), index_, args, kwargs);
}

ConnectionHandle Signal::connect(const py::object &callable) const {
    const QtCall call(ref(), AnyThread{});
    QObject *sender = call.object();
    if (!PyCallable_Check(callable.ptr())) throw std::invalid_argument("Object not callable");
    const QMetaMethod method = sender->metaObject()->method(index_);
    // One receiver reads up to five arguments of any type.
    if (method.parameterCount() > 5)
        throw std::runtime_error("No slot for signal: " + method.name().toStdString());
    const std::shared_ptr<SenderConnections> connections = SenderReceiver::connectionsOf(sender, true);
    const int index = index_;
    auto connection = connections->add(sender, index, method, callable,
                               [&] { return SenderReceiver::connectSignal(sender, index); });
    return ConnectionHandle{connections, index, connection};
}

bool Signal::disconnect(const py::object &callable) const {
    const QtCall call(ref(), AnyThread{});
    const std::shared_ptr<SenderConnections> connections = SenderReceiver::connectionsOf(call.object(), false);
    return connections && connections->removeCallable(callable.ptr()) > 0;
}

int Signal::disconnectAll() const {
    const QtCall call(ref(), AnyThread{});
    QObject *sender = call.object();
    QObject::disconnect(sender, nullptr, nullptr, nullptr);
    // The receiver itself stays: an emission under way on another thread may be about to
    // call it.
    SenderReceiver::reattach(sender);
    const std::shared_ptr<SenderConnections> connections = SenderReceiver::connectionsOf(sender, false);
    return connections ? connections->clear(true) : 0;
}

} // namespace oxa
