#include "object/metaobject.h"

#include "convert/strings.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <iterator>
#include <unordered_map>

namespace oxa {

namespace {

// The live Python object of each meta-object, so that the same meta-object comes back as the
// same Python object. A QML object's meta-object dies with it and a new one may take its
// address: an entry is used only while what it was made from still matches.
struct Cached {
    py::weakref wrapper;
    QByteArray className;
    int methodCount;
    int propertyCount;
    const QMetaObject *superClass;

    bool describes(const QMetaObject *meta) const {
        return methodCount == meta->methodCount() && propertyCount == meta->propertyCount() &&
               superClass == meta->superClass() && className == meta->className();
    }
};

// Never destroyed: it holds Python references, and the interpreter is gone by then.
std::unordered_map<const QMetaObject *, Cached> &cache() {
    static auto *map = new std::unordered_map<const QMetaObject *, Cached>;
    return *map;
}

py::object cached(const QMetaObject *meta) {
    auto &map = cache();
    auto found = map.find(meta);
    if (found == map.end() || !found->second.describes(meta)) return py::object();
    py::object wrapper = found->second.wrapper();
    return wrapper.is_none() ? py::object() : wrapper;
}

void remember(const QMetaObject *meta, const py::object &wrapper) {
    auto &map = cache();
    static size_t purgeAt = 64;
    if (map.size() >= purgeAt) { // forget the entries whose Python object is gone
        for (auto entry = map.begin(); entry != map.end();) {
            entry = entry->second.wrapper().is_none() ? map.erase(entry) : std::next(entry);
        }
        purgeAt = 2 * map.size() + 64;
    }
    map[meta] = Cached{py::weakref(wrapper), meta->className(), meta->methodCount(),
                       meta->propertyCount(), meta->superClass()};
}

} // namespace

py::object wrapMetaObject(const QMetaObject *meta) {
    if (!meta) return py::none();
    if (py::object wrapper = cached(meta)) return wrapper;
    MetaObjectInfo info;
    info.className = meta->className();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        switch (method.methodType()) {
        case QMetaMethod::Method:
        case QMetaMethod::Slot:
            info.methods.push_back(method.methodSignature());
            break;
        case QMetaMethod::Signal:
            info.signals.push_back(method.methodSignature());
            break;
        default:
            break;
        }
    }
    for (int i = 0; i < meta->propertyCount(); ++i)
        info.properties.push_back(meta->property(i).name());
    info.superClass = wrapMetaObject(meta->superClass());
    py::object wrapper = py::cast(std::move(info));
    remember(meta, wrapper);
    return wrapper;
}

} // namespace oxa
