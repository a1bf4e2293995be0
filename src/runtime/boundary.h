// The one way from Python into Qt code that can run QML, the event loop or wait for another
// thread. Every bound member that does so holds a QtCall, which in this order:
//   1. checks the object: alive, and used from its own thread (unless the member works from
//      any thread), raising RuntimeError otherwise, before anything else happens;
//   2. marks the thread as inside a call into Qt, so that a Python-owned Qt object whose
//      wrapper goes meanwhile is deleted later, not under the Qt code that is running;
//   3. opens the call, so that errors raised by Python callbacks inside are carried back;
//   4. captures the errors the QML engine reports, when the member asks for them;
// and run() then releases the interpreter lock, runs the Qt code, takes the lock back, and
// raises the carried Python error, then the QML error. Arguments are converted before run(),
// results after it.
#pragma once

#include "runtime/errors.h"
#include "runtime/gil.h"
#include "runtime/qml_errors.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>
#include <type_traits>
#include <utility>

namespace oxa {

// What a call does with the errors that the QML engine reports while it runs.
enum class QmlErrors {
    Ignore, // they stay Qt's warnings (a binding that fails after a property write)
    Raise,  // raised as JavaScriptError (a QML function or handler called from Python)
    Keep,   // kept for the caller as data (loading a document); a Python exception that the
            // QML code ran into is raised
};

// Members that Qt allows from any thread (connecting and disconnecting signals).
struct AnyThread {};

class QtCall {
public:
    // A call to the object of a wrapper (anything with get() and getFromAnyThread() that
    // raise for a destroyed object). The engine whose errors are captured is the object's
    // own unless given.
    template <typename Target>
    explicit QtCall(const Target &target, QmlErrors errors = QmlErrors::Ignore,
                    QQmlEngine *engine = nullptr)
        : QtCall(Checked{target.get()}, errors, engine) {}
    template <typename Target>
    QtCall(const Target &target, AnyThread)
        : QtCall(Checked{target.getFromAnyThread()}, QmlErrors::Ignore, nullptr) {}
    // A call that concerns no object yet (making one).
    struct NoObject {};
    explicit QtCall(NoObject, QmlErrors errors = QmlErrors::Ignore, QQmlEngine *engine = nullptr)
        : QtCall(Checked{nullptr}, errors, engine) {}

    QtCall(const QtCall &) = delete;
    QtCall &operator=(const QtCall &) = delete;

    // The object, as checked when the call was opened.
    QObject *object() const { return object_; }

    // Runs f without the interpreter lock, then raises what the call carried. Where f touches
    // Python (a change to a model's rows between Qt's notifications), it takes the lock back
    // with a GilGuard, which resumes this thread's own state.
    template <typename F> auto run(F &&f) -> decltype(f()) {
        using Result = decltype(f());
        if constexpr (std::is_void_v<Result>) {
            {
                const GilRelease unlocked;
                f();
            }
            raise();
        } else {
            std::optional<Result> result;
            {
                const GilRelease unlocked;
                result.emplace(f());
            }
            raise();
            return std::move(*result);
        }
    }

    // The errors the engine reported during run() (QmlErrors::Keep).
    QList<QQmlError> errors() const;

private:
    struct Checked {
        QObject *object;
    };
    QtCall(Checked checked, QmlErrors errors, QQmlEngine *engine);
    void raise();

    QObject *object_;
    const CallbackScope insideCall_;
    PythonCall call_;
    QmlErrors errorMode_;
    std::optional<QmlErrorCapture> capture_;
};

} // namespace oxa
