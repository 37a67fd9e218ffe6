/*
 * Gives a windowed program usable standard streams and writes UTF-8 text to them. UseParentConsole
 * must run first, since it reopens the C streams that StreamDevice then writes through.
 */
#include "windowsconsole.h"

#include <QString>

#include <io.h>
#include <windows.h>

namespace velorim {

namespace {

// Whether the parent gave the program a console, a file or a pipe for \a stream.
bool isGiven(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void UseParentConsole()
{
    // Both streams are asked about before attaching, as AttachConsole may change the standard
    // handles.
    const bool outputGiven = isGiven(STD_OUTPUT_HANDLE);
    const bool errorsGiven = isGiven(STD_ERROR_HANDLE);
    // Attaching fails when the parent has no console; the streams then stay as they were.
    if ((outputGiven && errorsGiven) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!outputGiven)
        std::freopen("CONOUT$", "w", stdout);
    if (!errorsGiven)
        std::freopen("CONOUT$", "w", stderr);
}

StreamDevice::StreamDevice(std::FILE *stream) : stream(stream)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StreamDevice::readData(char *, qint64)
{
    return -1;
}

qint64 StreamDevice::writeData(const char *data, qint64 size)
{
    std::fflush(stream);
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, so files and pipes fall through to the
    // byte path.
    if (GetConsoleMode(handle, &mode)) {
        const QString text = QString::fromUtf8(data, size);
        DWORD written = 0;
        if (!WriteConsoleW(handle, text.utf16(), static_cast<DWORD>(text.size()), &written,
                           nullptr))
            return -1;
        // Counts the UTF-8 bytes taken, not the UTF-16 units written: "é" gives 2, not 1.
        return size;
    }
    const auto written = std::fwrite(data, 1, static_cast<std::size_t>(size), stream);
    std::fflush(stream);
    return written == static_cast<std::size_t>(size) ? size : -1;
}

} // namespace velorim
