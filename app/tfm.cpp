/*
 * Builds the main window and stands between its widgets and the exercise logic. Clicks run under
 * guard() and go to the session or to free functions that are handed the window; the examples, the
 * sheet line and the figure are then refreshed from the session's view. The controls array maps
 * each Control to its widget, and the two answer panels are built when one of their entries is
 * first asked for. The pupil's record opens only after a first paint, and the zoom object places
 * and scales what is added later.
 */
#include "tfm.h"

#include "anglemark.h"
#include "appearance.h"
#include "challenge.h"
#include "commands.h"
#include "figure.h"
#include "figureplace.h"
#include "linebuttons.h"
#include "listitemheight.h"
#include "messagedialog.h"
#include "newexercise.h"
#include "picturefit.h"
#include "progressview.h"
#include "recordaccess.h"
#include "reportexportdialog.h"
#include "sheetexercisedialog.h"
#include "whydialog.h"
#include "widgetzoom.h"
#include "zoom.h"
#include "zoomcontrol.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QPointer>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

namespace velorim {

namespace {

// The picture frames of the angle mark.
constexpr std::array AngleMarks = {Control::accent1, Control::accent2, Control::Image1,
                                   Control::Image2,  Control::Image3,  Control::Image4,
                                   Control::Image5};

// Where the row of the program's own commands stands in the client area: in the free band
// between the command buttons and the statement, as wide as the controls above it.
constexpr QRect CommandRowPlace(24, 72, 689, 28);

// \return the control that a widget of the form is, if it is one.
std::optional<Control> ControlOf(const QWidget *w)
{
    // The position of the name in ControlNames is taken as the value of the Control, so the array
    // and the enumeration must keep the same order. Widgets with another name, such as the command
    // row, give nothing.
    const QByteArray name = w->objectName().toLatin1();
    const auto found = std::find(ControlNames.begin(), ControlNames.end(),
                                 std::string_view(name.constData(), std::size_t(name.size())));
    if (found == ControlNames.end())
        return std::nullopt;
    return static_cast<Control>(found - ControlNames.begin());
}

// \return the focusable children of a panel in the order Tab visits them.
QList<QWidget *> TabOrderOf(QWidget *window, const QWidget *panel)
{
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the window itself. Only direct children of the panel count, hidden ones included, since they
    // may be shown later.
    QList<QWidget *> order;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (w->parentWidget() == panel && (w->focusPolicy() & Qt::TabFocus))
            order << w;
    }
    return order;
}

// Where the line that tells the pupil about the record stands: under the program's own commands.
constexpr QRect NoticePlace(24, 102, 689, 26);

// The background of the fields of a line given as an example.
constexpr QColor ExampleTint(0xe6, 0xf2, 0xdc);

// Where "Entraînement adapté" is kept in the account's settings.
const QString AdaptiveKey = QStringLiteral("entrainementAdapte");

// Where the number of the sheet last shown is kept in the account's settings.
const QString SheetNumberKey = QStringLiteral("derniereFiche");
// The room kept around a field scrolled into view, in pixels.
constexpr int FocusMargin = 12;

// Where the line that names a sheet's exercise stands: over the command buttons.
constexpr QRect SheetLinePlace(24, 2, 689, 28);

// \return the name of this run among all runs of the trainer under the account, even at once.
QString RunName()
{
    // Two runs started in the same millisecond differ by their process number, and a process
    // number used again comes with a later time.
    return QStringLiteral("%1-%2")
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(QCoreApplication::applicationPid());
}

QDateTime Now()
{
    // In UTC, so that the times of two events stay in order across a change of time zone or of
    // summer time.
    return QDateTime::currentDateTimeUtc();
}

} // namespace

