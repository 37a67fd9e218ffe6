#include "listitemheight.h"

#include <QComboBox>
#include <QStyledItemDelegate>

namespace velorim {

namespace {

// Draws the items as usual, each ListItemHeight pixels high.
class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ListItemHeight};
    }
};

} // namespace

void SetListItemHeight(QComboBox *list)
{
    list->setItemDelegate(new FixedHeightDelegate(list));
}

} // namespace velorim
