#include "figureplace.h"

#include "figureview.h"
#include "hintline.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velorim {

FigurePlace::FigurePlace(QWidget *parent)
    : QWidget(parent), figureView(new FigureView(this)), hint(new HintLine(this)),
      score(new QLabel(this))
{
    setObjectName(QStringLiteral("figurePlace"));

    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);
    QFont hintFont = hint->font();
    hintFont.setPointSizeF(10);
    hint->setFont(hintFont);
    QPalette hintColours = hint->palette();
    hintColours.setColor(QPalette::WindowText, QColor(0x8b, 0x1a, 0x1a));
    hint->setPalette(hintColours);
    hint->hide();

    score->setObjectName(QStringLiteral("score"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(figureView, 1);
    column->addWidget(hint);
    column->addWidget(score);
}

QLabel *FigurePlace::hintLine() const
{
    return hint;
}

void FigurePlace::setContents(FigureModel figure, const QString &hintText, const QString &scoreText)
{
    figureView->setFigure(std::move(figure));
    hint->setHint(hintText);
    score->setText(scoreText);
    score->setVisible(!scoreText.isEmpty());
}

} // namespace velorim
