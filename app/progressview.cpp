#include "progressview.h"

#include "levels.h"
#include "widgetzoom.h"
#include "zoom.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace velorim {

namespace {

// The columns of the grid.
enum Column
{
    GroupColumn,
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

// The colours of the words beside a bar: a step acquired, one to see with the teacher.
const QColor Acquired(QRgb(InfoOf(SkillLevel::VeryGood).colour));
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
    : QDialog(parent), summary(new QLabel(this)), note(new QLabel(this)), grid(new QGridLayout),
      scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("progressView"));
    setWindowTitle(QStringLiteral("Mes progrès"));
    // The window's font and colours, as its other boxes have them.
    setAttribute(Qt::WA_WindowPropagation);

    summary->setObjectName(QStringLiteral("progressSummary"));
    summary->setTextFormat(Qt::PlainText);
    note->setObjectName(QStringLiteral("almostNote"));
    note->setTextFormat(Qt::PlainText);
    note->hide();

    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->addWidget(heading(QStringLiteral("Étape du calcul"), this), 1, GroupColumn, 1, 2,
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
    closeButtons = buttons;
    QPushButton *close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The rows scroll when they are larger than the screen, "Fermer" always under them.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("progressContents"));
    auto *rows = new QVBoxLayout(contents);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(summary);
    rows->addSpacing(6);
    rows->addLayout(grid);
    rows->addWidget(note);
    rows->addStretch(1);
    scroll->setObjectName(QStringLiteral("progressScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);

    auto *column = new QVBoxLayout(this);
    column->addWidget(scroll, 1);
    column->addSpacing(6);
    column->addWidget(buttons);
}

void ProgressView::fitScreen()
{
    QWidget *contents = scroll->widget();
    contents->layout()->activate();
    const QSize whole = contents->sizeHint();
    const QScreen *shown = parentWidget() ? parentWidget()->screen() : screen();
    const QRect available = shown->availableGeometry();
    // Room for the window's frame and title, which the window manager adds.
    const int frame = 2 * fontMetrics().height();
    const QMargins margins = layout()->contentsMargins();
    const int under = closeButtons->sizeHint().height() + 6 + 2 * std::max(layout()->spacing(), 6);
    const QSize room =
        available.size() - QSize(frame + margins.left() + margins.right(),
                                 2 * frame + margins.top() + margins.bottom() + under);
    QSize area = whole;
    if (area.width() > room.width()) {
        area.setWidth(room.width());
        area.rheight() += scroll->horizontalScrollBar()->sizeHint().height();
    }
    if (area.height() > room.height()) {
        area.setHeight(room.height());
        area.setWidth(
            std::min(area.width() + scroll->verticalScrollBar()->sizeHint().width(), room.width()));
    }
    scroll->setMinimumSize(area.boundedTo(room).expandedTo(QSize(0, 0)));
    layout()->activate();
    resize(minimumSizeHint().boundedTo(available.size()));
}

void ProgressView::setPercent(int percent)
{
    setFont(ScaledFont(parentWidget() ? parentWidget()->font() : QFont(), percent));
    grid->setColumnMinimumWidth(BarColumn, Scaled(BarWidth, percent));
}

void ProgressView::setProgress(const QString &summaryText, const QList<ProgressRow> &rows)
{
    summary->setText(summaryText);
    note->setText(AlmostMasteredNote(rows));
    note->setVisible(!note->text().isEmpty());
    if (bars.isEmpty()) {
        // The working lines one after the other, each named beside its first step, with its
        // steps in the skills' order.
        int row = HeadingRows;
        for (std::size_t g = 0; g < ProgressGroups.size(); ++g) {
            QLabel *title = heading(Capitalized(ProgressGroups[g]), this);
            title->setObjectName(QStringLiteral("group%1").arg(g));
            grid->addWidget(title, row, GroupColumn, Qt::AlignLeft);
            groups << title;
            for (const ProgressRow &step : rows) {
                if (step.group == int(g))
                    addStep(int(step.skill), row++);
            }
        }
    }

    for (qsizetype i = 0; i < rows.size() && i < bars.size(); ++i) {
        const ProgressRow &row = rows[i];
        const LevelInfo &level = InfoOf(row.level);
        QProgressBar *bar = bars[i];
        bar->setValue(row.started ? row.percent : 0);
        // The text of a bar is its format, where no "%p", "%v" nor "%m" can stand.
        bar->setFormat(row.bar);
        bar->setTextVisible(row.started);
        bar->setAccessibleName(row.spoken);
        bar->setAccessibleDescription(row.tallies);
        bar->setToolTip(row.tallies);
        QPalette colours = bar->palette();
        // The teacher's grey of a step not assessed yet is a cell's background, too pale to
        // tell a bar's part filled from the rest: the bar takes it darker.
        const QColor fill(QRgb(level.colour));
        colours.setColor(QPalette::Highlight,
                         row.level == SkillLevel::NotAssessed ? fill.darker(140) : fill);
        colours.setColor(QPalette::HighlightedText, QColor(QRgb(level.textColour)));
        bar->setPalette(colours);

        const QList<QLabel *> &texts = cells[i];
        texts[0]->setText(row.shortName);
        texts[0]->setToolTip(row.label);
        texts[1]->setText(row.proven ? QStringLiteral("\u2714 ") + row.status : row.status);
        texts[1]->setToolTip(row.started ? level.text.toString() : QString());
        QPalette markColours = texts[1]->palette();
        const QColor mark = row.mastered       ? Acquired
                            : row.needsTeacher ? Teacher
                                               : palette().color(QPalette::WindowText);
        markColours.setColor(QPalette::WindowText, mark);
        texts[1]->setPalette(markColours);
        texts[2]->setText(QString::number(row.today.exercises));
        texts[3]->setText(FirstTryText(row.today));
        texts[4]->setText(QString::number(row.all.exercises));
        texts[5]->setText(FirstTryText(row.all));
    }
    fitScreen();
}

void ProgressView::addStep(int index, int row)
{
    if (bars.size() <= index) {
        bars.resize(index + 1);
        cells.resize(index + 1);
    }
    auto *bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("bar%1").arg(index));
    bar->setRange(0, 100);
    // The text stands at the edge of the bar in some styles: centred, it stays inside at every
    // size.
    bar->setAlignment(Qt::AlignCenter);
    grid->addWidget(bar, row, BarColumn);
    bars[index] = bar;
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
    cells[index] = texts;
}

} // namespace velorim
