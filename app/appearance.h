#pragma once

class QWidget;

namespace velorim {

// Makes the window's fonts resolve where they are missing (Comic Sans MS to Comic Neue, MS Sans
// Serif to a similar sans serif, Symbol to a font that has U+2248), makes tooltips appear after
// 500 ms of rest, and draws the indicators of check boxes and the arrows of lists at the size the
// window's contents are shown at. Call once, after the QApplication exists and before the window
// is created.
void InstallAppearance();

// Makes the fonts of the widget and of its descendants that name a family missing here (Comic
// Sans MS, MS Sans Serif, Symbol) name first the installed family that stands in for it (Comic
// Neue, DejaVu Sans), the missing one kept second, so that they resolve without a search.
void UseInstalledFamilies(QWidget *widget);

// How long a tooltip stays before it appears, and how long it is shown, in milliseconds.
inline constexpr int ToolTipWakeUpDelay = 500;
inline constexpr int ToolTipDuration = 2500;

} // namespace velorim
