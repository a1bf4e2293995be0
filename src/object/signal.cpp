#include "object/signal.h"

#include "convert/variant.h"
#include "module/errors.h"
#include "module/gil.h"
#include "object/method.h"

#include <QVariant>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace py = pybind11;

Connection::Connection(QObject *sender, const QMetaMethod &signal, py::handle callable)
    : callable_(callable), signal_(signal) {
    if (!PyCallable_Check(callable.ptr())) throw std::invalid_argument("Object not callable");
    QByteArray slot = "receive(";
    for (int i = 0; i < signal.parameterCount(); ++i)
        slot += i ? ",void*&" : "void*&";
    slot += ')';
    const int slotIndex = metaObject()->indexOfMethod(slot.constData());
    if (slotIndex < 0)
        throw std::runtime_error("No slot for signal: " + signal.name().toStdString());
    connection_ =
        QMetaObject::connect(sender, signal.methodIndex(), this, slotIndex, Qt::DirectConnection);
}

namespace {
// The deliveries under way on this thread (a callable may disconnect itself while it runs).
thread_local std::vector<const void *> deliveringHere;
} // namespace

// Counts one delivery for its whole length. It holds its own share of the counter, so a
// callable that deletes its own Connection leaves nothing dangling behind.
class Connection::Delivery {
public:
    explicit Delivery(std::shared_ptr<Deliveries> deliveries) : deliveries_(std::move(deliveries)) {
        deliveries_->count.fetch_add(1);
        deliveringHere.push_back(deliveries_.get());
    }
    ~Delivery() {
        deliveringHere.erase(
            std::find(deliveringHere.rbegin(), deliveringHere.rend(), deliveries_.get()).base() -
            1);
        deliveries_->count.fetch_sub(1);
    }

private:
    std::shared_ptr<Deliveries> deliveries_;
};

Connection::~Connection() {
    QObject::disconnect(connection_); // no new deliveries from here on
    waitForOtherThreads();
}

void Connection::waitForOtherThreads() {
    const auto own = std::count(deliveringHere.begin(), deliveringHere.end(), deliveries_.get());
    while (deliveries_->count.load() > own) {
        if (PyGILState_Check()) {
            oxa::GilRelease unlocked; // let the other thread take the lock and finish
            std::this_thread::yield();
        } else {
            std::this_thread::yield();
        }
    }
}

void Connection::receive() {
    invokeCallable(nullptr, 0);
}
void Connection::receive(void *&a1) {
    void *arguments[] = {&a1};
    invokeCallable(arguments, 1);
}
void Connection::receive(void *&a1, void *&a2) {
    void *arguments[] = {&a1, &a2};
    invokeCallable(arguments, 2);
}
void Connection::receive(void *&a1, void *&a2, void *&a3) {
    void *arguments[] = {&a1, &a2, &a3};
    invokeCallable(arguments, 3);
}
void Connection::receive(void *&a1, void *&a2, void *&a3, void *&a4) {
    void *arguments[] = {&a1, &a2, &a3, &a4};
    invokeCallable(arguments, 4);
}
void Connection::receive(void *&a1, void *&a2, void *&a3, void *&a4, void *&a5) {
    void *arguments[] = {&a1, &a2, &a3, &a4, &a5};
    invokeCallable(arguments, 5);
}

// arguments[i] is the address of the signal's i-th argument value. Once the callable runs,
// this object may be gone (the callable may disconnect itself): nothing here touches it after.
void Connection::invokeCallable(void **arguments, int count) {
    const Delivery delivery(deliveries_);
    oxa::GilGuard lock;
    if (!lock) return;
    oxa::runCallback([&] {
        const py::object callable = callable_.object(); // stays alive should it disconnect itself
        py::tuple values(count);
        for (int i = 0; i < count; ++i) {
            const int type = signal_.parameterType(i);
            const QVariant value = type == QMetaType::QVariant
                                       ? *static_cast<const QVariant *>(arguments[i])
                                       : QVariant(type, arguments[i]);
            py::object item = oxa::fromVariant(value);
            PyTuple_SET_ITEM(values.ptr(), i, (item ? item : py::none()).release().ptr());
        }
        PyObject *result = PyObject_Call(callable.ptr(), values.ptr(), nullptr);
        if (!result) throw py::error_already_set();
        Py_DECREF(result);
    });
}

namespace oxa {

namespace {
Connections *connectionsOf(QObject *sender) {
    return sender->findChild<Connections *>(QString(), Qt::FindDirectChildrenOnly);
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
    if (!connections) connections = new Connections(object);
    auto *connection = new Connection(object, method_, callable);
    connection->setParent(connections);
    return SignalConnection{connection};
}

bool Signal::disconnect(const py::object &callable) const {
    Connections *connections = connectionsOf(sender());
    if (!connections) return false;
    bool found = false;
    for (Connection *connection :
         connections->findChildren<Connection *>(QString(), Qt::FindChildrenRecursively)) {
        if (connection->callable() == callable.ptr()) {
            delete connection;
            found = true;
        }
    }
    return found;
}

int Signal::disconnectAll() const {
    Connections *connections = connectionsOf(sender());
    if (!connections) return 0;
    const int count =
        connections->findChildren<Connection *>(QString(), Qt::FindChildrenRecursively).size();
    delete connections;
    return count;
}

} // namespace oxa
