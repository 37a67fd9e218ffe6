#include "figureplace.h"

#include "figureview.h"
#include "hintline.h"
#include "workedlinesview.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorim {

FigurePlace::FigurePlace(QWidget *parent)
    : QWidget(parent), figureView(new FigureView(this)), note(new HintLine(this)),
      correction(new QPushButton(QStringLiteral("Voir la correction"), this)),
      workedTitle(new QLabel(QStringLiteral("<b>Correction :</b>"), this)),
      worked(new WorkedLinesView(this)), hint(new HintLine(this)), score(new QLabel(this))
{
    setObjectName(QStringLiteral("figurePlace"));
    workedTitle->setObjectName(QStringLiteral("workedTitle"));

    note->setObjectName(QStringLiteral("teacherNote"));
    note->setWordWrap(true);
    QPalette noteColours = note->palette();
    noteColours.setColor(QPalette::WindowText, QColor(0xb0, 0x5a, 0x10));
    note->setPalette(noteColours);
    note->hide();
    // Bold by its text rather than by a font of its own, which would keep the size the window
    // was at when the place was made: it takes the window's font at every size.
    workedTitle->setTextFormat(Qt::RichText);
    workedTitle->hide();
    worked->setObjectName(QStringLiteral("workedLines"));
    QFont workedFont = worked->font();
    workedFont.setPointSizeF(10);
    worked->setFont(workedFont);
    worked->hide();
    correction->setObjectName(QStringLiteral("correctionButton"));
    correction->setToolTip(
        QStringLiteral("Montre la correction de l'exercice, une ligne à la fois"));
    correction->hide();
    connect(correction, &QPushButton::clicked, this, &FigurePlace::nextLineAsked);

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
    // The score wraps rather than being cut, at every size.
    score->setTextFormat(Qt::PlainText);
    score->setWordWrap(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(figureView, 1);
    column->addWidget(note);
    column->addWidget(workedTitle);
    column->addWidget(worked);
    column->addWidget(correction, 0, Qt::AlignLeft);
    column->addWidget(hint);
    column->addWidget(score);
}

QLabel *FigurePlace::hintLine() const
{
    return hint;
}

QLabel *FigurePlace::teacherNote() const
{
    return note;
}

void FigurePlace::setContents(FigureModel figure, const QString &hintText, const QString &scoreText)
{
    figureView->setFigure(std::move(figure));
    // However long the hint, the figure keeps a readable height.
    figureView->setMinimumHeight(ReadableFigureLines * hint->fontMetrics().height());
    hint->setHint(hintText);
    score->setText(scoreText);
    score->setVisible(!scoreText.isEmpty());
}

void FigurePlace::setCorrection(bool offered, const QString &noteText,
                                const std::vector<WorkedLine> &lines, bool more)
{
    // The note is heard as it appears.
    note->setHint(offered ? noteText : QString());
    worked->setLines(lines);
    worked->setVisible(offered && !lines.empty());
    workedTitle->setVisible(worked->isVisibleTo(this));
    correction->setText(lines.empty() ? QStringLiteral("Voir la correction")
                                      : QStringLiteral("Ligne suivante"));
    // Whoever reads the button hears the last line it showed.
    correction->setAccessibleDescription(lines.empty() ? QString() : lines.back().plainText());
    correction->setVisible(offered && more);
}

} // namespace velorim
