#pragma once

namespace velorim {

// Makes the window's fonts resolve where they are missing (Comic Sans MS to Comic Neue, MS Sans
// Serif to a similar sans serif, Symbol to a font that has U+2248) and makes tooltips appear after
// 500 ms of rest. Call once, after the QApplication exists and before the window is created.
void InstallAppearance();

// How long a tooltip stays before it appears, and how long it is shown, in milliseconds.
inline constexpr int ToolTipWakeUpDelay = 500;
inline constexpr int ToolTipDuration = 2500;

} // namespace velorim
