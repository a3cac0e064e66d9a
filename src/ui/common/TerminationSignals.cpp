/*
 * Carries termination signals through a pipe to the event loop, where Caught is emitted. The pipe
 * is made once and shared by the process, while the handlers last only as long as the object.
 */
#include "ui/common/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe the handler writes into; one set of handlers serves the process.
int Pipe[2] = {-1, -1};

extern "C" void HandleSignal(int signal) {
    // The write may change errno under the code that was interrupted, so it is put back.
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &number, 1);
    errno = saved;
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent) {
    // Non-blocking at both ends: a full pipe cannot hang the handler, and Read() stops once the
    // pipe is empty.
    if (Pipe[0] < 0 && ::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        qFatal("No pipe for the signals");
    FNotifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TTerminationSignals::Read);
    struct sigaction action {};
    action.sa_handler = HandleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);
}

TTerminationSignals::~TTerminationSignals() {
    for (const int signal : Signals)
        std::signal(signal, SIG_DFL);
}

void TTerminationSignals::EndAsDefault(int signal) {
    std::signal(signal, SIG_DFL);
    ::raise(signal);
    // Reached only if raise() returns; SIGTERM, 15, then gives the shell's usual 143.
    std::_Exit(128 + signal);
}

void TTerminationSignals::Read() {
    unsigned char number = 0;
    while (::read(Pipe[0], &number, 1) == 1)
        emit Caught(number);
}
