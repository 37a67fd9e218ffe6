#include "termination.h"

#include <QCoreApplication>
#include <QObject>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velorim {

#ifdef Q_OS_UNIX

namespace {

// The pipe through which the signal's handler tells the event loop: writing one byte is all the
// handler does, which is safe in a signal's handler.
int requests[2] = {-1, -1};

void Requested(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(requests[1], &byte, 1);
    errno = saved;
}

} // namespace

void QuitOnTerminate()
{
    if (requests[0] >= 0 || !QCoreApplication::instance())
        return;
    if (pipe2(requests, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier =
        new QSocketNotifier(requests[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        static int count = 0;
        char bytes[16];
        for (ssize_t read = 0; (read = ::read(requests[0], bytes, sizeof bytes)) > 0;)
            count += int(read);
        if (count == 1)
            QCoreApplication::quit();
        else if (count > 1)
            QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = Requested;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

#else

void QuitOnTerminate() {}

#endif

} // namespace velorim