Tfm::Tfm(ExerciseState &state, RandomSource &random, QWidget *parent)
    : QWidget(parent), state(state), random(random),
      angleMark(ResourcePicture(QStringLiteral(":/anglemark.bmp"), "bmp")),
      completion(new ListCompletion(this)), session(RunName())
{
    ui.setupUi(this);
    setWindowIcon(QPixmap::fromImage(ResourcePicture(QStringLiteral(":/window.bmp"), "bmp")));
    commandRow = new QWidget(ui.clientArea);
    commands.setupUi(commandRow);
    commandRow->setGeometry(CommandRowPlace);
    UseInstalledFamilies(this);
    // The command row has its place before the zoom object is made on the client area. Widgets
    // added after this line go through zoom->adopt() or zoom->place() instead.
    zoom = new WidgetZoom(ui.clientArea);
    sizeChoice = new ZoomControl(*zoom, ui.scrollArea, commands.commandLayout, this);
    connect(zoom, &WidgetZoom::rescaled, this, &Tfm::followZoom);

    // The background is the colour of a button's face.
    QPalette face = palette();
    // Each group takes its own button colour, so the background also matches when the window is
    // inactive or disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        face.setColor(group, QPalette::Window, face.color(group, QPalette::Button));
    setPalette(face);

    // Enters the controls that stand directly in the client area. Those of the two answer panels
    // are missing until buildPanels().
    addControls(ui.clientArea);
    // The filter answers later layout requests and the paint that opens the record; the first fit
    // is made directly.
    ui.clientArea->installEventFilter(this);
    fitClientArea();

    move(218, -6);
    setWindowState(Qt::WindowMaximized);
    ui.Button1->setFocus();

    connect(ui.Button2, &QPushButton::clicked, this, &Tfm::Button2Click);
    connect(ui.Button3, &QPushButton::clicked, this, &Tfm::Button3Click);
    connect(ui.Button1, &QPushButton::clicked, this, &Tfm::Button1Click);
    connect(commands.progressButton, &QPushButton::clicked, this, &Tfm::showProgress);
    connect(commands.adaptivePractice, &QCheckBox::toggled, this, &Tfm::adaptiveToggled);
    connect(commands.challengeButton, &QPushButton::clicked, this, &Tfm::ChallengeClick);
    connect(commands.sheetExercise, &QPushButton::clicked, this, &Tfm::SheetExerciseClick);
    connect(commands.reportExport, &QPushButton::clicked, this, &Tfm::ReportExportClick);

    // Seeds the random source and fills the button rows of the state, which must be done before
    // the first click is handled.
    FormCreate();
    showChallengeOffer();
}

Tfm::~Tfm() = default;

// Opens nothing yet: it raises recordDue, and the next paint of the client area starts
// openRecord(). The session keeps its events from now on, so answers given before the record is
// open are not lost. The settings are not copied; they must still exist when openRecord() reads
// them and when later choices are stored.
void Tfm::keepPupilWork(const QString &folder, QSettings *settings)
{
    recordFolder = folder;
    kept = settings;
    session.keepEvents();
    recordDue = true;
    if (isVisible())
        update();
}

// Called by widget() at the first request for a control of either panel, and does its work once.
void Tfm::buildPanels()
{
    if (panelsBuilt)
        return;
    // Set before the work, so that a call of widget() made on the way cannot start the building
    // again.
    panelsBuilt = true;
    algoA.setupUi(ui.AlgoA);
    algoL.setupUi(ui.AlgoL);
    UseInstalledFamilies(ui.AlgoA);
    UseInstalledFamilies(ui.AlgoL);
    // Built as they are at 100 %, shown at the size the window is at.
    zoom->adopt(ui.AlgoA);
    zoom->adopt(ui.AlgoL);
    // After adopt(), because addControls() draws the marks and sets the height of list items at
    // the zoom of the moment.
    addControls(ui.AlgoA);
    addControls(ui.AlgoL);
    // addControls() passes over the two panels, so they are entered here, once their contents
    // exist. From then on each Control has its widget, which the assertion checks.
    controls[static_cast<std::size_t>(Control::AlgoA)] = ui.AlgoA;
    controls[static_cast<std::size_t>(Control::AlgoL)] = ui.AlgoL;
    Q_ASSERT(std::find(controls.begin(), controls.end(), nullptr) == controls.end());

    orderTabs();

    for (const LineButton &row : LineButtons) {
        connect(static_cast<QPushButton *>(widget(row.button)), &QPushButton::clicked, this,
                [this, button = row.button] { validerClicked(button); });
    }
}

