#pragma once

namespace velorim {

// The program's name on the desktop: its desktop entry, its metadata and its icons are
// installed under this id.
inline constexpr char16_t AppId[] = u"org.velorim.Velorim";

// Gives the program its icon with the square, for the task bar and every window without an icon
// of its own, and names its desktop entry so that the desktop matches its windows to it. Call
// once, after the QApplication exists. The application name is left to Qt: it stays the program
// file's name.
void InstallDesktopIdentity();

} // namespace velorim
