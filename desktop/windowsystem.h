#pragma once

namespace velorim {

// The exit status of a program that found no display to open its window on.
inline constexpr int NoDisplayExitStatus = 3;

// Guards the start of Qt's window system, which a QApplication begins as it is built: where it
// cannot start (no display, or one that cannot be reached), the program ends at once with one
// French line on the error output and NoDisplayExitStatus, instead of Qt's English lines and an
// abort. Qt's messages are held back while the guard stands and passed on when it ends.
class WindowSystemStart
{
public:
    // \a noDisplayLine is the line to print, without its end of line.
    explicit WindowSystemStart(const char *noDisplayLine);
    ~WindowSystemStart() { end(); }

    // Ends the guard, once the QApplication is built: Qt's messages go their usual way again,
    // those held back first.
    void end();

    WindowSystemStart(const WindowSystemStart &) = delete;
    WindowSystemStart &operator=(const WindowSystemStart &) = delete;

private:
    bool standing = true;
};

} // namespace velorim
