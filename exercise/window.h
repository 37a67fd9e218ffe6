#pragma once

#include "controls.h"

#include <QString>

namespace velorim {

// The operations the exercise and the checks need of the main window, over control names.
// The real window implements them over its widgets; tests implement them in memory.
class Window
{
public:
    virtual ~Window() = default;

    // \return the current text of a field, or of a list's edit part.
    virtual QString text(Control field) const = 0;
    // Empties a field, or a list's text (its items stay).
    virtual void clear(Control field) = 0;
    virtual void setLabel(Control label, const QString &text) = 0;
    virtual void setShown(Control control, bool shown) = 0;
    // \return whether the control itself is set to be shown (a panel's own flag, not its parent's).
    virtual bool isShown(Control control) const = 0;
    virtual void focus(Control field) = 0;
    // Shows a modal message box and returns once the pupil has closed it.
    virtual void message(const QString &text) = 0;
    virtual void close() = 0;
};

} // namespace velorim
