// Reloading QML documents from disk: a view's or an application engine's documents are
// loaded again, past the engine's component cache, keeping the engine (its context
// properties, image providers and Python objects) and the windows' places.
#pragma once

#include <QList>
#include <QObject>
#include <QQmlError>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class QQmlApplicationEngine;
class QQuickView;

namespace oxa {

// Remembers what one load() of an application engine made, so that reload() can make it again.
void recordLoad(QQmlApplicationEngine *engine, const QUrl &url, const QList<QObject *> &made);

// Remembers a view's initial properties (QQuickView keeps its own out of reach), for the
// roots its reloads make.
void rememberInitialProperties(QQuickView *view, const QVariantMap &values);

// Whether an object is an old one of a reload, hidden and about to be deleted.
bool isRetired(QObject *object);

// Loads the view's source again. A document whose root cannot be made (it does not compile,
// or a required property is missing) leaves the view as it is; its errors are returned (and
// told to Qt's message handler). Call without the interpreter lock (QML runs).
QList<QQmlError> reloadView(QQuickView *view);

// Loads every document the engine loaded again, each new window in its old one's place, then
// deletes the old objects. A document that does not compile leaves them all as they are.
// Call without the interpreter lock.
QList<QQmlError> reloadEngine(QQmlApplicationEngine *engine);

// The local files of the documents a view shows or an application engine loaded.
QStringList documentFiles(QObject *target);

} // namespace oxa