// Run again whenever widgets join the window late: the panels, the figure's place, the sheet line.
// TabOrderOf() reads the present chain, so the order inside each group is kept and only the groups
// are moved.
void Tfm::orderTabs()
{
    // The angle panel comes before the command buttons, the length panel after them, then the
    // worked solution beside the figure, the program's own commands last.
    QList<QWidget *> order = TabOrderOf(this, ui.AlgoA);
    order << ui.Button1 << ui.Button2 << ui.Button3 << TabOrderOf(this, ui.AlgoL);
    if (figurePlace)
        order << figurePlace->correctionButton();
    order << TabOrderOf(this, commandRow);
    if (nextSheetExercise)
        order << nextSheetExercise;
    // Each call puts a widget right after the one before it, so the pairs are linked from first to
    // last.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Tfm::addControls(QWidget *parent)
{
    // Labels are sized to their text; the picture frames keep theirs and show the angle mark.
    // Fields take texts of any length; lists complete what is typed.
    for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const std::optional<Control> control = ControlOf(w);
        // The panels' entries stay null on purpose: that is how widget() knows that buildPanels()
        // has still to run, even when the panel itself is asked for.
        if (!control || *control == Control::AlgoA || *control == Control::AlgoL)
            continue;
        controls[static_cast<std::size_t>(*control)] = w;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (std::find(AngleMarks.begin(), AngleMarks.end(), *control) == AngleMarks.end()) {
                label->adjustSize();
                continue;
            }
            drawMark(label);
        } else if (auto *field = qobject_cast<QLineEdit *>(w)) {
            field->setMaxLength(std::numeric_limits<int>::max());
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            list->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
            completion->attach(list);
            SetListItemHeight(list, zoom->scaled(ListItemHeight));
        }
    }
}

bool Tfm::eventFilter(QObject *watched, QEvent *event)
{
    // A control of the client area was shown, hidden or resized to a new text.
    if (watched == ui.clientArea && event->type() == QEvent::LayoutRequest)
        fitClientArea();
    // The window is painted: the record opens once that is on screen.
    if (watched == ui.clientArea && event->type() == QEvent::Paint && recordDue) {
        // Lowered before the timer is set, so that further paints do not open the record twice.
        // The delay of 0 lets this paint end first.
        recordDue = false;
        QTimer::singleShot(0, this, &Tfm::openRecord);
    }
    // The event is only watched: the base class returns false, and the client area handles it as
    // usual.
    return QWidget::eventFilter(watched, event);
}

// The session is finished before the window goes, and the pupil is told how many answers could not
// be saved. The message does not stop the closing.
void Tfm::closeEvent(QCloseEvent *event)
{
    if (const int unsaved = session.finish(); unsaved > 0)
        message(UnsavedAnswersMessage(unsaved));
    QWidget::closeEvent(event);
}

void Tfm::fitClientArea()
{
    // The rectangle starts at the first shown child, not at 0, so its corner is added to keep the
    // left and top margins: children at (24, 2) measuring 689 x 500 give an area of 713 x 502.
    // Hidden children do not count, so the area shrinks when a panel is hidden.
    const QRect shown = ui.clientArea->childrenRect();
    ui.clientArea->resize(shown.x() + shown.width(), shown.y() + shown.height());
}

void Tfm::placeAngleMark(QLabel *mark, const QLabel *label, qsizetype nameStart)
{
    // An angle's name has three characters. A question of 40 characters gives the start 37, and 37
    // + 3 = 40 fits; one of 2 characters gives -1, and the mark stays where it was.
    if (nameStart < 0 || label->text().size() < nameStart + 3)
        return;
    mark->setGeometry(AngleMarkFrame(*label, nameStart, zoom->percent()));
    drawMark(mark);
}

// The size of the pixmap shown tells whether it is up to date, which spares scaling the picture at
// each call. This holds only while the size computed here is the one that FramePicture() computes.
void Tfm::drawMark(QLabel *mark) const
{
    const int percent = zoom->percent();
    const QSize frame = mark->size();
    if (mark->pixmap().size() != FittedSize(ScaledSize(angleMark.size(), percent), frame))
        mark->setPixmap(FramePicture(angleMark, frame, percent));
}

