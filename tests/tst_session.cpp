// The practice session between the line checks and the window: a click read from the window at
// once, decided and written without it, then shown at once; the events held until the record
// opens; the record's notices; the answers left unsaved at the end of a run.
#include "fakewindow.h"
#include "rightentries.h"
#include "scriptedrandom.h"

#include "linebuttons.h"
#include "practicesession.h"

#include <QTest>

#include <memory>

using namespace velorim;
using namespace Qt::StringLiterals;
using C = Control;

namespace {

QString nameOf(Control c)
{
    return QString::fromLatin1(controlName(c).data());
}

// The in-memory window, every call of its operations written down in \a log, each a word and
// the control or the text.
class CountingWindow : public FakeWindow
{
public:
    explicit CountingWindow(QStringList &log) : log(log) {}

    QString text(Control field) const override
    {
        log << u"text "_s + nameOf(field);
        return FakeWindow::text(field);
    }
    void clear(Control field) override
    {
        log << u"clear "_s + nameOf(field);
        FakeWindow::clear(field);
    }
    void setLabel(Control label, const QString &text) override
    {
        log << u"setLabel "_s + nameOf(label);
        FakeWindow::setLabel(label, text);
    }
    void setShown(Control control, bool visible) override
    {
        log << (visible ? u"show "_s : u"hide "_s) + nameOf(control);
        FakeWindow::setShown(control, visible);
    }
    bool isShown(Control control) const override
    {
        log << u"isShown "_s + nameOf(control);
        return FakeWindow::isShown(control);
    }
    void focus(Control field) override
    {
        log << u"focus "_s + nameOf(field);
        FakeWindow::focus(field);
    }
    void message(const QString &text) override
    {
        log << u"message "_s + text;
        FakeWindow::message(text);
    }
    void close() override
    {
        log << u"close"_s;
        FakeWindow::close();
    }

    QStringList &log;
};

// A record in memory that writes down each event it is given in \a log, and holds them while
// it cannot write.
class FakeStore : public EventStore
{
public:
    explicit FakeStore(QStringList &log) : log(log) {}

    bool append(const PupilEvent &event) override
    {
        log << u"append %1 %2"_s.arg(event.line).arg(int(event.outcome));
        held << event;
        return flush();
    }
    bool flush() override
    {
        if (!writable)
            return false;
        written << held;
        held.clear();
        return true;
    }
    int heldCount() const override { return int(held.size()); }
    QString notice() const override
    {
        return held.isEmpty() ? QString() : u"%1 en attente"_s.arg(held.size());
    }

    QStringList &log;
    bool writable = true;
    QList<PupilEvent> held;
    QList<PupilEvent> written;
};

const QDateTime Now(QDate(2026, 3, 2), QTime(9, 0));

using Told = std::optional<QString>;
const Told NothingTold;

// The draws of type 1 in ABC right-angled at A (the angle ABC from BA = 4 cm and BC = 12,5 cm),
// and of type 2 (BA from 35 degrees and BC = 12,5 cm).
const QList<int> AngleExercise = {0, 1, 2, 0, 0, 39, 124};
const QList<int> LengthExercise = {0, 1, 2, 0, 1, 34, 124};

// A run of the trainer in memory: the window, its exercise, the practice and its record.
struct Run
{
    Run()
    {
        FillButtonRows(state);
        session.keepEvents();
    }

    void newExercise(const QList<int> &draws)
    {
        for (int draw : draws)
            random.add({draw});
        session.newExercise(state, random, window, Now);
        for (const auto &[field, text] : rightentries::entries(state))
            window.put(field, text);
        window.messages.clear();
    }

    // A click on \a button as the window makes it: its line read, the practice's decision,
    // then what it decided shown.
    ClickShowing click(Control button)
    {
        const LineEntry entry = ReadLine(window, button);
        const ClickShowing shown = session.click(state, entry, Now);
        ShowSteps(shown.steps, state, window);
        return shown;
    }

    QStringList log;
    ExerciseState state;
    ScriptedRandom random;
    CountingWindow window{log};
    PracticeSession session{u"run"_s};
};

} // namespace

