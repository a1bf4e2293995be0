// Python's signal handlers while the event loop runs. Python runs them only between two
// steps of Python code on the main thread, which the event loop never reaches while it
// waits; so exec watches for them and runs them at once (Ctrl-C's KeyboardInterrupt then
// ends the loop and is raised by exec).
#pragma once

#include <memory>

namespace oxa {

// The interpreter's main thread, as PyThread_get_thread_ident gives it. Needs the lock.
unsigned long mainThreadIdent();

// For its lifetime, on the main thread, runs Python's signal handlers as soon as a signal
// arrives: through Python's wakeup file descriptor, or, when the program has set its own,
// by looking every 100 ms. Elsewhere it does nothing. Made and destroyed with the lock held.
class SignalWatch {
public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch &) = delete;
    SignalWatch &operator=(const SignalWatch &) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

} // namespace oxa
