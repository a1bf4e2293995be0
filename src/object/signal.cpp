#include "object/signal.h"

#include "convert/variant.h"
#include "object/method.h"
#include "runtime/errors.h"
#include "runtime/gil.h"

#include <QThread>
#include <QVariant>

#include <limits>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace oxa {

Receiver::Receiver(pybind11::handle callable, const QMetaMethod &signal)
    : callable(callable), signal(signal), count(signal.parameterCount()) {
    for (int i = 0; i < count && i < 5; ++i)
        types[i] = signal.parameterType(i);
}

// Numbers are handed out in turn, wrapping around (below the largest method index Qt can
// take) and skipping those still in use.
int ReceiverTable::add(std::shared_ptr<Receiver> receiver) {
    const std::lock_guard<std::mutex> lock(mutex_);
    constexpr int last = std::numeric_limits<int>::max() / 2;
    while (receivers_.count(next_))
        next_ = next_ == last ? 0 : next_ + 1;
    const int id = next_;
    next_ = next_ == last ? 0 : next_ + 1;
    receivers_[id] = std::move(receiver);
    return id;
}

void ReceiverTable::remove(int id) {
    std::shared_ptr<Receiver> removed; // released after the lock, perhaps with the callable
    const std::lock_guard<std::mutex> lock(mutex_);
    auto found = receivers_.find(id);
    if (found == receivers_.end()) return;
    removed = std::move(found->second);
    receivers_.erase(found);
}

std::shared_ptr<Receiver> ReceiverTable::find(int id) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto found = receivers_.find(id);
    return found == receivers_.end() ? nullptr : found->second;
}

namespace {

// Method indexes below this are the receiver's own (those of QObject); from it on, each
// names one connection.
int firstConnectionIndex() {
    static const int first = Connections::staticMetaObject.methodCount();
    return first;
}

// arguments[i] is the address of the signal's i-th argument value, as Qt hands it over.
void deliver(const Receiver &receiver, void **arguments) {
    GilGuard lock;
    if (!lock || !receiver.connected.load()) return; // disconnected while it waited for the lock
    runCallback([&] {
        const int count = receiver.count;
        py::object values[5];
        PyObject *stack[6]; // stack[0] free for the callee (PY_VECTORCALL_ARGUMENTS_OFFSET)
        for (int i = 0; i < count; ++i) {
            values[i] = fromValue(receiver.types[i], arguments[i]);
            if (!values[i]) values[i] = py::none();
            stack[i + 1] = values[i].ptr();
        }
        PyObject *result =
            PyObject_Vectorcall(receiver.callable.ptr(), stack + 1,
                                size_t(count) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr);
        if (!result) throw py::error_already_set();
        Py_DECREF(result);
    });
}

// The one receiver of a sender's Python connections.
class SignalReceiver final : public Connections {
public:
    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override {
        if (call != QMetaObject::InvokeMetaMethod || id < firstConnectionIndex())
            return Connections::qt_metacall(call, id, arguments);
        // The callable may delete the sender, and this object with it: keep what the delivery
        // needs, and touch nothing of this object after it.
        if (const std::shared_ptr<Receiver> receiver = table()->find(id - firstConnectionIndex()))
            deliver(*receiver, arguments + 1);
        return -1;
    }
};

// A new object, moved to the thread of the object that is to be its parent (Qt refuses a
// parent in another thread), then given that parent.
template <typename T> T *adopt(T *object, QObject *parent) {
    if (object->thread() != parent->thread()) object->moveToThread(parent->thread());
    object->setParent(parent);
    return object;
}

} // namespace

} // namespace oxa

Connections *Connections::create(QObject *sender) {
    return oxa::adopt<Connections>(new oxa::SignalReceiver, sender);
}

Connection::Connection(QObject *sender, Connections *receiver, const QMetaMethod &signal,
                       py::handle callable)
    : table_(receiver->table()) {
    if (!PyCallable_Check(callable.ptr())) throw std::invalid_argument("Object not callable");
    // One receiver reads up to five arguments of any type.
    if (signal.parameterCount() > 5)
        throw std::runtime_error("No slot for signal: " + signal.name().toStdString());
    receiver_ = std::make_shared<oxa::Receiver>(callable, signal);
    id_ = table_->add(receiver_);
    connection_ = QMetaObject::connect(sender, signal.methodIndex(), receiver,
                                       oxa::firstConnectionIndex() + id_, Qt::DirectConnection);
    oxa::adopt<QObject>(this, receiver);
}

// No new deliveries from here on; one already under way on another thread skips the
// callable unless it is running it. The callable is released with the last delivery.
Connection::~Connection() {
    QObject::disconnect(connection_);
    receiver_->connected.store(false);
    table_->remove(id_);
    receiver_.reset();
}

namespace oxa {

namespace {
Connections *connectionsOf(QObject *sender) {
    return sender->findChild<Connections *>(QString(), Qt::FindDirectChildrenOnly);
}

QList<Connection *> connectionsFrom(Connections *connections) {
    return connections->findChildren<Connection *>(QString(), Qt::FindChildrenRecursively);
}
} // namespace

void SignalConnection::disconnect() {
    delete target.data();
    target = nullptr;
}

py::object Signal::call(const py::args &args, const py::kwargs &kwargs) const {
    return callMetaMethod(owner_.cast<ObjectRef &>(), method_, args, kwargs);
}

SignalConnection Signal::connect(const py::object &callable) const {
    QObject *object = sender();
    Connections *connections = connectionsOf(object);
    if (!connections) connections = Connections::create(object);
    return SignalConnection{new Connection(object, connections, method_, callable)};
}

bool Signal::disconnect(const py::object &callable) const {
    Connections *connections = connectionsOf(sender());
    if (!connections) return false;
    bool found = false;
    for (Connection *connection : connectionsFrom(connections)) {
        if (connection->callable() == callable.ptr()) {
            delete connection;
            found = true;
        }
    }
    return found;
}

int Signal::disconnectAll() const {
    QObject *object = sender();
    QObject::disconnect(object, nullptr, nullptr, nullptr);
    Connections *connections = connectionsOf(object);
    if (!connections) return 0;
    // The receiver itself stays: an emission under way on another thread may be about to
    // call it.
    const QList<Connection *> all = connectionsFrom(connections);
    qDeleteAll(all);
    return all.size();
}

} // namespace oxa