class TstSession : public QObject
{
    Q_OBJECT

private slots:
    void oneCrossingEachWay_data();
    void oneCrossingEachWay();
    void heldUntilTheRecordOpens();
    void noticeToldWhenItChanges();
    void unsavedAtTheEnd_data();
    void unsavedAtTheEnd();
};

void TstSession::oneCrossingEachWay_data()
{
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<int>("validated"); // lines validated before the click
    QTest::addColumn<Control>("button");
    QTest::addColumn<Control>("wrongField"); // Button1 for none
    QTest::addColumn<QString>("wrongText");
    QTest::addColumn<QStringList>("shown"); // what the window is told after the reads

    const QString accepted = u"message Bien, vous pouvez passer à la ligne suivante"_s;
    QTest::addRow("angle-line-1") << AngleExercise << 0 << C::Button4 << C::Button1 << QString()
                                  << QStringList{accepted, u"hide Button4"_s, u"hide Button9"_s};
    QTest::addRow("angle-line-2-refused")
        << AngleExercise << 1 << C::Button5 << C::Edit3 << u"BC"_s
        << QStringList{u"message Numérateur mal choisi ou absent"_s};
    QTest::addRow("angle-line-3-validates-4")
        << AngleExercise << 2 << C::Button6 << C::Button1 << QString()
        << QStringList{accepted,          u"hide Button6"_s,  u"hide Button11"_s,
                       u"hide Button7"_s, u"hide Button12"_s, u"focus Edit11"_s};
    QTest::addRow("length-line-3")
        << LengthExercise << 2 << C::Button11 << C::Button1 << QString()
        << QStringList{accepted, u"hide Button6"_s, u"hide Button11"_s, u"focus Edit20"_s};
    QTest::addRow("length-line-4")
        << LengthExercise << 3 << C::Button12 << C::Button1 << QString()
        << QStringList{accepted, u"hide Button7"_s, u"hide Button12"_s, u"focus Edit23"_s};
    QTest::addRow("angle-answer-non") << AngleExercise << 4 << C::Button8 << C::Edit12 << u"1,2°"_s
                                      << QStringList{u"message Non"_s};
    QTest::addRow("length-answer-bravo")
        << LengthExercise << 4 << C::Button13 << C::Button1 << QString()
        << QStringList{u"message Bravo !"_s, u"hide Button8"_s, u"hide Button13"_s};
    QTest::addRow("line-1-again-ignored")
        << AngleExercise << 1 << C::Button4 << C::Button1 << QString() << QStringList{};
}

// A click enters the window twice: once to read its line, once to show what was decided. The
// decision and the event's writing come between, without the window; the steps are those of
// the click without the practice.
void TstSession::oneCrossingEachWay()
{
    QFETCH(QList<int>, draws);
    QFETCH(int, validated);
    QFETCH(Control, button);
    QFETCH(Control, wrongField);
    QFETCH(QString, wrongText);
    QFETCH(QStringList, shown);

    Run run;
    QStringList recorded;
    run.session.openRecord(std::make_unique<FakeStore>(recorded), Mastery());
    run.newExercise(draws);
    const ButtonRow &row = run.state.LengthMode ? run.state.LengthButtons : run.state.AngleButtons;
    for (int line = 1; line <= validated; ++line) {
        if (line != 4 || run.state.LengthMode)
            run.click(*row[std::size_t(line)]);
    }
    if (wrongField != C::Button1)
        run.window.put(wrongField, wrongText);
    // The same click without the practice, on a copy of the window.
    FakeWindow alone = run.window;
    ExerciseState aloneState = run.state;
    const Verdict aloneVerdict = Press(aloneState, alone, button);

    run.log.clear();
    const qsizetype eventsBefore = recorded.size();
    const LineEntry entry = ReadLine(run.window, button);
    QStringList reads;
    const LineButton *pressed = LineButtonOf(button);
    QVERIFY(pressed);
    for (Control field : pressed->fields)
        reads << u"text "_s + nameOf(field);
    reads << u"isShown AlgoA"_s << u"isShown AlgoL"_s;
    QCOMPARE(run.log, reads);

    run.log.clear();
    const ClickShowing decided = run.session.click(run.state, entry, Now);
    QCOMPARE(run.log, QStringList());
    const bool judged = aloneVerdict.outcome() != Verdict::Outcome::Ignored;
    QCOMPARE(recorded.size(), eventsBefore + (judged ? 1 : 0));

    ShowSteps(decided.steps, run.state, run.window);
    QCOMPARE(run.log, shown);
    QVERIFY(run.window.sameScreen(alone));
    QCOMPARE(run.window.messages, alone.messages);
    QVERIFY(run.state == aloneState);
}