void Tfm::placeAngleMarks()
{
    // The angle's name begins the data of a length exercise and ends the question of an angle
    // exercise.
    placeAngleMark(ui.accent1, ui.donnees, 0);
    placeAngleMark(ui.accent2, ui.question, ui.question->text().size() - 3);
}

// Never returns null to its callers: a null entry means that the panels are not built, and
// building them fills every entry left. Even text() or isShown() may therefore create widgets.
QWidget *Tfm::widget(Control c) const
{
    const std::size_t i = static_cast<std::size_t>(c);
    // Building the panels changes nothing that the window's operations show, so even a
    // reading may do it.
    if (!controls[i])
        const_cast<Tfm *>(this)->buildPanels();
    Q_ASSERT(controls[i]);
    return controls[i];
}

// Takes the place of MessageDialog in message(); an empty shower brings the dialog back.
void Tfm::setMessageShower(MessageShower shower)
{
    showMessage = std::move(shower);
}

void Tfm::setSheetAsker(SheetAsker asker)
{
    askSheetExercise = std::move(asker);
}

void Tfm::setReportAsker(ReportAsker asker)
{
    askReportExport = std::move(asker);
}

// Its work goes into the exported report only; showProgress() still counts the exercises of
// pupilWork().
void Tfm::setWorkReader(WorkReader reader)
{
    readWork = std::move(reader);
}

// Without settings, the identity is remembered for this run only, and a report is offered in the
// documents or the home folder.
void Tfm::keepIdentityIn(QSettings *settings)
{
    identitySettings = settings;
    if (settings)
        knownIdentity = ReportExportDialog::keptIdentity(*settings);
}

QString Tfm::text(Control field) const
{
    QWidget *w = widget(field);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->currentText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return {};
}

void Tfm::clear(Control field)
{
    QWidget *w = widget(field);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->clear();
    } else if (auto *list = qobject_cast<QComboBox *>(w)) {
        // A text typed by hand may stand with no item chosen. Setting the index to -1 then changes
        // nothing, so the text is cleared as well.
        list->setCurrentIndex(-1);
        list->clearEditText();
    }
}

void Tfm::setLabel(Control label, const QString &text)
{
    if (auto *l = qobject_cast<QLabel *>(widget(label))) {
        l->setText(text);
        l->adjustSize();
    }
    // The marks are placed from the text and the geometry of these two labels, so they follow once
    // the label has its new size.
    if (label == Control::donnees || label == Control::question)
        placeAngleMarks();
}

void Tfm::setShown(Control control, bool shown)
{
    widget(control)->setVisible(shown);
}

// Tells whether the control itself was hidden, not whether it can be seen: a control of a hidden
// panel, or of a window not shown yet, still counts as shown. isVisible() would say no in both
// cases.
bool Tfm::isShown(Control control) const
{
    return !widget(control)->isHidden();
}

void Tfm::focus(Control field)
{
    QWidget *w = widget(field);
    // The focus is given at once and only the scrolling waits. The widget may be deleted before
    // the timer fires, hence the guarded pointer.
    w->setFocus();
    // At a large size the field may lie beyond the view: it is scrolled to once the panel
    // shown with it has its place.
    QTimer::singleShot(0, this, [this, w = QPointer<QWidget>(w)] {
        // The whole field, not only its cursor as QScrollArea::ensureWidgetVisible() would.
        if (w && w->isVisible() && ui.scrollArea->widget()->isAncestorOf(w)) {
            // ensureVisible() takes a point and the margins around it, so the centre is given with
            // half the field's size and the room to keep: a field 80 wide asks for 40 + 12 = 52
            // pixels on each side.
            const QRect place(w->mapTo(ui.scrollArea->widget(), QPoint()), w->size());
            ui.scrollArea->ensureVisible(place.center().x(), place.center().y(),
                                         place.width() / 2 + FocusMargin,
                                         place.height() / 2 + FocusMargin);
        }
    });
}

