/*
 * Holds back Qt's messages while the window system starts. A fatal one prints the caller's line on
 * stderr and ends the process, dropping those held; otherwise end() restores the previous handler
 * and replays them in order.
 */
#include "windowsystem.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace velorim {

namespace {

// A message of Qt's, kept with its context.
struct HeldMessage
{
    QtMsgType type;
    // Copied, since the context's pointers need not outlive the handler's call.
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex guarded;
const char *noDisplay = nullptr;
QtMessageHandler passOn = nullptr;
std::vector<HeldMessage> held;

// Qt gives up with a fatal message when no platform plugin can start.
void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(guarded);
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", noDisplay);
        std::fflush(stderr);
        // Skips static destructors and Qt's own abort; it need not flush stdio, hence the fflush.
        std::_Exit(NoDisplayExitStatus);
    }
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

WindowSystemStart::WindowSystemStart(const char *noDisplayLine)
{
    const std::lock_guard lock(guarded);
    // Only the pointer is kept: the text must last while HoldMessage is installed.
    noDisplay = noDisplayLine;
    passOn = qInstallMessageHandler(HoldMessage);
}

void WindowSystemStart::end()
{
    // A repeated call must not put passOn back over a handler installed since.
    if (!standing)
        return;
    standing = false;
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(guarded);
        qInstallMessageHandler(passOn);
        messages.swap(held);
    }
    // Replayed after the lock is released, so passOn does not run under it.
    for (const HeldMessage &message : messages) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        passOn(message.type, context, message.text);
    }
}

} // namespace velorim
