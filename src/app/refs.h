// Wrapper types of the application and QML hosting classes.
#pragma once

#include "object/wrap.h"

#include <QApplication>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>

namespace oxa {

// Each Ref names its wrapped Qt class in RefOf and its Python class name in pythonName.
// hosting.cpp reaches the wrapped object through object() with that type, as ViewRef gives a
// QQuickView.
struct CoreApplicationRef : RefOf<QCoreApplication> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QCoreApplication";
};
// The application Refs follow Qt's own inheritance: QCoreApplication, then QGuiApplication, then
// QApplication, each naming the one before it.
struct GuiApplicationRef : RefOf<QGuiApplication, CoreApplicationRef> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QGuiApplication";
};
struct ApplicationRef : RefOf<QApplication, GuiApplicationRef> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QApplication";
};
struct TimerRef : RefOf<QTimer> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QTimer";
};
struct SocketNotifierRef : RefOf<QSocketNotifier> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QSocketNotifier";
};
struct FileSystemWatcherRef : RefOf<QFileSystemWatcher> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QFileSystemWatcher";
};
// hosting.cpp registers ViewRef, EngineRef and ItemRef with ObjectRef as their Python base.
struct ViewRef : RefOf<QQuickView> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QQuickView";
};
struct EngineRef : RefOf<QQmlEngine> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QQmlEngine";
};
// QQmlApplicationEngine is a QQmlEngine, so this Ref names EngineRef.
struct ApplicationEngineRef : RefOf<QQmlApplicationEngine, EngineRef> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QQmlApplicationEngine";
};
struct WindowRef : RefOf<QQuickWindow> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QQuickWindow";
};
struct ContextRef : RefOf<QQmlContext> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QQmlContext";
};
struct ItemRef : RefOf<QQuickItem> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QQuickItem";
};
// py::class_<PaintedItemRef, ItemRef> in hosting.cpp relies on this base, and construction is
// refused there, so Python cannot make one directly.
struct PaintedItemRef : RefOf<QQuickPaintedItem, ItemRef> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "QQuickPaintedItem";
};

} // namespace oxa