void Tfm::message(const QString &text)
{
    if (showMessage)
        showMessage(text);
    else
        MessageDialog::showText(text, this, zoom->percent());
}

void Tfm::close()
{
    // Qualified, as the plain name would call this method again without end. closeEvent() still
    // runs.
    QWidget::close();
}

// An exception must not pass through Qt's event loop, so it ends here as a message. What the
// handler did before it is not undone, and the caller goes on after guard(), which is why the
// click handlers refresh the window outside it.
void Tfm::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        message(QString::fromUtf8(error.what()));
    } catch (...) {
        message(QStringLiteral("Erreur inattendue"));
    }
}

void Tfm::Button2Click()
{
    // The namespace is needed: inside the class, the plain name means the method itself.
    guard([this] { velorim::Button2Click(*this); });
}

void Tfm::Button3Click()
{
    guard([this] { velorim::Button3Click(*this); });
}

void Tfm::Button1Click()
{
    guard([this] {
        showNotice(session.newExercise(state, random, *this, Now()));
        // After the session's call, so that an exception leaves the sheet line on the exercise it
        // named.
        currentSheetPlace.reset();
    });
    showExamples(session.view().examples);
    showSheetLine();
    refreshFigure(session.view());
    // Last, because the message may hold the window until it is closed: the new exercise and its
    // figure are then already in place behind it.
    tellChallengeEnd();
}

void Tfm::ChallengeClick()
{
    guard([this] {
        session.startChallenge(state, random, *this, Now());
        currentSheetPlace.reset();
    });
    showExamples(session.view().examples);
    showSheetLine();
    refreshFigure(session.view());
    tellChallengeEnd();
}

// Called after the clicks that start an exercise or check a line. follow() is handed the practice
// and the time in milliseconds, and returns a text only when there is a summary to show.
void Tfm::tellChallengeEnd()
{
    if (const std::optional<QString> summary =
            challengeEnd.follow(session.tutor(), Now().toMSecsSinceEpoch()))
        message(*summary);
}

// Depends on the time as well as on the practice, so it is worked out again at each refresh of the
// figure and when the record opens.
void Tfm::showChallengeOffer()
{
    const bool offered = session.tutor().challengeOffered(Now());
    commands.challengeButton->setEnabled(offered);
    commands.challengeButton->setToolTip(ChallengeTip(offered));
}

QString Tfm::offeredSheetNumber() const
{
    // The sheet shown in this run comes first; the settings are read only while none has been
    // shown.
    if (lastSheetNumber.isEmpty() && kept)
        return kept->value(SheetNumberKey).toString();
    return lastSheetNumber;
}

void Tfm::SheetExerciseClick()
{
    // A cancelled dialog and a lookup without an exercise both leave the current exercise as it
    // is.
    const std::optional<SheetLookup> asked =
        askSheetExercise ? askSheetExercise()
                         : SheetExerciseDialog::ask(this, zoom->percent(), offeredSheetNumber());
    if (asked && asked->exercise)
        showSheetExercise(*asked);
}

void Tfm::NextSheetExerciseClick()
{
    if (!currentSheetPlace)
        return;
    const SheetLookup next =
        NextSheetExercise(currentSheetPlace->sheet, currentSheetPlace->exercise);
    if (next.exercise)
        showSheetExercise(next);
}

void Tfm::showSheetExercise(const SheetLookup &found)
{
    guard([this, &found] {
        // The place holds the sheet as a plain value, which showSheetLine() turns back into a
        // sheet with SheetOfValue(). It becomes the current place only once the session has taken
        // the exercise.
        const SheetPlace place{SheetNumberValue(found.sheet), found.index};
        session.sheetExercise(state, *this, *found.exercise, place);
        currentSheetPlace = place;
    });
    showExamples(session.view().examples);
    lastSheetNumber = SheetNumberText(found.sheet);
    if (kept)
        kept->setValue(SheetNumberKey, lastSheetNumber);
    showSheetLine();
    refreshFigure(session.view());
    tellChallengeEnd();
}

