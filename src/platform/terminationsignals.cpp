#include "platform/terminationsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ursa {

namespace {

// The write end for the handler, the read end for the notifier. A signal handler may
// only do async-signal-safe work: it writes the signal's number and returns.
int signalSockets[2] = {-1, -1};

volatile std::sig_atomic_t terminationRequested = 0;

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onTerminationSignal(int signalNumber)
{
    const int savedErrno = errno;
    terminationRequested = 1;
    const char number = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    terminationRequested = 0;
    if (signalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    ::fcntl(signalSockets[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
    // A signal held back (blocked) by whoever started the program comes now, to these
    // handlers.
    sigset_t held;
    sigemptyset(&held);
    for (int signalNumber : handledSignals)
        sigaddset(&held, signalNumber);
    ::pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Back to the default: a signal after this object is gone ends the process at once.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
    terminationRequested = 0;
}

bool TerminationSignals::requested()
{
    return terminationRequested != 0;
}

void TerminationSignals::readSignal()
{
    char number = 0;
    if (::read(signalSockets[1], &number, 1) == 1)
        emit received(number);
}

} // namespace ursa
