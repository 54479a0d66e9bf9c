/*
 * Moves termination signals from an asynchronous handler onto the event loop through one global
 * pipe: the handler writes the signal number as a byte, and the watcher's socket notifier reads
 * the bytes back and emits terminationRequested for each one.
 */
#include "platform/SignalWatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {
int gPipe[2] = {-1, -1};

void onSignal(int sig)
{
    // A full non-blocking pipe drops the byte instead of blocking inside the handler.
    const unsigned char c = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &c, 1);
}
}  // namespace

void catchTerminationSignals()
{
    // The pipe is made only once; if that fails, no handler is installed.
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

SignalWatcher::SignalWatcher(QObject* parent) : QObject(parent)
{
    catchTerminationSignals();
    if (gPipe[0] < 0)
        return;
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char c = 0;
        // Reads until the pipe is empty, so signals that came before the watcher existed are
        // delivered too.
        while (::read(gPipe[0], &c, 1) == 1)
            emit terminationRequested(int(c));
    });
}

SignalWatcher::~SignalWatcher()
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::signal(sig, SIG_DFL);
}

}  // namespace platform