// The line is made at its first use and then only hidden or filled again. An exercise that comes
// from no sheet, or a value that SheetOfValue() cannot read, hides it.
void Tfm::showSheetLine()
{
    const std::optional<SheetId> sheet =
        currentSheetPlace ? SheetOfValue(currentSheetPlace->sheet) : std::nullopt;
    if (!sheet) {
        if (sheetLine)
            sheetLine->hide();
        return;
    }
    if (!sheetLine) {
        sheetLine = new QWidget(ui.clientArea);
        sheetLine->setObjectName(QStringLiteral("sheetLine"));
        auto *layout = new QHBoxLayout(sheetLine);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        sheetLineText = new QLabel(sheetLine);
        sheetLineText->setObjectName(QStringLiteral("sheetExerciseLine"));
        sheetLineText->setTextFormat(Qt::PlainText);
        nextSheetExercise = new QPushButton(NextSheetExerciseCommand, sheetLine);
        nextSheetExercise->setObjectName(QStringLiteral("nextSheetExercise"));
        nextSheetExercise->setToolTip(QStringLiteral("L'exercice qui suit sur la fiche"));
        nextSheetExercise->setToolTipDuration(ToolTipDuration);
        layout->addWidget(sheetLineText);
        layout->addWidget(nextSheetExercise);
        layout->addStretch();
        UseInstalledFamilies(sheetLine);
        zoom->place(sheetLine, SheetLinePlace);
        connect(nextSheetExercise, &QPushButton::clicked, this, &Tfm::NextSheetExerciseClick);
        // The new button joined the focus chain where it was created; this moves it to the end.
        orderTabs();
    }
    sheetLineText->setText(SheetExerciseLine(*sheet, currentSheetPlace->exercise));
    // Hidden on the last exercise of the sheet, where NextSheetExercise() would have nothing to
    // give.
    nextSheetExercise->setVisible(
        HasNextSheetExercise(currentSheetPlace->sheet, currentSheetPlace->exercise));
    sheetLine->show();
}

void Tfm::ReportExportClick()
{
    const std::optional<ReportExport> asked =
        askReportExport
            ? askReportExport(knownIdentity)
            : ReportExportDialog::ask(knownIdentity,
                                      ReportExportDialog::proposedFolder(identitySettings), this,
                                      zoom->percent());
    if (!asked)
        return;
    // Kept before the report is written, so that a failed export does not make the pupil type the
    // identity again.
    knownIdentity = asked->identity;
    if (identitySettings)
        ReportExportDialog::keepIdentity(*identitySettings, knownIdentity);
    guard([this, &asked] {
        message(
            ExportReport(asked->identity, readWork ? readWork() : pupilWork(), asked->path, Now()));
    });
}

PupilWork Tfm::pupilWork() const
{
    // The record holds the events of the run once it is open; until then the practice does.
    return {record ? record->events() : session.tutor().events(),
            ReportSkillsOf(session.tutor().mastery())};
}

void Tfm::validerClicked(Control button)
{
    // Stays empty when reading or checking the line throws. The figure is then refreshed from the
    // session's present view instead of the one that goes with the click.
    std::optional<ClickShowing> shown;
    guard([&] {
        shown = session.click(state, ReadLine(*this, button), Now());
        showNotice(shown->notice);
        ShowSteps(shown->steps, state, *this);
    });
    refreshFigure(shown ? shown->practice : session.view());
    tellChallengeEnd();
}

void Tfm::refreshFigure(const PracticeView &practice)
{
    // Before the early return below, as the offer must be renewed even when no panel leaves room
    // for the figure.
    showChallengeOffer();
    const std::optional<Control> place = FreePanelPlace(state);
    if (!place)
        return;
    if (!figurePlace) {
        figurePlace = new FigurePlace(ui.clientArea);
        connect(figurePlace, &FigurePlace::nextLineAsked, this, &Tfm::showNextWorkedLine);
        orderTabs();
    }
    // The figure takes the place of a panel not in use. zoom->place() wants a place at 100 %, so
    // the base geometry is passed, not the geometry on screen, which would be scaled twice.
    zoom->place(figurePlace, zoom->baseGeometry(widget(*place)));
    figurePlace->setContents(BuildFigure(state, practice.sideWords), practice.hint,
                             practice.challenge.isEmpty()
                                 ? practice.score
                                 : practice.challenge + u'\n' + practice.score);
    figurePlace->setCorrection(practice.correctionOffered, practice.teacherNote,
                               practice.shownWorkedLines, practice.lineToShow);
    figurePlace->show();
}

