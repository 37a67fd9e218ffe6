#include "messagedialog.h"

#include "programname.h"
#include "widgetzoom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace velorim {

MessageDialog::MessageDialog(const QString &text, QWidget *parent, int percent)
    : QDialog(parent), label(new QLabel(text, this)),
      ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(ProgramName.toString());
    setModal(true);
    if (percent != 100)
        setFont(ScaledFont(font(), percent));
    // As a dialog opens, Orca reads its labels of three words or more, else its description: a
    // shorter text, such as "Non" or "Bravo !", is its description too.
    if (text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size() < 3)
        setAccessibleDescription(text);

    const QRect area = (parent ? parent->window()->screen() : screen())->availableGeometry();

    // The text keeps its own line breaks and wraps at words beyond half the screen's width.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(0, 0, area.width() / 2, area.height()), Qt::TextWordWrap, text);
    label->setFixedSize(needed.size());

    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addStretch();
    auto *column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
    column->addLayout(buttonRow);
    column->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();
    // Over the middle of the window that asked for it, whole on the screen where it can be.
    const QPoint centre = parent ? parent->window()->frameGeometry().center() : area.center();
    QRect place(QPoint(), frameGeometry().size());
    place.moveCenter(centre);
    place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() - place.width() + 1)));
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() - place.height() + 1)));
    move(place.topLeft());
}

void MessageDialog::showText(const QString &text, QWidget *parent, int percent)
{
    MessageDialog box(text, parent, percent);
    box.exec();
}

QString MessageDialog::text() const
{
    return label->text();
}

} // namespace velorim
