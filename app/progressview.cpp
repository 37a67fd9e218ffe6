#include "progressview.h"

#include "levels.h"
#include "widgetzoom.h"
#include "zoom.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorim {

namespace {

// The columns of the grid.
enum Column
{
    SkillColumn,
    BarColumn,
    StateColumn,
    TodayExercises,
    TodayFirstTry,
    AllExercises,
    AllFirstTry,
    ColumnCount
};

// The rows of headings above the skills.
constexpr int HeadingRows = 2;
// The least width of the bars at 100 %.
constexpr int BarWidth = 160;

// The colours of a bar: a skill on its way, a skill mastered, a skill to see with the teacher.
const QColor Learning(0x2f, 0x6f, 0xb5);
const QColor Mastered(0x2e, 0x8b, 0x57);
const QColor Teacher(0xb0, 0x5a, 0x10);

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Bold, and otherwise the view's font, whatever its size.
    QFont bold;
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

ProgressView::ProgressView(QWidget *parent)
    : QDialog(parent), summary(new QLabel(this)), grid(new QGridLayout)
{
    setObjectName(QStringLiteral("progressView"));
    setWindowTitle(QStringLiteral("Mes progrès"));
    // The window's font and colours, as its other boxes have them.
    setAttribute(Qt::WA_WindowPropagation);

    summary->setObjectName(QStringLiteral("progressSummary"));

    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->addWidget(heading(QStringLiteral("Étape du calcul"), this), 1, SkillColumn,
                    Qt::AlignLeft);
    grid->addWidget(heading(QStringLiteral("Maîtrise"), this), 1, BarColumn, 1, 2);
    grid->addWidget(heading(QStringLiteral("Aujourd'hui"), this), 0, TodayExercises, 1, 2);
    grid->addWidget(heading(QStringLiteral("En tout"), this), 0, AllExercises, 1, 2);
    for (int column : {TodayExercises, AllExercises}) {
        grid->addWidget(heading(QStringLiteral("exercices"), this), 1, column);
        grid->addWidget(heading(QStringLiteral("du premier coup"), this), 1, column + 1);
    }
    grid->setColumnMinimumWidth(BarColumn, BarWidth);
    grid->setColumnStretch(BarColumn, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addWidget(summary);
    column->addSpacing(6);
    column->addLayout(grid);
    column->addSpacing(6);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressView::setPercent(int percent)
{
    setFont(ScaledFont(parentWidget() ? parentWidget()->font() : QFont(), percent));
    grid->setColumnMinimumWidth(BarColumn, Scaled(BarWidth, percent));
}

void ProgressView::setProgress(const QString &summaryText, const QList<ProgressRow> &rows)
{
    summary->setText(summaryText);
    while (bars.size() < rows.size()) {
        const int row = HeadingRows + int(bars.size());
        auto *bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("bar%1").arg(bars.size()));
        bar->setRange(0, 100);
        bar->setFormat(QStringLiteral("%p %"));
        bar->setTextVisible(true);
        grid->addWidget(bar, row, BarColumn);
        bars << bar;
        QList<QLabel *> texts;
        for (int c :
             {SkillColumn, StateColumn, TodayExercises, TodayFirstTry, AllExercises, AllFirstTry}) {
            auto *label = new QLabel(this);
            if (c != SkillColumn && c != StateColumn)
                label->setAlignment(Qt::AlignCenter);
            grid->addWidget(label, row, c);
            texts << label;
        }
        texts.first()->setBuddy(bar);
        cells << texts;
    }

    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ProgressRow &row = rows[i];
        QProgressBar *bar = bars[i];
        bar->setValue(row.percent);
        bar->setAccessibleName(row.spoken);
        bar->setAccessibleDescription(row.tallies);
        bar->setToolTip(row.tallies);
        QPalette colours = bar->palette();
        colours.setColor(QPalette::Highlight, row.mastered       ? Mastered
                                              : row.needsTeacher ? Teacher
                                                                 : Learning);
        bar->setPalette(colours);

        const QList<QLabel *> &texts = cells[i];
        texts[0]->setText(row.label);
        // The mark beside a mastered bar, the word for a skill to see with the teacher, or
        // otherwise the skill's level in the words of the teacher's class table, with its first
        // thresholds; the level is always the tip.
        const QString level = InfoOf(LevelOf(row.percent, row.all.exercises)).text.toString();
        texts[1]->setText(row.mastered       ? QStringLiteral("\u2714 ") + row.state
                          : row.needsTeacher ? row.state
                                             : level);
        texts[1]->setToolTip(level);
        QPalette markColours = texts[1]->palette();
        const QColor mark = row.mastered       ? Mastered
                            : row.needsTeacher ? Teacher
                                               : palette().color(QPalette::WindowText);
        markColours.setColor(QPalette::WindowText, mark);
        texts[1]->setPalette(markColours);
        texts[2]->setText(QString::number(row.today.exercises));
        texts[3]->setText(FirstTryText(row.today));
        texts[4]->setText(QString::number(row.all.exercises));
        texts[5]->setText(FirstTryText(row.all));
    }
}

} // namespace velorim
