#pragma once

#include <QIODevice>

#include <cstdio>

namespace velorim {

// A program with windows gets no console on Windows. Started with options from a command
// prompt, the program writes to the prompt's console what its parent did not give it a console,
// a file or a pipe for. Call before anything is written.
void UseParentConsole();

// Writes UTF-8 text to a C stream: as characters where the stream is a console, whose code page
// would give its bytes other characters, and as bytes elsewhere.
class StreamDevice : public QIODevice
{
public:
    explicit StreamDevice(std::FILE *stream);

protected:
    qint64 readData(char *data, qint64 size) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    std::FILE *stream;
};

} // namespace velorim
