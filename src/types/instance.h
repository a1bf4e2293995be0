// Instances of classes written in Python: a Qt object (QObject, QQuickItem or
// QQuickPaintedItem) whose meta-object is its class's record's, whose properties live here
// (or in the Python getter and setter), whose signals Qt emits as any other, and whose slots
// call the Python object's methods.
//
// The Python object and the Qt object live as one. Made by QML (or given a Qt parent), the Qt
// object holds its Python object, which lives exactly as long as it; made by Python without a
// parent, the Python object owns the Qt object, which holds it weakly.
#pragma once

#include "object/wrap.h"
#include "types/record.h"

#include <QPointer>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QQmlProperty>
#include <QQmlPropertyValueSource>
#include <QQuickPaintedItem>

#include <vector>

namespace oxa {

class InstanceCore {
public:
    explicit InstanceCore(const TypeRecord &record);
    virtual ~InstanceCore();
    InstanceCore(const InstanceCore &) = delete;
    InstanceCore &operator=(const InstanceCore &) = delete;

    const TypeRecord &record() const { return *record_; }
    virtual QObject *object() = 0;

    // The Python object: strong when Qt owns the pair, borrowed when Python does.
    PyObject *python() const { return python_; }
    void attachPython(PyObject *self, bool strong);
    // Qt takes the pair over (a parent, QML): the Python object is held from now on.
    void holdPython();
    bool holdsPython() const { return strong_; }
    // The Python object that owns the Qt object goes (and the Qt object with it, or, given a
    // Qt parent meanwhile, without its Python object).
    void detachPython();
    // Runs the class's about_to_be_destroyed once: before the Qt object goes, or, when the
    // Python object that owns the Qt object is finalized, then (while it is still whole).
    void runDestroyHook();

    // The meta-call of the record's members (id counts from the first of them); returns the
    // id less the record's count, as qt_metacall does.
    int metacall(QMetaObject::Call call, int id, void **arguments);

    // Python's side of a property (by flat index): the value, and a write that converts,
    // stores and emits the change signal (from a worker thread, in the object's thread). Need
    // the interpreter lock; ref is the instance's wrapper.
    py::object read(int index);
    void write(const ObjectRef &ref, int index, py::handle value);
    // Emits a signal (flat index) with Python arguments converted to its parameter types
    // (from a worker thread, in the object's thread).
    void emitSignal(const ObjectRef &ref, int index, const py::args &args);

    // The instance of a Qt object, or nullptr for any other object.
    static InstanceCore *of(QObject *object);

protected:
    void componentCompleted();
    void targetSet(const QQmlProperty &property);
    void aboutToGo();
    void paintWith(QPainter *painter);

private:
    struct List {
        InstanceCore *owner;
        int property;
        QList<QPointer<QObject>> items;
    };
    void readProperty(int index, void *place);
    void writeProperty(int index, const void *value);
    void invokeSlot(int index, void **arguments);
    static bool storeScalar(const DeclaredType &type, py::handle result, void *place);
    void store(int index, const QVariant &value);
    void emitChange(const ObjectRef &ref, int index);
    QVariant currentValue(int index); // a computed property's value, as its type
    QVariant valueBeforeWrite(int index);
    QQmlListProperty<QObject> listProperty(int index);
    void changedList(List &list);
    static void listAppend(QQmlListProperty<QObject> *property, QObject *item);
    static int listCount(QQmlListProperty<QObject> *property);
    static QObject *listAt(QQmlListProperty<QObject> *property, int index);
    static void listClear(QQmlListProperty<QObject> *property);
    static void listReplace(QQmlListProperty<QObject> *property, int index, QObject *item);
    static void listRemoveLast(QQmlListProperty<QObject> *property);

    const TypeRecord *record_;
    PyObject *python_ = nullptr;
    bool strong_ = false;
    bool hookRun_ = false; // about_to_be_destroyed ran
    std::vector<QVariant> values_;
    std::vector<List> lists_;
};

template <typename Base> class Instance;

// The three instance classes differ only in their Qt class and the hooks it offers.
template <typename Base>
class InstanceOf : public Base, public InstanceCore, public QQmlPropertyValueSource {
public:
    explicit InstanceOf(const TypeRecord &record) : InstanceCore(record) {}
    ~InstanceOf() override;
    // QML makes an instance in memory larger than the instance (its QML data follows it), as
    // it does for its own elements: deleting one frees the memory whole, without a size.
    static void operator delete(void *memory) { ::operator delete(memory); }
    static void operator delete(void *, void *) {}

    QObject *object() override { return this; }
    const QMetaObject *metaObject() const override {
        return QObject::d_ptr->metaObject ? QObject::d_ptr->dynamicMetaObject() : record().meta;
    }
    void *qt_metacast(const char *name) override;
    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override {
        id = Base::qt_metacall(call, id, arguments);
        if (id < 0) return id;
        return metacall(call, id, arguments);
    }
    void setTarget(const QQmlProperty &property) override { targetSet(property); }
};

template <> class Instance<QObject> final : public InstanceOf<QObject>, public QQmlParserStatus {
public:
    using InstanceOf::InstanceOf;
    void classBegin() override {}
    void componentComplete() override { componentCompleted(); }
};

template <> class Instance<QQuickItem> final : public InstanceOf<QQuickItem> {
public:
    using InstanceOf::InstanceOf;
    void componentComplete() override {
        QQuickItem::componentComplete();
        componentCompleted();
    }
};

template <> class Instance<QQuickPaintedItem> final : public InstanceOf<QQuickPaintedItem> {
public:
    // The item's QML "antialiasing" property also antialiases the painter's drawing, as it
    // does the edges of other items (QQuickPaintedItem keeps a setting of its own).
    explicit Instance(const TypeRecord &record);
    void componentComplete() override {
        QQuickPaintedItem::componentComplete();
        componentCompleted();
    }
    void paint(QPainter *painter) override { paintWith(painter); }
};

// Where QML finds the interfaces of an instance of a record, from the start of its QObject.
int parserStatusOffset(BaseKind base);
int valueSourceOffset(BaseKind base);

// The instance that QML is making on this thread, for the class's __init__ to take instead of
// making one; taken once.
InstanceCore *takeInstanceInTheMaking(PyTypeObject *type);

// The instance behind a wrapper of an instance, checked for use on this thread (or on the
// render thread that paints it) unless anyThread; TypeError for a wrapper of another object.
InstanceCore &instanceOf(py::handle wrapper, const ObjectRef *&ref, bool anyThread = false);

// Python hands an object over to Qt (a parent took it, an engine owns it): its wrapper no
// longer owns it, and an instance holds its Python object from then on.
void releaseToQt(py::handle wrapper);

// Makes an instance of the record the way QML does (in its memory, or with a parent): the Qt
// object, then its Python object (the class called with no arguments). A class whose call
// fails is reported; its instance then has no Python object.
QObject *makeForQml(const TypeRecord &record, void *memory, QObject *parent = nullptr);

} // namespace oxa
