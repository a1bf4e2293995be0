// Live reload. The engine's component cache holds every compiled document by URL, so loading
// a file again shows its old content: the cache is cleared first. The new document is
// compiled before the old objects go, so that a broken edit keeps the last good window.
#include "reload/reload.h"

#include <QHash>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickView>
#include <QQuickWindow>

#include <stdexcept>

namespace oxa {

namespace {

struct Load {
    QUrl url;
    QList<QPointer<QObject>> made;
};

// Used on the application's thread only.
QHash<QQmlApplicationEngine *, QList<Load>> &loads() {
    static QHash<QQmlApplicationEngine *, QList<Load>> table;
    return table;
}

void tell(const QList<QQmlError> &errors) {
    for (const QQmlError &error : errors)
        qWarning().noquote() << error.toString();
}

// Compiles the document afresh (the cache was cleared); its errors, if any.
QList<QQmlError> compile(QQmlEngine *engine, const QUrl &url) {
    QQmlComponent component(engine, url, QQmlComponent::PreferSynchronous);
    return component.isError() ? component.errors() : QList<QQmlError>();
}

} // namespace

void recordLoad(QQmlApplicationEngine *engine, const QUrl &url, const QList<QObject *> &made) {
    if (!loads().contains(engine))
        QObject::connect(engine, &QObject::destroyed, [engine] { loads().remove(engine); });
    QList<Load> &list = loads()[engine];
    for (Load &load : list) {
        if (load.url == url) { // loaded again: the new objects are the document's
            load.made.clear();
            for (QObject *object : made)
                load.made.append(object);
            return;
        }
    }
    Load load{url, {}};
    for (QObject *object : made)
        load.made.append(object);
    list.append(load);
}

QList<QQmlError> reloadView(QQuickView *view) {
    const QUrl url = view->source();
    if (url.isEmpty()) throw std::runtime_error("the view has no source to reload");
    view->engine()->clearComponentCache();
    QList<QQmlError> errors = compile(view->engine(), url);
    if (errors.isEmpty()) {
        view->setSource(url);
        errors = view->errors();
    }
    tell(errors);
    return errors;
}

QList<QQmlError> reloadEngine(QQmlApplicationEngine *engine) {
    const QList<Load> list = loads().value(engine);
    if (list.isEmpty()) throw std::runtime_error("the engine loaded no document to reload");
    engine->clearComponentCache();
    QList<QQmlError> errors;
    for (const Load &load : list)
        errors += compile(engine, load.url);
    if (!errors.isEmpty()) {
        tell(errors);
        return errors;
    }
    for (const Load &load : list) {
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
        for (int i = 0; i < made.size() && i < load.made.size(); ++i) {
            auto *old = qobject_cast<QWindow *>(load.made[i].data());
            auto *now = qobject_cast<QWindow *>(made[i]);
            if (old && now) {
                now->setGeometry(old->geometry());
                if (old->visibility() == QWindow::Maximized || old->visibility() == QWindow::FullScreen)
                    now->setVisibility(old->visibility());
            }
        }
        for (const QPointer<QObject> &old : load.made)
            delete old.data();
        recordLoad(engine, load.url, made);
    }
    tell(errors);
    return errors;
}

QStringList documentFiles(QObject *target) {
    QStringList files;
    // A source given as a path is a URL without scheme, resolved as the engine resolves it.
    const auto add = [&](QQmlEngine *engine, const QUrl &url) {
        const QUrl resolved = engine->baseUrl().resolved(url);
        if (resolved.isLocalFile()) files.append(resolved.toLocalFile());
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
