/*
 * Completes typing in an editable list by filtering its key presses: eventFilter either rewrites
 * the edit's text and consumes the key, or lets the key through.
 */
#include "listcompletion.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace velorim {

void ListCompletion::attach(QComboBox *list)
{
    Q_ASSERT(list->isEditable());
    list->setCompleter(nullptr);
    list->installEventFilter(this);
}

bool ListCompletion::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    // Keys such as Backspace carry no printable text; they and shortcuts go on to the list
    // unchanged.
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;

    const auto *list = static_cast<QComboBox *>(watched);
    QLineEdit *edit = list->lineEdit();
    // With "abc" shown and "bc" selected, typing b makes this "ab"; an item "ABC" then gives "abC"
    // with the C selected.
    const QString start =
        (edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text()) +
        typed;
    for (int i = 0; i < list->count(); ++i) {
        const QString item = list->itemText(i);
        if (item.startsWith(start, Qt::CaseInsensitive)) {
            const QString rest = item.mid(start.size());
            edit->setText(start + rest);
            edit->setSelection(int(start.size()), int(rest.size()));
            return true;
        }
    }
    return false;
}

} // namespace velorim
