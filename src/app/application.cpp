// Application objects and the timer.
#include "app/application.h"
#include "app/refs.h"
#include "app/signals.h"
#include "asyncio/loop.h"
#include "convert/casters.h"
#include "convert/holder.h"
#include "convert/strings.h"
#include "paint/paint.h"
#include "runtime/errors.h"
#include "runtime/gil.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa {

namespace {

// The C-style argument vector Qt keeps pointing into for the application's whole life.
struct ApplicationArguments {
    std::vector<QByteArray> storage;
    std::vector<char *> argv;
    int argc = 0;
};

ApplicationArguments *makeArguments(const py::list &args) {
    QStringList list;
    if (PyList_GET_SIZE(args.ptr()) == 0) {
        list.append(QStringLiteral("oxa"));
    } else {
        for (py::handle item : args) {
            if (!PyUnicode_Check(item.ptr())) {
                throw py::type_error(std::string("Application arguments must be str, not ") +
                                     Py_TYPE(item.ptr())->tp_name);
            }
            list.append(toQString(item.ptr()));
        }
    }
    auto *record = new ApplicationArguments;
    for (const QString &argument : list)
        record->storage.push_back(argument.toUtf8());
    for (QByteArray &bytes : record->storage)
        record->argv.push_back(bytes.data());
    record->argc = int(record->argv.size());
    record->argv.push_back(nullptr); // C convention: argv[argc] is null
    return record;
}

// single_shot's functor: one call of the callback from the event loop.
struct SingleShot {
    ObjectHolder callback;
    void operator()() const {
        GilGuard lock;
        if (!lock) return;
        runCallback([this] {
            PyObject *result = PyObject_CallObject(callback.ptr(), nullptr);
            if (!result) throw py::error_already_set();
            finishHandler(result);
        });
    }
};

// The shots made before the application object exists, in call order, each with the clock
// of its call: without the application Qt has no event dispatcher to run a timer, so they
// wait here and start when the application is made. Used with the interpreter lock held
// (such shots come from the main thread only), which also keeps the queue to one thread.
struct PendingShot {
    int msec;
    QElapsedTimer clock;
    SingleShot shot;
};

std::vector<PendingShot> &pendingShots() {
    static std::vector<PendingShot> shots;
    return shots;
}

// The timer type that Qt gives singleShot(msec, functor), kept for a shot started later with
// less time left.
Qt::TimerType timerTypeFor(int msec) {
    return msec >= 2000 ? Qt::CoarseTimer : Qt::PreciseTimer;
}

// Starts the waiting shots on the new application's thread, in call order, each with the
// time it has already waited deducted: a delay is measured from the call.
void startPendingShots() {
    std::vector<PendingShot> shots;
    shots.swap(pendingShots());
    for (PendingShot &pending : shots) {
        int left = pending.msec;
        if (left > 0) left = int(qMax<qint64>(0, left - pending.clock.elapsed()));
        QTimer::singleShot(left, timerTypeFor(pending.msec), std::move(pending.shot));
    }
}

} // namespace

QCoreApplication *makeApplication(const py::list &args,
                                  QCoreApplication *(*create)(int &argc, char **argv)) {
    if (QCoreApplication::instance())
        throw std::runtime_error("An application object already exists");
    ApplicationArguments *record = makeArguments(args);
    QCoreApplication *application = create(record->argc, record->argv.data());
    QObject::connect(
        application, &QObject::destroyed, application, [record] { delete record; },
        Qt::DirectConnection);
    startPendingShots();
    return application;
}

namespace {

// Runs Qt's events (run) without the interpreter lock, for the call named what, never from a
// painter (it would paint again). The errors of the callbacks they start are reported; the
// reason the loop was ended for (Ctrl-C, SystemExit) is raised, also one from before. With
// watchSignals, Python's signal handlers run while it waits.
template <typename F> void runEvents(const char *what, bool watchSignals, F &&run) {
    if (PaintingScope::active())
        throw std::runtime_error(std::string(what) + " cannot be called from a painter: it would paint again");
    raiseLoopEnd(); // ended before it began
    {
        PythonCall loop(PythonCall::Report);
        std::optional<SignalWatch> watch;
        if (watchSignals) watch.emplace();
        GilRelease unlocked;
        run();
    }
    raiseLoopEnd();
}

} // namespace

int runEventLoop(int (*exec)()) {
    int code = 0;
    runEvents("exec()", true, [&] { code = exec(); });
    return code;
}

void processEvents(std::optional<int> maxTime) {
    if (!QCoreApplication::instance())
        throw std::runtime_error("process_events() needs the application object");
    if (maxTime && *maxTime < 0) throw std::invalid_argument("max_time must not be negative");
    // Pending events only: it never waits for more.
    runEvents("process_events()", false, [&] {
        if (maxTime)
            QCoreApplication::processEvents(QEventLoop::AllEvents, *maxTime);
        else
            QCoreApplication::processEvents();
    });
}

// From the application's thread, a timer of this thread; from any other thread, a timer
// started on the application's thread, so that the callback runs there: the one way to hand
// work to the GUI thread. Before there is an application, a shot waits in pendingShots().
void singleShot(int msec, const py::object &callback) {
    if (!PyCallable_Check(callback.ptr())) throw std::invalid_argument("Object not callable");
    SingleShot shot{ObjectHolder(callback)};
    QCoreApplication *application = QCoreApplication::instance();
    if (application && application->thread() != QThread::currentThread()) {
        QMetaObject::invokeMethod(
            application,
            [msec, shot = std::move(shot)]() mutable {
                QTimer::singleShot(msec, QCoreApplication::instance(), std::move(shot));
            },
            Qt::QueuedConnection);
        return;
    }
    if (!application && PyThread_get_thread_ident() != mainThreadIdent()) {
        throw std::runtime_error("QTimer.single_shot from a thread other than the main thread "
                                 "needs the application object to exist");
    }
    if (!application) {
        PendingShot pending{msec, QElapsedTimer(), std::move(shot)};
        pending.clock.start();
        pendingShots().push_back(std::move(pending));
        return;
    }
    QTimer::singleShot(msec, std::move(shot));
}


} // namespace oxa
