/*
 * Fixes the height of a list's drop-down items through a delegate that keeps their usual width.
 */
#include "listitemheight.h"

#include <QComboBox>
#include <QStyledItemDelegate>

namespace velorim {

namespace {

// Draws the items as usual, each of the same height.
class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int height = ListItemHeight;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }
};

} // namespace

void SetListItemHeight(QComboBox *list, int height)
{
    // A later call finds the delegate set by the first and only changes its height; a delegate of
    // another type is replaced by a new one, owned by the list.
    auto *delegate = dynamic_cast<FixedHeightDelegate *>(list->itemDelegate());
    if (!delegate) {
        delegate = new FixedHeightDelegate(list);
        list->setItemDelegate(delegate);
    }
    delegate->height = height;
}

} // namespace velorim