// Undoes the lines of the last example before it shows the new ones, so an empty list is enough to
// clear them. For each field, the state to restore is saved before the field is changed.
void Tfm::showExamples(const QList<ExampleLine> &examples)
{
    for (const ExampleField &field : std::exchange(exampleFields, {})) {
        field.widget->setEnabled(true);
        // A field without a palette of its own gets an empty one, so that it follows its parent's
        // colours again; putting back the palette read from it would fix the colours of that
        // moment.
        field.widget->setPalette(field.ownPalette ? field.palette : QPalette());
        field.widget->setAccessibleDescription(field.description);
    }
    qDeleteAll(std::exchange(exampleMarks, {}));

    for (const ExampleLine &example : examples) {
        for (const auto &[field, text] : example.entries) {
            QWidget *w = widget(field);
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->setText(text);
            else if (auto *list = qobject_cast<QComboBox *>(w))
                list->setEditText(text);
            exampleFields.append(
                {w, w->palette(), w->testAttribute(Qt::WA_SetPalette), w->accessibleDescription()});
            w->setAccessibleDescription(
                QStringLiteral("Ligne %1, donnée en exemple").arg(example.line));
            // Read only, its text as legible as any other, on a background of its own.
            QPalette tinted = w->palette();
            for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
                tinted.setColor(QPalette::Disabled, role, tinted.color(QPalette::Active, role));
            tinted.setColor(QPalette::Disabled, QPalette::Base, ExampleTint);
            tinted.setColor(QPalette::Disabled, QPalette::Button, ExampleTint);
            w->setPalette(tinted);
            w->setEnabled(false);
        }

        // In the place of the hidden "Valider" button, a little wider, and under it.
        QWidget *button = widget(example.button);
        QWidget *panel = button->parentWidget();
        const QRect base = zoom->baseGeometry(button);
        auto *why = new QPushButton(QStringLiteral("Pourquoi ?"), panel);
        why->setObjectName(QStringLiteral("why%1").arg(example.line));
        why->setAccessibleName(
            QStringLiteral("Pourquoi la ligne %1 de l'exemple ?").arg(example.line));
        auto *mark = new QLabel(QStringLiteral("<i>Exemple</i>"), panel);
        mark->setObjectName(QStringLiteral("example%1").arg(example.line));
        mark->setTextFormat(Qt::RichText);
        mark->setAlignment(Qt::AlignCenter);
        QPalette colours = mark->palette();
        colours.setColor(QPalette::WindowText, QColor(0x1a, 0x5c, 0x1a));
        mark->setPalette(colours);
        // Reaches 14 pixels further left and 4 further right than the button: a base at x 300 and
        // 40 wide gives 286 and a width of 58, ending at 344 instead of 340. The mark has the same
        // width, one pixel below.
        zoom->place(why, QRect(base.x() - 14, base.y(), base.width() + 18, base.height()));
        zoom->place(mark,
                    QRect(base.x() - 14, base.y() + base.height() + 1, base.width() + 18, 16));
        // A child added to a panel already on screen stays hidden until it is shown.
        why->show();
        mark->show();
        // The line number is copied, as the examples belong to the caller and may be gone when the
        // button is clicked.
        connect(why, &QPushButton::clicked, this, [this, line = example.line] { whyAsked(line); });
        exampleMarks << why << mark;
    }
}

