#pragma once

#include <QObject>

class QComboBox;

namespace velorim {

// Inline completion in the edit part of editable lists. A typed character completes the text
// typed so far (the text before the selection, or the whole text when nothing is selected,
// followed by the character) to the first item that begins with it, case ignored: the typed
// characters stay as typed, the rest of the item follows, selected. Without such an item the
// character is inserted as usual. Backspace removes the selected completion.
class ListCompletion : public QObject
{
    Q_OBJECT

public:
    explicit ListCompletion(QObject *parent = nullptr) : QObject(parent) {}

    // Completes the typing in the list from now on, in place of Qt's own completer.
    void attach(QComboBox *list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace velorim
