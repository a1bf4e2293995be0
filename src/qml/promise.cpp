// The Promise is made by JavaScript (a small function per engine that hands its resolve and
// reject functions out); Python's done callback of the awaitable calls one of them.
#include "qml/promise.h"

#include "asyncio/loop.h"
#include "convert/strings.h"
#include "qml/stand_in.h"
#include "runtime/gil.h"

#include <QHash>
#include <QPointer>
#include <QQmlEngine>

// The engine that wrapped an object for JavaScript: Qt has no public interface for it.
#include <private/qqmldata_p.h>
#include <private/qv4engine_p.h>

namespace oxa {

namespace {

// Per engine, the function that makes a Promise with its settling functions. Used on the
// application's thread only.
QJSValue maker(QQmlEngine *engine) {
    static QHash<QQmlEngine *, QJSValue> makers;
    auto found = makers.find(engine);
    if (found != makers.end()) return *found;
    QObject::connect(engine, &QObject::destroyed, [engine] { makers.remove(engine); });
    // s.handled tells whether JavaScript asked for the outcome (then(), and catch(), which
    // calls then()): a rejection nobody asked for is reported to Python instead of lost.
    return makers[engine] = engine->evaluate(QStringLiteral(
               "(function () { var s = {handled: false}; s.promise = new Promise(function (resolve, reject) {"
               " s.resolve = resolve; s.reject = reject; });"
               " var then = s.promise.then;"
               // (a plain assignment makes no own property of a Promise here)
               " Object.defineProperty(s.promise, 'then', { writable: true, configurable: true,"
               " value: function (fulfilled, rejected) { s.handled = true;"
               " return then.call(this, fulfilled, rejected); } });"
               " return s; })"));
}

} // namespace

QJSValue promiseFor(QQmlEngine *engine, QObject *holder, const py::object &awaitable) {
    const QJSValue settled = maker(engine).call();
    const QPointer<QQmlEngine> guarded = engine;
    const QPointer<QObject> giver = holder;
    py::cpp_function resolve([guarded, giver, answer = settled.property(QStringLiteral("resolve"))](
                                 py::object result) {
        if (!guarded) return;
        const QJSValue value = guarded->toScriptValue(toQmlValue(result, guarded, giver, QString()));
        const GilRelease unlocked; // then() handlers run later, from the event loop
        QJSValue(answer).call({value});
    });
    py::cpp_function reject([guarded, settled](py::object exception) {
        if (!guarded) return;
        const QString type = toQString(py::str(py::type::handle_of(exception).attr("__name__")).ptr());
        const QString text = toQString(py::str(exception).ptr());
        QJSValue error = guarded->newErrorObject(QJSValue::GenericError,
                                                 text.isEmpty() ? type : type + QStringLiteral(": ") + text);
        error.setProperty(QStringLiteral("pythonType"), type);
        {
            const GilRelease unlocked;
            settled.property(QStringLiteral("reject")).call({error});
        }
        if (!settled.property(QStringLiteral("handled")).toBool()) {
            exception.attr("add_note")("the JavaScript Promise it rejected had no handler (then() or catch())");
            asyncioHelper("_report")(exception);
        }
    });
    asyncioHelper("_settle")(awaitable, resolve, reject);
    return settled.property(QStringLiteral("promise"));
}

QQmlEngine *engineShowing(QObject *object) {
    if (QQmlEngine *engine = qmlEngine(object)) return engine;
    QQmlData *data = QQmlData::get(object, false);
    if (!data || data->jsWrapper.isNullOrUndefined()) return nullptr;
    QV4::ExecutionEngine *v4 = data->jsWrapper.engine();
    return v4 ? v4->qmlEngine() : nullptr;
}

} // namespace oxa