void TstSession::heldUntilTheRecordOpens()
{
    Run run;
    run.newExercise(AngleExercise);
    run.window.put(C::Edit1, u"Dans ABC"_s);
    run.click(C::Button4);
    run.window.put(C::Edit1, u"Dans le triangle ABC rectangle en A"_s);
    run.click(C::Button4);
    run.click(C::Button5);
    QCOMPARE(run.session.tutor().events().size(), 3);
    QVERIFY(!run.session.isRecordOpen());

    // Opened, the record gets them in their order, then each new one as it is made.
    QStringList recorded;
    auto store = std::make_unique<FakeStore>(recorded);
    FakeStore &record = *store;
    QVERIFY(!run.session.openRecord(std::move(store), Mastery()));
    QVERIFY(run.session.isRecordOpen());
    QCOMPARE(record.written, run.session.tutor().events());
    run.click(C::Button6);
    QCOMPARE(record.written, run.session.tutor().events());
    QCOMPARE(recorded,
             (QStringList{u"append 1 1"_s, u"append 1 0"_s, u"append 2 0"_s, u"append 3 0"_s}));
    QCOMPARE(run.session.finish(), 0);
}

void TstSession::noticeToldWhenItChanges()
{
    Run run;
    QStringList recorded;
    auto store = std::make_unique<FakeStore>(recorded);
    FakeStore &record = *store;
    record.writable = false;
    run.session.openRecord(std::move(store), Mastery());
    run.newExercise(LengthExercise);

    // Each held event changes the notice, told with the click that made it.
    QCOMPARE(run.click(C::Button9).notice, Told(u"1 en attente"_s));
    QCOMPARE(run.click(C::Button10).notice, Told(u"2 en attente"_s));
    // Written at last with the next one: the notice is empty again, and that is told too.
    record.writable = true;
    QCOMPARE(run.click(C::Button11).notice, Told(QString()));
    QCOMPARE(record.written.size(), 3);
    // Nothing changed, nothing told.
    QCOMPARE(run.click(C::Button12).notice, NothingTold);
}

void TstSession::unsavedAtTheEnd_data()
{
    QTest::addColumn<bool>("recordOpen");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<int>("unsaved");
    QTest::addRow("all-written") << true << true << 0;
    QTest::addRow("record-full") << true << false << 3;
    QTest::addRow("record-not-open-yet") << false << false << 3;
}

void TstSession::unsavedAtTheEnd()
{
    QFETCH(bool, recordOpen);
    QFETCH(bool, writable);
    QFETCH(int, unsaved);

    Run run;
    QStringList recorded;
    auto store = std::make_unique<FakeStore>(recorded);
    store->writable = writable;
    if (recordOpen)
        run.session.openRecord(std::move(store), Mastery());
    run.newExercise(AngleExercise);
    for (Control button : {C::Button4, C::Button5, C::Button6})
        run.click(button);
    QCOMPARE(run.session.finish(), unsaved);

    QCOMPARE(UnsavedAnswersMessage(1), u"1 réponse de cette séance n'a pas pu être enregistrée "
                                       u"dans votre carnet de progrès."_s);
    QCOMPARE(UnsavedAnswersMessage(3), u"3 réponses de cette séance n'ont pas pu être "
                                       u"enregistrées dans votre carnet de progrès."_s);
}

QTEST_GUILESS_MAIN(TstSession)
#include "tst_session.moc"
