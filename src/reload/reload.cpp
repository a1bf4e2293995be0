// Live reload. The engine's component cache holds every compiled document by URL, so loading
// a file again shows its old content: the cache is cleared first. The new document is
// compiled and its objects made before the old ones go, so that a broken edit keeps the last
// good window. The old objects are deleted at once, or, when JavaScript is running (a QML
// handler called the reload), hidden and deleted from the event loop: an object must not go
// while one of its handlers runs.
#include "reload/reload.h"

#include "runtime/qml_errors.h"

#include <QHash>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

#include <stdexcept>

namespace oxa {

namespace {

struct Load {
    QUrl url;
    QList<QPointer<QObject>> made;
};

// Each application engine's loads, in order. Used on the application's thread only.
QHash<QQmlApplicationEngine *, QList<Load>> &loads() {
    static QHash<QQmlApplicationEngine *, QList<Load>> table;
    return table;
}

// Each view's initial properties, for the roots its reloads make.
QHash<QQuickView *, QVariantMap> &initialProperties() {
    static QHash<QQuickView *, QVariantMap> table;
    return table;
}

const char *const retiredName = "_oxa_retired";

void tell(const QList<QQmlError> &errors) {
    for (const QQmlError &error : errors)
        qWarning().noquote() << error.toString();
}

// Compiles the document afresh (the cache was cleared); its errors, if any.
QList<QQmlError> compile(QQmlEngine *engine, const QUrl &url) {
    QQmlComponent component(engine, url, QQmlComponent::PreferSynchronous);
    return component.isError() ? component.errors() : QList<QQmlError>();
}

// An old object of a reload goes: at once, or hidden and deleted from the event loop.
void retire(QObject *old, QQmlEngine *engine) {
    if (!old) return;
    if (!javaScriptRunning(engine)) {
        delete old;
        return;
    }
    old->setProperty(retiredName, true);
    if (auto *item = qobject_cast<QQuickItem *>(old)) {
        item->setVisible(false);
        item->setParentItem(nullptr);
    } else if (auto *window = qobject_cast<QWindow *>(old)) {
        window->hide();
    }
    old->deleteLater();
}

QList<QObject *> listed(const QList<QPointer<QObject>> &objects) {
    QList<QObject *> list;
    for (const QPointer<QObject> &object : objects)
        if (object) list.append(object.data());
    return list;
}

} // namespace

void recordLoad(QQmlApplicationEngine *engine, const QUrl &url, const QList<QObject *> &made) {
    if (!loads().contains(engine))
        QObject::connect(engine, &QObject::destroyed, [engine] { loads().remove(engine); });
    Load load{url, {}};
    for (QObject *object : made)
        load.made.append(object);
    loads()[engine].append(load);
}

void rememberInitialProperties(QQuickView *view, const QVariantMap &values) {
    if (!initialProperties().contains(view))
        QObject::connect(view, &QObject::destroyed, [view] { initialProperties().remove(view); });
    initialProperties()[view] = values;
}

bool isRetired(QObject *object) {
    return object->property(retiredName).toBool();
}

QList<QQmlError> reloadView(QQuickView *view) {
    const QUrl url = view->source();
    if (url.isEmpty()) throw std::runtime_error("the view has no source to reload");
    QQmlEngine *engine = view->engine();
    engine->clearComponentCache();
    auto *component = new QQmlComponent(engine, url, QQmlComponent::PreferSynchronous, view);
    if (component->isLoading()) { // a remote document: the view loads it as it loads any
        delete component;
        view->setSource(url);
        return view->errors();
    }
    QList<QQmlError> errors = component->errors();
    QObject *made = errors.isEmpty()
                        ? component->createWithInitialProperties(initialProperties().value(view), view->rootContext())
                        : nullptr;
    if (!made) { // the view keeps what it shows
        if (errors.isEmpty()) errors = component->errors();
        delete component;
        tell(errors);
        return errors;
    }
    if (!qobject_cast<QQuickItem *>(made)) {
        delete made;
        delete component;
        QQmlError error;
        error.setUrl(url);
        error.setDescription(QStringLiteral("a view shows an Item: the reloaded document's root is not one"));
        tell({error});
        return {error};
    }
    QList<QPointer<QQmlComponent>> oldComponents;
    for (QQmlComponent *child : view->findChildren<QQmlComponent *>(QString(), Qt::FindDirectChildrenOnly))
        if (child != component) oldComponents.append(child);
    // setContent() deletes the old root at once: from a handler of it, the new root takes
    // its place once the handler returned.
    const QPointer<QQuickView> guarded = view;
    const QPointer<QQmlComponent> fresh = component;
    const QPointer<QObject> root = made;
    const auto swap = [guarded, url, fresh, root, oldComponents] {
        if (!guarded || !fresh || !root) {
            delete root.data();
            return;
        }
        guarded->setContent(url, fresh, root); // deletes the old root
        for (const QPointer<QQmlComponent> &oldComponent : oldComponents) // the old documents' components
            if (oldComponent) oldComponent->deleteLater();
    };
    if (javaScriptRunning(engine)) {
        QMetaObject::invokeMethod(view, swap, Qt::QueuedConnection);
        return {};
    }
    swap();
    return view->errors();
}

QList<QQmlError> reloadEngine(QQmlApplicationEngine *engine) {
    if (loads().value(engine).isEmpty()) throw std::runtime_error("the engine loaded no document to reload");
    engine->clearComponentCache();
    QList<QQmlError> errors;
    for (const Load &load : loads().value(engine))
        errors += compile(engine, load.url);
    if (!errors.isEmpty()) {
        tell(errors);
        return errors;
    }
    const int count = loads().value(engine).size();
    for (int index = 0; index < count; ++index) {
        const Load load = loads().value(engine).value(index);
        const QList<QObject *> before = engine->rootObjects();
        engine->load(load.url);
        QList<QObject *> made;
        for (QObject *object : engine->rootObjects())
            if (!before.contains(object)) made.append(object);
        if (made.isEmpty()) { // compiled, but its objects could not be made: the old ones stay
            QQmlError error;
            error.setUrl(load.url);
            error.setDescription(QStringLiteral("the reloaded document made no object"));
            errors.append(error);
            continue;
        }
        const QList<QObject *> old = listed(load.made);
        for (int i = 0; i < made.size() && i < old.size(); ++i) {
            auto *was = qobject_cast<QWindow *>(old[i]);
            auto *now = qobject_cast<QWindow *>(made[i]);
            if (was && now) {
                now->setGeometry(was->geometry());
                if (was->visibility() == QWindow::Maximized || was->visibility() == QWindow::FullScreen)
                    now->setVisibility(was->visibility());
            }
        }
        for (QObject *object : old)
            retire(object, engine);
        if (loads().contains(engine)) {
            Load &entry = loads()[engine][index];
            entry.made.clear();
            for (QObject *object : made)
                entry.made.append(object);
        }
    }
    tell(errors);
    return errors;
}

QStringList documentFiles(QObject *target) {
    QStringList files;
    // A source given as a path is a URL without scheme, resolved as the engine resolves it.
    const auto add = [&](QQmlEngine *engine, const QUrl &url) {
        const QUrl resolved = engine->baseUrl().resolved(url);
        if (resolved.isLocalFile() && !files.contains(resolved.toLocalFile())) files.append(resolved.toLocalFile());
    };
    if (auto *view = qobject_cast<QQuickView *>(target)) {
        if (!view->source().isEmpty()) add(view->engine(), view->source());
    } else if (auto *engine = qobject_cast<QQmlApplicationEngine *>(target)) {
        for (const Load &load : loads().value(engine))
            add(engine, load.url);
    }
    return files;
}

} // namespace oxa
