/*
 * Registers Python-defined classes with QML through Qt's private qmlregister entry point, building
 * each RegisterType from a record's meta-object, meta-type ids, object size and interface offsets.
 * QML calls its creation and attached-property functions with no user data, so a fixed pool of
 * template instantiations is generated at compile time, and each registered record is bound to the
 * next free slot in one of two tables that those functions read. Texts handed to QML are copied
 * into storage kept for the process. Each accepted registration is appended to one list, which
 * serves both the duplicate checks and registrations(). Singletons hold their Python objects in
 * shared sources that releaseSingletonSources clears.
 */
#include "types/registration.h"

#include "convert/objects.h"
#include "object/wrap.h"
#include "qml/stand_in.h"
#include "runtime/errors.h"
#include "runtime/gil.h"
#include "types/instance.h"

#include <QHash>
#include <QPointer>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtQml>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace oxa {

namespace {

// QML calls these without data: each registered class takes one function of each table.
constexpr size_t poolSize = 256;
// Slot N's creator and attacher read entry N here; a function is only handed to QML after slotFor
// has filled its entry, so the null entries past creatableUsed or attachedUsed are never read.
std::array<const TypeRecord *, poolSize> creatableAt{};
std::array<const TypeRecord *, poolSize> attachedAt{};
size_t creatableUsed = 0;
size_t attachedUsed = 0;
// Reverse lookup, so a record registered twice (for example under two URIs) reuses its first
// creator slot instead of taking another.
QHash<const TypeRecord *, int> creatableSlot;
// Kept apart from creatableSlot, so one record may hold a creator slot and an attacher slot with
// different numbers.
QHash<const TypeRecord *, int> attachedSlot; // by the class of the attached object

// One instantiation per N: the memory QML allocated (objectSize bytes) goes to makeForQml together
// with the record bound to slot N.
template <size_t N> void createAt(void *memory) {
    makeForQml(*creatableAt[N], memory);
}
// The attached instance gets no memory of its own (nullptr), and the object it is attached to is
// passed last.
template <size_t N> QObject *attachTo(QObject *object) {
    return makeForQml(*attachedAt[N], nullptr, object);
}
// Expands the index pack into one pointer per slot: index_sequence<0, 1, 2> gives {&createAt<0>,
// &createAt<1>, &createAt<2>}.
template <size_t... I> constexpr auto creators(std::index_sequence<I...>) {
    return std::array<void (*)(void *), sizeof...(I)>{&createAt<I>...};
}
template <size_t... I> constexpr auto attachers(std::index_sequence<I...>) {
    return std::array<QQmlAttachedPropertiesFunc, sizeof...(I)>{&attachTo<I>...};
}
// Built once at namespace scope: 256 distinct addresses per table, so each pointer alone tells
// which table entry, and thus which record, it serves.
const auto creatorFunctions = creators(std::make_index_sequence<poolSize>());
const auto attacherFunctions = attachers(std::make_index_sequence<poolSize>());

// Returns the record's existing slot, or binds it to the next free one: with used at 3, a new
// record is written to table[3], remembered as 3, and used becomes 4.
int slotFor(QHash<const TypeRecord *, int> &slots, std::array<const TypeRecord *, poolSize> &table,
            size_t &used, const TypeRecord &record) {
    const auto found = slots.constFind(&record);
    if (found != slots.constEnd()) return found.value();
    // The 257th distinct record is refused rather than written past the fixed array; a record that
    // already has a slot still succeeds.
    if (used == poolSize)
        throw std::invalid_argument(record.pythonName + ": no more than " +
                                    std::to_string(poolSize) +
                                    " classes can be registered with QML in one process");
    table[used] = &record;
    slots.insert(&record, int(used));
    return int(used++);
}

// QML keeps the texts it is given: they live here for the process.
const char *kept(const std::string &text) {
    // A deque keeps references to existing elements valid on push_back, so pointers returned
    // earlier survive later calls; a repeated text is appended again as a new copy.
    static std::deque<QByteArray> texts;
    texts.push_back(QByteArray::fromStdString(text));
    return texts.back().constData();
}

// A function-local static exists before the first registration, whatever the order of static
// initialisation.
std::vector<Registration> &table() {
    static std::vector<Registration> registered;
    return registered;
}

// Called before anything else in both registration functions, so a rejected name leaves no slot
// taken and nothing registered.
void checkNames(const std::string &what, const std::string &uri, int major, int minor,
                const std::string &name) {
    // "Charts" and "Charts.Bars" match; "Charts..Bars", "1Charts" or an empty string do not.
    static const QRegularExpression uriPattern(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    // "Bar" and "Bar_2" pass; "bar" or "_Bar" fail.
    static const QRegularExpression namePattern(QStringLiteral("^[A-Z][A-Za-z0-9_]*$"));
    if (!uriPattern.match(QString::fromStdString(uri)).hasMatch())
        throw std::invalid_argument(what + ": QML cannot import the module name '" + uri +
                                    "' (dot-separated identifiers)");
    if (!namePattern.match(QString::fromStdString(name)).hasMatch())
        throw std::invalid_argument(what + ": QML cannot use '" + name +
                                    "' as a type name (an identifier that starts with an "
                                    "upper-case letter)");
    if (major < 0 || minor < 0)
        throw std::invalid_argument(what + ": a version is two numbers of 0 or more");
    // Only an exact match of URI, major, minor and name counts: the same name under 1.1 after 1.0
    // passes. Singletons sit in the same table, so a type and a singleton cannot share a name in
    // one version.
    for (const Registration &known : table()) {
        if (known.uri == uri && known.major == major && known.minor == minor && known.name == name)
            throw std::invalid_argument(what + ": " + uri + " " + std::to_string(major) + "." +
                                        std::to_string(minor) + " already has a type " + name);
    }
}

// Where QML finds the interfaces of an instance, from the start of its QObject.
QQmlPrivate::RegisterType typeFor(const TypeRecord &record) {
    // Zero-initialised, so fields that neither this function nor its caller sets (create, uri, the
    // attached-properties members) stay empty.
    QQmlPrivate::RegisterType type{};
    type.version = 0;
    type.typeId = record.pointerType;
    type.listId = record.listType;
    type.objectSize = int(record.objectSize());
    type.metaObject = record.meta;
    // Both casts are offsets from the QObject to an interface; -1 tells QML there is none, so the
    // value-source interface is offered only when the class defines the setTarget hook.
    type.parserStatusCast = parserStatusOffset(record.base);
    type.valueSourceCast = record.hasSetTarget ? valueSourceOffset(record.base) : -1;
    type.valueInterceptorCast = -1;
    return type;
}

// A singleton's instance in each engine.
struct SingletonSource {
    py::object instance;  // a Python object shown to every engine
    py::object factory;   // or factory(engine) for each
    const TypeRecord *record = nullptr; // or an instance of the class for each
    std::map<QQmlEngine *, QJSValue> standIns; // what keeps stand-ins alive, by engine
};

// Every source, so that their Python objects go while the interpreter is whole (QML keeps
// the sources to the end of the process).
std::vector<std::weak_ptr<SingletonSource>> &liveSources() {
    // Weak pointers: the registration's callback holds the strong reference, and this list only
    // reaches sources that are still alive.
    static std::vector<std::weak_ptr<SingletonSource>> sources;
    return sources;
}

// Called by QML for each engine. Without the interpreter lock it returns nullptr; otherwise one
// case fills result: a fresh record instance, a wrapped Qt object from the shared instance or the
// factory, or a map for any other Python object.
QObject *singletonFor(const std::shared_ptr<SingletonSource> &source, QQmlEngine *engine) {
    GilGuard lock;
    if (!lock) return nullptr;
    QObject *result = nullptr;
    runCallback([&] {
        // A record without a factory yields a new instance for each engine that asks.
        if (source->record && !source->factory) {
            result = makeForQml(*source->record, nullptr);
            return;
        }
        py::object made = source->instance;
        const bool shared = bool(made);
        if (!shared && !source->factory) return; // the interpreter is finishing
        if (!shared) made = source->factory(wrapObject(engine));
        if (QObject *object = qtObjectCrossing().wrapped(made)) {
            if (shared) {
                // C++ ownership because this one object is shown to every engine, so no engine may
                // delete it when its JavaScript wrapper is collected.
                QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
            } else {
                releaseToQt(made); // the engine owns what the factory made for it
            }
            result = object;
            return;
        }
        // Any other Python object is shown as context properties show it.
        PyObjectMap *map = PyObjectMap::of(made, engine);
        // The engine's JavaScript value for the map is held per engine and dropped when that
        // engine is destroyed; the lambda captures the shared source, keeping it alive while the
        // connection lasts.
        source->standIns[engine] = map->jsValue();
        QObject::connect(engine, &QObject::destroyed, engine,
                         [source, engine] { source->standIns.erase(engine); });
        result = map;
    });
    return result;
}

} // namespace

void registerAnonymousType(const TypeRecord &record) {
    // The record goes to QML with uri and element name left null, so it can serve as a property or
    // list type without being usable by name.
    QQmlPrivate::RegisterType type = typeFor(record);
    QQmlPrivate::qmlregister(QQmlPrivate::TypeRegistration, &type);
}

void registerType(const TypeRecord &record, const std::string &uri, int major, int minor,
                  const std::string &name, const QString *uncreatableReason,
                  const TypeRecord *attached) {
    checkNames(record.pythonName, uri, major, minor, name);
    QQmlPrivate::RegisterType type = typeFor(record);
    // An uncreatable type takes no creator slot; QML reports the reason when a document tries to
    // create it.
    if (uncreatableReason) {
        type.noCreationReason = *uncreatableReason;
    } else {
        type.create = creatorFunctions[size_t(
            slotFor(creatableSlot, creatableAt, creatableUsed, record))];
    }
    if (attached) {
        // The slot is keyed by the attached class's record, so two types that share one attached
        // class share one attacher function.
        type.attachedPropertiesFunction = attacherFunctions[size_t(
            slotFor(attachedSlot, attachedAt, attachedUsed, *attached))];
        type.attachedPropertiesMetaObject = attached->meta;
    }
    type.uri = kept(uri);
    type.versionMajor = major;
    type.versionMinor = minor;
    type.elementName = kept(name);
    // If QML refuses, the slots taken above stay bound; a later registration of the same record
    // reuses them.
    if (QQmlPrivate::qmlregister(QQmlPrivate::TypeRegistration, &type) < 0)
        throw std::invalid_argument(record.pythonName + ": QML refused to register " + name +
                                    " in " + uri + " (see its message above)");
    // Appended only after QML accepted the type, so checkNames' duplicate test sees only
    // registrations that succeeded.
    Registration registration;
    registration.kind = uncreatableReason ? Registration::Uncreatable : Registration::Creatable;
    registration.uri = uri;
    registration.major = major;
    registration.minor = minor;
    registration.name = name;
    registration.record = &record;
    registration.attached = attached;
    if (uncreatableReason) registration.reason = uncreatableReason->toStdString();
    table().push_back(registration);
}

void registerSingleton(const std::string &uri, int major, int minor, const std::string &name,
                       py::object instance, py::object factory, const TypeRecord *record) {
    // A singleton without a record labels its errors with the QML name.
    checkNames(record ? record->pythonName : name, uri, major, minor, name);
    auto source = std::make_shared<SingletonSource>();
    liveSources().push_back(source);
    source->instance = std::move(instance);
    source->factory = std::move(factory);
    source->record = record;
    // The meta-object QML checks the singleton against: the record's, or the class of a wrapped Qt
    // instance, else plain QObject.
    const QMetaObject *meta = &QObject::staticMetaObject;
    int typeId = QMetaType::QObjectStar;
    if (record) {
        meta = record->meta;
        typeId = record->pointerType;
    } else if (!source->instance) {
        // a factory: what it makes is known only then
    } else if (QObject *object = qtObjectCrossing().wrapped(source->instance)) {
        meta = object->metaObject();
    }
    QQmlPrivate::RegisterSingletonType api{};
    api.version = 3;
    api.uri = kept(uri);
    api.versionMajor = major;
    api.versionMinor = minor;
    api.typeName = kept(name);
    api.instanceMetaObject = meta;
    api.typeId = typeId;
    // Captures the shared source by value, so the source lives as long as QML keeps this callback.
    api.generalizedQobjectApi = [source](QQmlEngine *engine, QJSEngine *) {
        return singletonFor(source, engine);
    };
    if (QQmlPrivate::qmlregister(QQmlPrivate::SingletonRegistration, &api) < 0)
        throw std::invalid_argument(name + ": QML refused to register the singleton in " + uri +
                                    " (see its message above)");
    Registration registration;
    // Singletons enter the same table as types, so later names in this URI and version are checked
    // against them too.
    registration.kind = Registration::Singleton;
    registration.uri = uri;
    registration.major = major;
    registration.minor = minor;
    registration.name = name;
    registration.record = record;
    table().push_back(registration);
}

py::object attachedPropertiesObject(const TypeRecord &attaching, py::handle object, bool create) {
    QObject *target = unwrapObject(object);
    if (!target) throw py::type_error("expected a Qt object, got None");
    // Finds the attacher bound to attaching's meta-object for the target; a class never registered
    // as attached yields no function and a ValueError.
    QQmlAttachedPropertiesFunc function =
        qmlAttachedPropertiesFunction(target, attaching.meta);
    if (!function)
        throw std::invalid_argument(attaching.pythonName + " has no attached properties");
    QObject *attached = nullptr;
    {
        const GilRelease unlocked; // making one runs the attached class's __init__
        attached = qmlAttachedPropertiesObject(target, function, create);
    }
    // When create is false and no attached object exists yet, attached stays null, which the
    // header documents as None.
    return wrapObject(attached);
}

void releaseSingletonSources() {
    // Sources whose registrations are gone have expired and are skipped; live ones only lose their
    // Python references.
    for (const std::weak_ptr<SingletonSource> &each : liveSources()) {
        if (const std::shared_ptr<SingletonSource> source = each.lock()) {
            source->instance = py::object();
            source->factory = py::object();
        }
    }
}

const std::vector<Registration> &registrations() {
    return table();
}

} // namespace oxa