// The dialog is opened without waiting for it, so it lives on the heap and deletes itself when
// closed. The line asked about is copied into the connection. An answer for which the session
// returns nothing shows neither verdict nor notice.
void Tfm::whyAsked(int line)
{
    const std::optional<ReasonChoice> choice = session.reasonsFor(line);
    if (!choice)
        return;
    auto *dialog = new WhyDialog(*choice, this, zoom->percent());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &WhyDialog::answered, this, [this, dialog, line](int picked) {
        guard([&] {
            if (const auto verdict = session.answerReason(line, picked, Now())) {
                dialog->showVerdict(verdict->right);
                showNotice(verdict->notice);
            }
        });
    });
    dialog->open();
}

void Tfm::showNextWorkedLine()
{
    guard([this] { showNotice(session.showNextLine(Now())); });
    refreshFigure(session.view());
}

void Tfm::openRecord()
{
    // "Entraînement adapté" as the pupil left it.
    const bool adaptive = kept->value(AdaptiveKey, false).toBool();
    {
        // Without the blocker, setting the box would run adaptiveToggled(), which would write the
        // value just read back to the settings. The session is therefore told directly below.
        const QSignalBlocker quiet(commands.adaptivePractice);
        commands.adaptivePractice->setChecked(adaptive);
    }
    session.setAdaptive(adaptive);

    std::unique_ptr<RecordAccess> opened = OpenRecord(recordFolder);
    // The session takes ownership in the call below; this pointer only lets pupilWork() read the
    // events and is taken before the move.
    record = opened.get();
    // Read in a statement of its own: as an argument of the call below, it could be evaluated
    // after the record was moved away.
    const Mastery earlier = opened->mastery();
    showNotice(session.openRecord(std::move(opened), earlier));
    showChallengeOffer();
    emit recordOpened();
}

// No value leaves the line as it stands, an empty text hides it, and any other text replaces it.
// The label is created with the first text to show.
void Tfm::showNotice(const std::optional<QString> &text)
{
    if (!text)
        return;
    if (text->isEmpty()) {
        if (notice)
            notice->hide();
        return;
    }
    if (!notice) {
        notice = new QLabel(ui.clientArea);
        notice->setObjectName(QStringLiteral("recordNotice"));
        zoom->place(notice, NoticePlace);
        notice->setTextFormat(Qt::PlainText);
        notice->setWordWrap(true);
        QPalette colours = notice->palette();
        colours.setColor(QPalette::WindowText, QColor(0x8b, 0x1a, 0x1a));
        notice->setPalette(colours);
    }
    notice->setText(*text);
    notice->show();
}

void Tfm::showProgress()
{
    if (!progress)
        progress = new ProgressView(this);
    // Before setProgress(), which ends by measuring the rows to fit the screen and so needs the
    // font at its final size.
    progress->setPercent(zoom->percent());
    const QDate today = QDate::currentDate();
    const Mastery &mastery = session.tutor().mastery();
    progress->setProgress(ProgressSummary(mastery, today, TallyExercises(pupilWork().events)),
                          ProgressRows(mastery, today));
    progress->open();
}

// The choice takes effect at once; without settings, it lasts for this run only.
void Tfm::adaptiveToggled(bool on)
{
    session.setAdaptive(on);
    if (kept)
        kept->setValue(AdaptiveKey, on);
}

// Labels and lists are sized first, then the marks that stand on the labels, and last the client
// area that holds them all. Until the panels are built their entries are null: qobject_cast passes
// over null, while the static_cast for the marks needs its own test.
void Tfm::followZoom()
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto control = static_cast<Control>(i);
        if (std::find(AngleMarks.begin(), AngleMarks.end(), control) != AngleMarks.end()) {
            if (controls[i])
                drawMark(static_cast<QLabel *>(controls[i]));
        } else if (auto *label = qobject_cast<QLabel *>(controls[i])) {
            label->adjustSize();
        } else if (auto *list = qobject_cast<QComboBox *>(controls[i])) {
            SetListItemHeight(list, zoom->scaled(ListItemHeight));
        }
    }
    placeAngleMarks();
    fitClientArea();
}

void Tfm::FormCreate()
{
    random.seedFromClock();
    // The decimal comma needs nothing here: numbers are written and read with the comma
    // whatever the locale (decimaltext.h).
    FillButtonRows(state);
}

} // namespace velorim
