/*
 * Gives each instance of a class written in Python its Qt side: an InstanceCore that stores the
 * values of stored properties and the object lists of list properties, and answers Qt's metacall
 * by reading, writing and invoking through the Python object under the interpreter lock. Errors of
 * callbacks that QML started are handed to failed(), which throws them into QML. The Python-side
 * entry points read(), write() and emitSignal() work from any thread, and queue the work to the
 * object's thread when called elsewhere. makeForQml() builds the Qt object first and then calls
 * the Python class, with the new core left in thread-local slots for takeInstanceInTheMaking() to
 * pick up. The Python object is held weakly or strongly; aboutToGo() runs the destroy hook and
 * lets it go.
 */
#include "types/instance.h"

#include "asyncio/loop.h"
#include "convert/holder.h"
#include "convert/numbers.h"
#include "object/keep_alive.h"
#include "object/wrap.h"
#include "paint/paint.h"
#include "qml/promise.h"
#include "qml/qml_property.h"
#include "qml/stand_in.h"
#include "runtime/boundary.h"
#include "runtime/errors.h"
#include "runtime/gil.h"
#include "runtime/qml_errors.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QThread>
#include <QtQml>

#include <stdexcept>

namespace oxa {

namespace {

// The core that makeForQml() is building on this thread, for the Python constructor to take; the
// type beside it ensures only a constructor of that same class takes it.
thread_local InstanceCore *inTheMaking = nullptr;
thread_local PyTypeObject *inTheMakingType = nullptr;

// The error of a callback that QML started for the instance, pending: thrown into the
// JavaScript that asked, if any, else handed on as any callback's error is.
void failed(QObject *object) {
    // The pending Python error goes to the engine that shows the object, through failIntoQml().
    failIntoQml(qmlEngine(object));
}

// Marks the item as painted by this thread for the extent of a paint pass.
class PaintedScope {
public:
    // Saves the painted object that was set before and restores it on destruction, so nested
    // scopes unwind in order.
    explicit PaintedScope(QObject *item) : outer_(detail::paintedObject()) {
        detail::paintedObject() = item;
    }
    ~PaintedScope() { detail::paintedObject() = outer_; }
    // Not copyable: a copy would restore the outer value a second time.
    PaintedScope(const PaintedScope &) = delete;
    PaintedScope &operator=(const PaintedScope &) = delete;

private:
    QObject *outer_;
};

void activate(QObject *object, const MethodEntry &signal, void **arguments) {
    // level and local pick the meta-object level of the signal and its index within that level, as
    // QMetaObject::activate takes them.
    QMetaObject::activate(object, signal.level, signal.local, arguments);
}

} // namespace

// List properties get a List bound to this core and to the property's index; stored properties
// start at their initial value; computed ones (storage below 0) keep nothing here.
InstanceCore::InstanceCore(const TypeRecord &record) : record_(&record) {
    values_.resize(size_t(record.storedCount));
    lists_.resize(size_t(record.listCount));
    for (size_t i = 0; i < record.properties.size(); ++i) {
        const PropertyEntry &property = record.properties[i];
        if (property.type.kind == DeclaredType::List) {
            lists_[size_t(property.storage)] = List{this, int(i), {}};
        } else if (property.storage >= 0) {
            values_[size_t(property.storage)] = property.initial;
        }
    }
}

InstanceCore::~InstanceCore() = default;

InstanceCore *InstanceCore::of(QObject *object) {
    return dynamic_cast<InstanceCore *>(object);
}

// A strong attachment takes a reference that aboutToGo() drops; a weak one only records the
// pointer.
void InstanceCore::attachPython(PyObject *self, bool strong) {
    python_ = self;
    strong_ = strong;
    if (strong) Py_INCREF(self);
}

// Turns a weak hold into a strong one, once; does nothing when already strong or when there is no
// Python object.
void InstanceCore::holdPython() {
    if (strong_ || !python_) return;
    Py_INCREF(python_);
    strong_ = true;
}

// Only a weak pointer is forgotten; a strong one stays until aboutToGo().
void InstanceCore::detachPython() {
    if (!strong_) python_ = nullptr;
}

void InstanceCore::runDestroyHook() {
    // Runs about_to_be_destroyed at most once and only for classes that define it; its error is
    // reported, not raised.
    if (!python_ || hookRun_ || !record_->hasDestroyHook) return;
    hookRun_ = true;
    PythonCall frame(PythonCall::Report);
    runCallback([&] { py::reinterpret_borrow<py::object>(python_).attr("about_to_be_destroyed")(); });
}

// Without the interpreter lock nothing happens. python_ is cleared before the reference is
// dropped, so code the drop runs finds no Python object here.
void InstanceCore::aboutToGo() {
    if (!python_) return;
    GilGuard lock;
    if (!lock) return;
    runDestroyHook();
    PyObject *self = python_;
    python_ = nullptr;
    if (strong_) {
        strong_ = false;
        Py_DECREF(self);
    }
}

// --- Qt's side ------------------------------------------------------------------------------

int InstanceCore::metacall(QMetaObject::Call call, int id, void **arguments) {
    // Ids are relative to this level. Each case returns id less this level's count, negative when
    // handled, as Qt's metacall chain expects: with 3 methods, id 1 is invoked and -2 returned, id
    // 5 returns 2.
    const int methods = int(record_->methods.size());
    const int properties = int(record_->properties.size());
    switch (call) {
    case QMetaObject::InvokeMetaMethod:
        if (id < methods) {
            const MethodEntry &method = record_->methods[size_t(id)];
            if (method.kind == MethodEntry::Signal) {
                activate(object(), method, arguments);
            } else {
                invokeSlot(id, arguments);
            }
        }
        return id - methods;
    case QMetaObject::RegisterMethodArgumentMetaType:
        // -1: no argument meta-type is registered for these methods.
        if (id < methods) *static_cast<int *>(arguments[0]) = -1;
        return id - methods;
    case QMetaObject::ReadProperty:
        if (id < properties) readProperty(id, arguments[0]);
        return id - properties;
    case QMetaObject::WriteProperty:
        if (id < properties) writeProperty(id, arguments[0]);
        return id - properties;
    case QMetaObject::RegisterPropertyMetaType:
        // The declared meta-type, so Qt knows the type of the property's value.
        if (id < properties)
            *static_cast<int *>(arguments[0]) = record_->properties[size_t(id)].type.metaType;
        return id - properties;
    // These are answered as handled with nothing done: no reset, and the query flags stay as the
    // meta-object states them.
    case QMetaObject::ResetProperty:
    case QMetaObject::QueryPropertyDesignable:
    case QMetaObject::QueryPropertyScriptable:
    case QMetaObject::QueryPropertyStored:
    case QMetaObject::QueryPropertyEditable:
    case QMetaObject::QueryPropertyUser:
        return id - properties;
    default:
        // Other calls are not counted against this level.
        return id;
    }
}

// Stored values are copied without the lock. A computed property needs the lock and the Python
// object; without them the place is left untouched.
void InstanceCore::readProperty(int index, void *place) {
    const PropertyEntry &property = record_->properties[size_t(index)];
    if (property.type.kind == DeclaredType::List) {
        *static_cast<QQmlListProperty<QObject> *>(place) = listProperty(index);
        return;
    }
    if (!property.computed()) {
        copyToPlace(property.type.metaType, values_[size_t(property.storage)], place);
        return;
    }
    GilGuard lock;
    if (!lock || !python_) return;
    const CallbackScope scope;
    try {
        copyToPlace(property.type.metaType, currentValue(index), place);
    } catch (...) {
        setErrorFromException();
        failed(object());
    }
}

// Calls the Python getter and converts its result to the declared type; either step may throw.
QVariant InstanceCore::currentValue(int index) {
    const PropertyEntry &property = record_->properties[size_t(index)];
    const py::object value = property.getter(py::handle(python_));
    return declaredToQt(property.type, value);
}

QVariant InstanceCore::valueBeforeWrite(int index) {
    // Properties without a notify signal need no before value, since nothing is compared.
    if (record_->properties[size_t(index)].notify < 0) return QVariant();
    try {
        return currentValue(index);
    } catch (py::error_already_set &) {
        // A getter that cannot answer yet (the setter makes what it reads): no value before.
        return QVariant();
    }
}

// List properties and read-only properties ignore writes.
void InstanceCore::writeProperty(int index, const void *value) {
    const PropertyEntry &property = record_->properties[size_t(index)];
    if (property.type.kind == DeclaredType::List || property.readOnly) return;
    if (!property.computed()) {
        const int type = property.type.metaType;
        // Qt hands a QVariant for QVariant properties, else a bare value of the meta-type, which
        // is wrapped here.
        store(index, type == QMetaType::QVariant ? *static_cast<const QVariant *>(value)
                                                 : QVariant(type, value));
        return;
    }
    GilGuard lock;
    if (!lock || !python_) return;
    const CallbackScope scope;
    try {
        const bool notifies = property.notify >= 0;
        // Read before the setter runs, so the notify signal is emitted only if the getter's result
        // changed.
        const QVariant before = valueBeforeWrite(index);
        property.setter(py::handle(python_), declaredToPython(property.type, value));
        if (notifies && !sameValue(property.type, before, currentValue(index))) {
            // Slot 0 is the result place; notify signals carry no arguments.
            void *none[] = {nullptr};
            activate(object(), record_->methods[size_t(property.notify)], none);
        }
    } catch (...) {
        setErrorFromException();
        failed(object());
    }
}

void InstanceCore::store(int index, const QVariant &value) {
    const PropertyEntry &property = record_->properties[size_t(index)];
    QVariant &stored = values_[size_t(property.storage)];
    // Storing the same value emits nothing, so a binding that writes back what it read does not
    // loop.
    if (sameValue(property.type, stored, value)) return;
    stored = value;
    if (property.notify >= 0) {
        void *none[] = {nullptr};
        activate(object(), record_->methods[size_t(property.notify)], none);
    }
}

// Without the lock the call is dropped; an absent Python object raises and reaches QML through
// failed().
void InstanceCore::invokeSlot(int index, void **arguments) {
    const MethodEntry &method = record_->methods[size_t(index)];
    GilGuard lock;
    if (!lock) return;
    const CallbackScope scope;
    try {
        if (!python_)
            throw std::runtime_error("the Python object of this " + record_->pythonName +
                                     " is gone");
        // self and the arguments, called as a method (no bound method, tuple or dict made).
        const size_t count = method.parameters.size();
        // The converted arguments (on the stack for the usual few), and before them self and
        // one free place, which the callee may use for a bound method's self.
        py::object few[6];
        // For count 2: call[-1] is free, call[0] is self, call[1] and call[2] the arguments, and 3
        // is passed with the offset flag; stack holds 8 = the free place, self and 6 arguments.
        std::vector<py::object> many(count > 6 ? count : 0);
        py::object *values = count > 6 ? many.data() : few;
        PyObject *stack[8];
        std::vector<PyObject *> heap(count > 6 ? count + 2 : 0);
        PyObject **call = (count > 6 ? heap.data() : stack) + 1;
        call[0] = python_;
        for (size_t i = 0; i < count; ++i) {
            // Qt's arguments start at 1; arguments[0] is the result place.
            values[i] = declaredToPython(method.parameters[i], arguments[i + 1]);
            call[i + 1] = values[i].ptr();
        }
        PyObject *made = PyObject_VectorcallMethod(method.attribute.ptr(), call,
                                                   (count + 1) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr);
        // A null result means the call raised; the pending Python error is rethrown.
        if (!made) throw py::error_already_set();
        const py::object result = py::reinterpret_steal<py::object>(made);
        // arguments[0] is null when the caller takes no result; the result is then dropped.
        if (method.result && arguments[0]) {
            const DeclaredType &type = *method.result;
            // int, double and bool results are written straight into the place.
            if (storeScalar(type, result, arguments[0])) return;
            // Without an engine showing the object, an awaitable goes on as an ordinary object
            // value.
            if (type.kind == DeclaredType::Var && isAwaitable(result.ptr())) {
                // An answer given later (an async def slot's result is declared object).
                if (QQmlEngine *engine = engineShowing(object())) {
                    const QJSValue promise = promiseFor(engine, object(), result);
                    copyToPlace(type.metaType, QVariant::fromValue(promise), arguments[0]);
                    return;
                }
            }
            // What a method gives QML as `object` is shown as context properties are shown
            // (a Python object as a stand-in); a Python-owned Qt object is kept by this one.
            const QVariant value = type.kind == DeclaredType::Var
                                       ? toQmlValue(result, qmlEngine(object()), object(), QString())
                                       : declaredToQt(type, result);
            // Objects inside a typed value are kept by this object; toQmlValue() is given the
            // object itself for that case.
            if (type.kind != DeclaredType::Var && mayHoldObjects(value))
                keepHandedObjects(object(), QString(), value);
            copyToPlace(type.metaType, value, arguments[0]);
        }
    } catch (...) {
        setErrorFromException();
        failed(object());
    }
}

// The common scalar results are stored in place at once, as declaredToQt() and copyToPlace()
// would store them.
bool InstanceCore::storeScalar(const DeclaredType &type, py::handle result, void *place) {
    // Only Value kinds of int, double and bool; anything else returns false and takes the general
    // conversion.
    if (type.kind != DeclaredType::Value) return false;
    switch (type.metaType) {
    case QMetaType::Int:
        *static_cast<int *>(place) = IntegerType<int>::read(result);
        return true;
    case QMetaType::Double:
        *static_cast<double *>(place) = FloatingType<double>::read(result);
        return true;
    case QMetaType::Bool:
        *static_cast<bool *>(place) = BoolType::read(result);
        return true;
    default:
        return false;
    }
}

// --- list properties ------------------------------------------------------------------------

QQmlListProperty<QObject> InstanceCore::listProperty(int index) {
    // The List's address goes into the property as its data, so lists_ keeps its size after
    // construction.
    List &list = lists_[size_t(record_->properties[size_t(index)].storage)];
    return QQmlListProperty<QObject>(object(), &list, &listAppend, &listCount, &listAt,
                                     &listClear, &listReplace, &listRemoveLast);
}

// Every list change emits the property's notify signal, when there is one.
void InstanceCore::changedList(List &list) {
    const PropertyEntry &property = record_->properties[size_t(list.property)];
    if (property.notify < 0) return;
    void *none[] = {nullptr};
    activate(object(), record_->methods[size_t(property.notify)], none);
}

namespace {
// A visual item put in a list of an item is shown in it, as QML's own item lists do.
void showIn(QObject *owner, QObject *item) {
    // A visual item that already has a parent item keeps it; non-visual objects and non-item
    // owners are left alone.
    auto *ownerItem = qobject_cast<QQuickItem *>(owner);
    auto *visual = qobject_cast<QQuickItem *>(item);
    if (ownerItem && visual && !visual->parentItem()) visual->setParentItem(ownerItem);
}
} // namespace

// The item is parented before it is appended, so it is shown by the time the change is announced.
void InstanceCore::listAppend(QQmlListProperty<QObject> *property, QObject *item) {
    auto *list = static_cast<List *>(property->data);
    showIn(list->owner->object(), item);
    list->items.append(item);
    list->owner->changedList(*list);
}

int InstanceCore::listCount(QQmlListProperty<QObject> *property) {
    return static_cast<List *>(property->data)->items.size();
}

QObject *InstanceCore::listAt(QQmlListProperty<QObject> *property, int index) {
    const auto &items = static_cast<List *>(property->data)->items;
    // An index out of range gives null, as does an item destroyed since it was added.
    return index >= 0 && index < items.size() ? items.at(index).data() : nullptr;
}

void InstanceCore::listClear(QQmlListProperty<QObject> *property) {
    auto *list = static_cast<List *>(property->data);
    // Clearing an empty list announces nothing.
    if (list->items.isEmpty()) return;
    list->items.clear();
    list->owner->changedList(*list);
}

void InstanceCore::listReplace(QQmlListProperty<QObject> *property, int index, QObject *item) {
    auto *list = static_cast<List *>(property->data);
    // An index out of range is ignored, with no change announced.
    if (index < 0 || index >= list->items.size()) return;
    showIn(list->owner->object(), item);
    list->items[index] = item;
    list->owner->changedList(*list);
}

void InstanceCore::listRemoveLast(QQmlListProperty<QObject> *property) {
    auto *list = static_cast<List *>(property->data);
    if (list->items.isEmpty()) return;
    list->items.removeLast();
    list->owner->changedList(*list);
}

// --- Python's side --------------------------------------------------------------------------

py::object InstanceCore::read(int index) {
    // A list gives a new Python list of wrappers, leaving out items destroyed since they were
    // added.
    const PropertyEntry &property = record_->properties[size_t(index)];
    if (property.type.kind == DeclaredType::List) {
        const List &list = lists_[size_t(property.storage)];
        py::list items;
        for (const QPointer<QObject> &item : list.items) {
            if (item) items.append(wrapObject(item.data()));
        }
        return std::move(items);
    }
    if (property.computed()) return property.getter(py::handle(python_));
    return declaredToPython(property.type, values_[size_t(property.storage)]);
}

void InstanceCore::write(const ObjectRef &ref, int index, py::handle value) {
    const PropertyEntry &property = record_->properties[size_t(index)];
    QObject *owner = ref.getFromAnyThread();
    // Compared with the owner's thread to decide whether the work is queued.
    const bool otherThread = owner->thread() != QThread::currentThread();
    if (property.computed()) {
        // A computed property without a setter is read-only to Python.
        if (!property.setter)
            throw py::attribute_error("property '" + property.name.toStdString() + "' of " +
                                      record_->pythonName + " has no setter");
        if (otherThread) {
            // A worker thread's assignment runs the setter in the object's thread.
            QPointer<QObject> guard(owner);
            // held carries the Python value to the owner's thread; there write() runs again, now
            // on the direct path, unless the object or its Python object is gone by then.
            const ObjectHolder held(value);
            QMetaObject::invokeMethod(
                owner,
                [guard, this, index, held] {
                    GilGuard lock;
                    if (!lock || !guard || !python_) return;
                    runCallback([&] { write(refOf(python_), index, held.object()); });
                },
                Qt::QueuedConnection);
            return;
        }
        const bool notifies = property.notify >= 0;
        const QVariant before = valueBeforeWrite(index);
        property.setter(py::handle(python_), value);
        if (notifies && !sameValue(property.type, before, currentValue(index))) emitChange(ref, index);
        return;
    }
    if (property.type.kind == DeclaredType::List) {
        // Each item is converted, and its class checked, before the list is replaced, so a bad
        // item leaves the old list as it was.
        if (otherThread) ref.get(); // raises: lists are changed in the object's thread
        QList<QPointer<QObject>> items;
        QVariantList held;
        for (const py::handle item : py::iter(value)) {
            QVariant one = declaredToQt(property.type, item); // checks the class
            held.append(one);
            // A converted object value holds the QObject pointer, read out here to build the
            // guarded list.
            items.append(*static_cast<QObject *const *>(one.constData()));
        }
        keepHandedObjects(owner, QString::fromUtf8(property.name), held);
        for (const QPointer<QObject> &item : items)
            showIn(owner, item.data());
        // The whole list is replaced and the change announced even when the items are the same.
        lists_[size_t(property.storage)].items = items;
        emitChange(ref, index);
        return;
    }
    // Conversion happens in the calling thread, so a wrong value raises there even when the store
    // is queued.
    const QVariant converted = declaredToQt(property.type, value);
    if (otherThread) {
        // A worker thread's assignment reaches QML through the event loop.
        QPointer<QObject> guard(owner);
        QMetaObject::invokeMethod(
            owner,
            [guard, this, index, converted] {
                // The queued store does nothing if the object is destroyed before it runs.
                if (guard) store(index, converted);
            },
            Qt::QueuedConnection);
        return;
    }
    if (mayHoldObjects(converted))
        keepHandedObjects(owner, QString::fromUtf8(property.name), converted);
    // Bindings on the property run now, maybe QML that waits for the render thread.
    QtCall call(ref);
    call.run([&] { store(index, converted); });
}

// Does nothing for a property without a notify signal.
void InstanceCore::emitChange(const ObjectRef &ref, int index) {
    const PropertyEntry &property = record_->properties[size_t(index)];
    if (property.notify < 0) return;
    QtCall call(ref);
    call.run([&] {
        void *none[] = {nullptr};
        activate(object(), record_->methods[size_t(property.notify)], none);
    });
}

void InstanceCore::emitSignal(const ObjectRef &ref, int index, const py::args &args) {
    const MethodEntry &signal = record_->methods[size_t(index)];
    // The count must match exactly; no defaults are filled in.
    if (args.size() != signal.parameters.size())
        throw py::type_error(record_->pythonName + "." + signal.name.toStdString() + " takes " +
                             std::to_string(signal.parameters.size()) + " arguments (" +
                             std::to_string(args.size()) + " given)");
    // All arguments are converted before anything is emitted, so a bad one raises with no signal
    // sent.
    std::vector<QVariant> values;
    values.reserve(signal.parameters.size());
    for (size_t i = 0; i < signal.parameters.size(); ++i)
        values.push_back(declaredToQt(signal.parameters[i], args[i]));
    QObject *sender = ref.getFromAnyThread();
    // Slot 0 stays null for the result; a QVariant parameter gets the variant's address, any other
    // the address of the value it contains.
    auto deliver = [this, index](std::vector<QVariant> &held) {
        const MethodEntry &entry = record_->methods[size_t(index)];
        std::vector<void *> arguments(held.size() + 1, nullptr);
        for (size_t i = 0; i < held.size(); ++i) {
            arguments[i + 1] = entry.parameters[i].metaType == QMetaType::QVariant
                                   ? static_cast<void *>(&held[i])
                                   : held[i].data();
        }
        activate(object(), entry, arguments.data());
    };
    if (sender->thread() != QThread::currentThread()) {
        // From a worker thread, the emission happens in the object's thread.
        QPointer<QObject> guard(sender);
        QMetaObject::invokeMethod(
            sender,
            [guard, deliver, values]() mutable {
                if (guard) deliver(values);
            },
            Qt::QueuedConnection);
        return;
    }
    for (const QVariant &value : values) {
        if (mayHoldObjects(value)) keepHandedObjects(sender, QString(), value);
    }
    QtCall call(ref);
    call.run([&] { deliver(values); });
}

// --- hooks ----------------------------------------------------------------------------------

void InstanceCore::componentCompleted() {
    // Runs component_complete only for classes that define it and have a Python object; its error
    // goes to QML.
    if (!record_->hasComponentComplete || !python_) return;
    GilGuard lock;
    if (!lock) return;
    const CallbackScope scope;
    try {
        py::reinterpret_borrow<py::object>(python_).attr("component_complete")();
    } catch (...) {
        setErrorFromException();
        failed(object());
    }
}

// Calls set_target with the wrapped target property, only for classes that define it.
void InstanceCore::targetSet(const QQmlProperty &property) {
    if (!record_->hasSetTarget || !python_) return;
    GilGuard lock;
    if (!lock) return;
    const CallbackScope scope;
    try {
        py::reinterpret_borrow<py::object>(python_).attr("set_target")(wrapQmlProperty(property));
    } catch (...) {
        setErrorFromException();
        failed(object());
    }
}

// Runs on the scene graph's render thread with the threaded render loop, while the GUI
// thread waits.
void InstanceCore::paintWith(QPainter *painter) {
    // Only for classes with paint() and a Python object; without the lock the frame gets nothing
    // drawn.
    if (!record_->hasPaint || !python_) return;
    GilGuard lock;
    if (!lock) return;
    const PaintedScope painted(object());
    const py::object self = py::reinterpret_borrow<py::object>(python_);
    const auto *item = static_cast<const QQuickItem *>(object());
    // The pass is shared with the painter wrapper given to paint(), and closed once paint()
    // returns, whether or not it failed.
    auto pass = std::make_shared<PaintPass>(painter, item->size());
    {
        const PaintingScope painting;
        // A failing paint() is reported; the frame keeps what was drawn.
        PythonCall frame(PythonCall::Report);
        runCallback([&] { self.attr("paint")(wrapPainter(pass)); });
    }
    pass->close();
}

// --- the three classes ----------------------------------------------------------------------

template <typename Base> InstanceOf<Base>::~InstanceOf() {
    // The Python side is let go before QML's element destructor runs.
    aboutToGo();
    QQmlPrivate::qdeclarativeelement_destructor(this);
}

// Matches the class name of each record level up the parent chain, then the property value source
// names, then whatever the Qt base class knows.
template <typename Base> void *InstanceOf<Base>::qt_metacast(const char *name) {
    if (!name) return nullptr;
    for (const TypeRecord *level = &record(); level; level = level->parent) {
        if (level->className == name) return static_cast<void *>(this);
    }
    if (!strcmp(name, "QQmlPropertyValueSource") ||
        !strcmp(name, "org.qt-project.Qt.QQmlPropertyValueSource"))
        return static_cast<QQmlPropertyValueSource *>(this);
    return Base::qt_metacast(name);
}

// The three bases a class for QML may derive from are instantiated here.
template class InstanceOf<QObject>;
template class InstanceOf<QQuickItem>;
template class InstanceOf<QQuickPaintedItem>;

Instance<QQuickPaintedItem>::Instance(const TypeRecord &record) : InstanceOf(record) {
    // A change of the item's antialiasing property is passed to
    // QQuickPaintedItem::setAntialiasing.
    connect(this, &QQuickItem::antialiasingChanged, this,
            [this](bool on) { QQuickPaintedItem::setAntialiasing(on); });
}

// The offset of QQmlParserStatus within the instance class of the base; -1 for a base outside the
// three.
int parserStatusOffset(BaseKind base) {
    switch (base) {
    case BaseKind::Object:
        return QQmlPrivate::StaticCastSelector<Instance<QObject>, QQmlParserStatus>::cast();
    case BaseKind::Item:
        return QQmlPrivate::StaticCastSelector<Instance<QQuickItem>, QQmlParserStatus>::cast();
    case BaseKind::PaintedItem:
        return QQmlPrivate::StaticCastSelector<Instance<QQuickPaintedItem>, QQmlParserStatus>::cast();
    }
    return -1;
}

// The same, for QQmlPropertyValueSource.
int valueSourceOffset(BaseKind base) {
    using Source = QQmlPropertyValueSource;
    switch (base) {
    case BaseKind::Object:
        return QQmlPrivate::StaticCastSelector<Instance<QObject>, Source>::cast();
    case BaseKind::Item:
        return QQmlPrivate::StaticCastSelector<Instance<QQuickItem>, Source>::cast();
    case BaseKind::PaintedItem:
        return QQmlPrivate::StaticCastSelector<Instance<QQuickPaintedItem>, Source>::cast();
    }
    return -1;
}

// Gives the core only to the class it was made for, and only once: the slots are cleared when it
// is taken.
InstanceCore *takeInstanceInTheMaking(PyTypeObject *type) {
    if (!inTheMaking || inTheMakingType != type) return nullptr;
    InstanceCore *taken = inTheMaking;
    inTheMaking = nullptr;
    inTheMakingType = nullptr;
    return taken;
}

QObject *makeForQml(const TypeRecord &record, void *memory, QObject *parent) {
    // QML may hand memory to construct in; otherwise the record allocates.
    QObject *object = memory ? record.constructAt(memory) : record.construct();
    if (parent) object->setParent(parent);
    GilGuard lock;
    if (!lock) return object;
    InstanceCore *core = InstanceCore::of(object);
    // The outer slots are saved and restored, so a class whose constructor makes another instance
    // for QML gets its own core back.
    InstanceCore *outer = inTheMaking;
    PyTypeObject *outerType = inTheMakingType;
    inTheMaking = core;
    inTheMakingType = reinterpret_cast<PyTypeObject *>(record.cls.ptr());
    PyObject *self = PyObject_CallNoArgs(record.cls.ptr());
    inTheMaking = outer;
    inTheMakingType = outerType;
    if (!self) {
        // Qt goes on with an instance that has no Python object: its stored properties work,
        // its methods raise.
        const CallbackScope scope;
        callbackFailed();
        return object;
    }
    Py_DECREF(self); // the instance holds it
    return object;
}

// A class that is not declared raises; outside the object's thread found.get() raises unless
// anyThread is set. The core, found by dynamic_cast once, is kept in the reference for later
// calls.
InstanceCore &instanceOf(py::handle wrapper, const ObjectRef *&ref, bool anyThread) {
    if (!isDeclaredClass(reinterpret_cast<PyObject *>(Py_TYPE(wrapper.ptr()))))
        throw py::type_error(std::string(Py_TYPE(wrapper.ptr())->tp_name) +
                             " is no class for QML: declared properties and signals work on "
                             "classes derived from oxa_.Object, oxa_.Item or oxa_.PaintedItem");
    const ObjectRef &found = refOf(wrapper);
    QObject *object = found.getFromAnyThread();
    // Raises, unless the render thread paints the object.
    if (!anyThread && object->thread() != QThread::currentThread()) found.get();
    auto *core = static_cast<InstanceCore *>(found.part()); // a cross-cast costs, done once
    if (!core) {
        core = InstanceCore::of(object);
        if (!core)
            throw py::type_error(std::string("expected an instance of a class for QML, got ") +
                                 Py_TYPE(wrapper.ptr())->tp_name);
        found.keepPart(core);
    }
    ref = &found;
    return *core;
}

// Once the reference is released, the core holds its Python object strongly, so the Python object
// stays as long as the Qt object keeps it.
void releaseToQt(py::handle wrapper) {
    ObjectRef &ref = refOf(wrapper);
    ref.release();
    if (InstanceCore *core = InstanceCore::of(ref.peek())) core->holdPython();
}

} // namespace oxa
