#include "fakewindow.h"
#include "linebuttons.h"
#include "mastery.h"
#include "newexercise.h"
#include "practice.h"
#include "practicesession.h"
#include "progress.h"
#include "rebuild.h"
#include "rightentries.h"
#include "scriptedrandom.h"
#include "tutor.h"
#include "workedsolution.h"

#include <QTest>

using namespace velorim;
using namespace Qt::StringLiterals;
using C = Control;

namespace {

// A Monday morning, local time, and the time \a minutes after it.
QDateTime at(int minutes, int days = 0)
{
    return QDateTime(QDate(2026, 3, 2).addDays(days), QTime(9, 0)).addSecs(60 * minutes);
}

// The events of a script on working line \a line of exercises of type \a type: exercises
// separated by blanks, each a run of letters for its events on the line, one minute apart:
// a accepted (or solved on line 5), r refused, w "Non", s its worked form shown, e refused
// before the line above was validated (no try). A prefix "3:" moves the exercise 3 days on.
QList<PupilEvent> script(const QString &text, int type, int line)
{
    QList<PupilEvent> events;
    int minute = 0;
    int number = 0;
    for (QString exercise : text.split(u' ', Qt::SkipEmptyParts)) {
        int days = 0;
        if (const qsizetype colon = exercise.indexOf(u':'); colon > 0) {
            days = exercise.first(colon).toInt();
            exercise = exercise.sliced(colon + 1);
        }
        ++number;
        bool tried = false;
        bool shown = false;
        for (QChar c : exercise) {
            PupilEvent event;
            event.time = at(++minute, days).toUTC();
            event.exerciseId = u"run-%1"_s.arg(number);
            event.exercise.type = quint8(type);
            event.line = line;
            event.helpShown = shown;
            switch (c.unicode()) {
            case 'a':
                event.outcome = line == 5 ? LineOutcome::Solved : LineOutcome::Accepted;
                break;
            case 'r':
                event.outcome = LineOutcome::Refused;
                break;
            case 'w':
                event.outcome = LineOutcome::Wrong;
                break;
            case 's':
                event.outcome = LineOutcome::Shown;
                event.helpShown = shown = true;
                break;
            default:
                event.outcome = LineOutcome::Refused;
                break;
            }
            const bool isTry = c != u's' && c != u'e';
            event.firstTry = isTry && !tried;
            tried = tried || isTry;
            events << event;
        }
    }
    return events;
}

Mastery masteryOf(const QList<PupilEvent> &events)
{
    Mastery mastery;
    for (const PupilEvent &event : events)
        mastery.add(event);
    return mastery;
}

// A window in memory whose clicks the tutor hears of, as the practice does.
class TutoredWindow : public FakeWindow
{
public:
    TutoredWindow(Tutor &tutor, ExerciseState &state) : tutor(tutor), state(state) {}

    // Types the right texts of the panel and clicks the button of \a line, with \a wrong typed
    // into \a field instead when it is given.
    Verdict play(int line, Control field = C::Button1, const QString &wrong = {})
    {
        for (const auto &[control, text] : rightentries::entries(state))
            put(control, text);
        if (field != C::Button1)
            put(field, wrong);
        messages.clear();
        const auto k = std::size_t(line);
        const Control button = *(state.LengthMode ? state.LengthButtons : state.AngleButtons)[k];
        const LineDecision decision = DecideLine(state, ReadLine(*this, button));
        const QStringList mistakes =
            decision.verdict.outcome() == Verdict::Outcome::Wrong
                ? DiagnoseAnswerField(state, text(state.LengthMode ? C::Edit24 : C::Edit12))
                      .mistakes
                : QStringList();
        if (std::optional<PupilEvent> event =
                tutor.verdictDecided(state, decision.line, decision.verdict, mistakes, at(0)))
            events << *event;
        ShowSteps(decision.steps, state, *this);
        return decision.verdict;
    }

    Tutor &tutor;
    ExerciseState &state;
    QList<PupilEvent> events;
};

} // namespace

class TstMastery : public QObject
{
    Q_OBJECT

private slots:
    void tracing_data();
    void tracing();
    void reviews_data();
    void reviews();
    void days();
    void damagedEvents();

    void weights_data();
    void weights();
    void adaptiveDraws_data();
    void adaptiveDraws();
    void drawsWithoutAdaptive_data();
    void drawsWithoutAdaptive();

    void rebuildRoundTrip();
    void rebuildRefuses_data();
    void rebuildRefuses();

    void events_data();
    void events();
    void correction_data();
    void correction();
    void teacherOffer();

    void progressRows();
    void progressGroups_data();
    void progressGroups();
};

void TstMastery::tracing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("line"); // of a sine angle exercise, type 4
    QTest::addColumn<double>("known");
    QTest::addColumn<SkillTally>("tally");
    QTest::addColumn<bool>("needsTeacher");

    QTest::addRow("nothing yet") << u""_s << 2 << 0.2 << SkillTally{0, 0} << false;
    QTest::addRow("one right") << u"a"_s << 2 << 0.576471 << SkillTally{1, 1} << false;
    QTest::addRow("one refused") << u"r"_s << 2 << 0.127273 << SkillTally{1, 0} << false;
    QTest::addRow("only the first try counts")
        << u"rrra"_s << 2 << 0.127273 << SkillTally{1, 0} << false;
    QTest::addRow("two right, not yet") << u"a a"_s << 2 << 0.873684 << SkillTally{2, 2} << false;
    QTest::addRow("three right, mastered")
        << u"a a a"_s << 2 << 0.971984 << SkillTally{3, 3} << false;
    QTest::addRow("a miss after mastery")
        << u"a a a r"_s << 2 << 0.83136 << SkillTally{4, 3} << false;
    QTest::addRow("a miss after long mastery")
        << u"a a a a a r"_s << 2 << 0.991781 << SkillTally{6, 5} << false;
    QTest::addRow("shown first is a miss") << u"sa"_s << 2 << 0.127273 << SkillTally{1, 0} << false;
    QTest::addRow("shown after a right try changes nothing")
        << u"a as"_s << 2 << 0.873684 << SkillTally{2, 2} << false;
    QTest::addRow("a click too early is no try")
        << u"ea ea"_s << 2 << 0.873684 << SkillTally{2, 2} << false;
    QTest::addRow("answer: two Non then right")
        << u"wwa a"_s << 5 << 0.456604 << SkillTally{2, 1} << false;
    QTest::addRow("nine misses") << u"r r r r r r r r r"_s << 2 << 0.114286 << SkillTally{9, 0}
                                 << false;
    QTest::addRow("ten misses: to the teacher")
        << u"r r r r r r r r r r"_s << 2 << 0.114286 << SkillTally{10, 0} << true;
    QTest::addRow("mastered after ten exercises: no longer to the teacher")
        << u"r r r r r r r r r a a a"_s << 2 << 0.951394 << SkillTally{12, 3} << false;
}

void TstMastery::tracing()
{
    QFETCH(QString, script);
    QFETCH(int, line);
    QFETCH(double, known);
    QFETCH(SkillTally, tally);
    QFETCH(bool, needsTeacher);

    const Mastery mastery = masteryOf(::script(script, 4, line));
    const Skill skill = *SkillOfLine(KindOfType(4), line);
    const SkillMastery &s = mastery.of(skill);
    QVERIFY2(qAbs(s.known - known) < 1e-5, qPrintable(QString::number(s.known)));
    QCOMPARE(s.isMastered(), s.known >= 0.95);
    QCOMPARE(s.all, tally);
    QCOMPARE(s.needsTeacher(), needsTeacher);
    // The other skills heard nothing.
    for (const SkillInfo &other : Skills) {
        if (other.skill != skill)
            QCOMPARE(mastery.of(other.skill).known, tracing::Start);
    }
}

void TstMastery::reviews_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("queriedDay"); // days after the first exercise, at 8 o'clock
    QTest::addColumn<bool>("due");
    QTest::addColumn<int>("reviews");

    QTest::addRow("not mastered: no review") << u"a a"_s << 1 << false << 0;
    QTest::addRow("not on the day of mastery") << u"a a a"_s << 0 << false << 0;
    QTest::addRow("due the day after") << u"a a a"_s << 1 << true << 0;
    QTest::addRow("practice the same day is no review") << u"a a a a"_s << 1 << true << 0;
    QTest::addRow("reviewed the day after, next due on day 7") << u"a a a 1:a"_s << 6 << false << 1;
    QTest::addRow("due again on day 7") << u"a a a 1:a"_s << 7 << true << 1;
    QTest::addRow("both reviews done") << u"a a a 1:a 7:a"_s << 30 << false << 2;
    QTest::addRow("a late review counts once") << u"a a a 9:a"_s << 9 << true << 1;
    QTest::addRow("a missed review loses mastery") << u"a a a 1:r"_s << 8 << false << 0;
    QTest::addRow("mastered again, reviews start over") << u"a a a 1:r 2:a 2:a"_s << 3 << true << 0;
}

void TstMastery::reviews()
{
    QFETCH(QString, script);
    QFETCH(int, queriedDay);
    QFETCH(bool, due);
    QFETCH(int, reviews);

    const Mastery mastery = masteryOf(::script(script, 4, 2));
    const SkillMastery &skill = mastery.of(Skill::SinRelation);
    const qint64 now =
        QDateTime(QDate(2026, 3, 2).addDays(queriedDay), QTime(8, 0)).toMSecsSinceEpoch();
    QCOMPARE(skill.reviewDue(now), due);
    QCOMPARE(skill.reviews, reviews);
}

void TstMastery::days()
{
    // Two exercises on the first day, one two days later: the statement line of each.
    const Mastery mastery = masteryOf(script(u"a r 2:sa"_s, 1, 1));
    const QDate first(2026, 3, 2);
    QCOMPARE(mastery.exercises(), 3);
    QCOMPARE(mastery.exercisesOn(first), 0); // the tallies of a day are kept until the next
    QCOMPARE(mastery.exercisesOn(first.addDays(2)), 1);
    QCOMPARE(mastery.onDay(Skill::Statement, first.addDays(2)), (SkillTally{1, 0}));
    QCOMPARE(mastery.onDay(Skill::Statement, first.addDays(3)), SkillTally{});
    QCOMPARE(mastery.of(Skill::Statement).all, (SkillTally{3, 1}));
    QCOMPARE(mastery.recentTypes(), (QList<quint8>{1, 1}));
}

void TstMastery::damagedEvents()
{
    QList<PupilEvent> events = script(u"a a a"_s, 1, 1);
    events[0].exercise.type = 0;
    events[1].exercise.type = 12;
    events[2].line = 9;
    const Mastery mastery = masteryOf(events);
    QCOMPARE(mastery.exercises(), 0);
    QCOMPARE(mastery.of(Skill::Statement).known, tracing::Start);
}

void TstMastery::weights_data()
{
    QTest::addColumn<QList<PupilEvent>>("events");
    QTest::addColumn<QList<quint8>>("recent");
    QTest::addColumn<int>("day"); // of the choice, after the events' first day
    QTest::addColumn<QList<int>>("weights");

    QTest::addRow("a new pupil: by the number of skills")
        << QList<PupilEvent>() << QList<quint8>() << 0
        << QList<int>{3200, 4000, 4000, 3200, 4000, 4000, 3200, 4000, 4000};
    QTest::addRow("never three in a row")
        << QList<PupilEvent>() << QList<quint8>{3, 3} << 0
        << QList<int>{3200, 4000, 0, 3200, 4000, 4000, 3200, 4000, 4000};
    QTest::addRow("not after two different ones")
        << QList<PupilEvent>() << QList<quint8>{3, 2} << 0
        << QList<int>{3200, 4000, 4000, 3200, 4000, 4000, 3200, 4000, 4000};

    // Every skill mastered on the first day: nothing to practise but the reviews.
    QList<PupilEvent> mastered;
    for (int type = 1; type <= 9; ++type) {
        for (int line = 1; line <= 5; ++line)
            mastered << script(u"a a a"_s, type, line);
    }
    for (int i = 0; i < mastered.size(); ++i)
        mastered[i].exerciseId += u"-%1"_s.arg(i);
    QTest::addRow("all mastered: each type alike")
        << mastered << QList<quint8>{9, 9} << 0 << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 0};
    QTest::addRow("all due for review the next day")
        << mastered << QList<quint8>() << 1
        << QList<int>{4000, 5000, 5000, 4000, 5000, 5000, 4000, 5000, 5000};

    // Then every skill reviewed but the cosine's angle.
    QList<PupilEvent> reviewed = mastered;
    for (int type = 1; type <= 9; ++type) {
        for (int line = 1; line <= 5; ++line) {
            if (type != 1 || line != 5)
                reviewed << script(u"1:a"_s, type, line);
        }
    }
    for (int i = mastered.size(); i < reviewed.size(); ++i)
        reviewed[i].exerciseId += u"-%1"_s.arg(i);
    QTest::addRow("one review left")
        << reviewed << QList<quint8>() << 1 << QList<int>{1000, 0, 0, 0, 0, 0, 0, 0, 0};
}

void TstMastery::weights()
{
    QFETCH(QList<PupilEvent>, events);
    QFETCH(QList<quint8>, recent);
    QFETCH(int, day);
    QFETCH(QList<int>, weights);

    const std::array<int, 9> found =
        PracticeWeights(masteryOf(events), recent, at(0, day).toMSecsSinceEpoch());
    QCOMPARE(QList<int>(found.begin(), found.end()), weights);
}

void TstMastery::adaptiveDraws_data()
{
    QTest::addColumn<QList<PupilEvent>>("events");
    QTest::addColumn<QList<int>>("weakest"); // the types that must be drawn most often

    // Every skill mastered but the sine's angle, which only type 4 works.
    QList<PupilEvent> oneWeak;
    for (int type = 1; type <= 9; ++type) {
        for (int line = 1; line <= 5; ++line) {
            if (type != 4 || line != 5)
                oneWeak << script(u"a a a"_s, type, line);
        }
    }
    // The cosine and the tangent mastered, the sine never practised.
    QList<PupilEvent> sineWeak;
    for (int type : {1, 2, 3, 7, 8, 9}) {
        for (int line = 1; line <= 5; ++line)
            sineWeak << script(u"a a a"_s, type, line);
    }
    for (QList<PupilEvent> *events : {&oneWeak, &sineWeak}) {
        for (int i = 0; i < events->size(); ++i)
            (*events)[i].exerciseId += u"-%1"_s.arg(i);
    }
    QTest::addRow("one weak kind") << oneWeak << QList<int>{4};
    QTest::addRow("the sine weak") << sineWeak << QList<int>{4, 5, 6};
    QTest::addRow("a new pupil") << QList<PupilEvent>() << QList<int>{2, 3, 5, 6, 8, 9};
}

void TstMastery::adaptiveDraws()
{
    QFETCH(QList<PupilEvent>, events);
    QFETCH(QList<int>, weakest);

    const Mastery mastery = masteryOf(events);
    SeededRandom random(2026);
    std::array<int, 10> counts{};
    QList<quint8> recent;
    for (int draw = 0; draw < 10000; ++draw) {
        const quint8 type = ChoosePracticeType(mastery, recent, at(0).toMSecsSinceEpoch(), random);
        QVERIFY(type >= 1 && type <= 9);
        QVERIFY2(recent.size() < 2 || recent[0] != type || recent[1] != type,
                 qPrintable(u"three times type %1 at draw %2"_s.arg(type).arg(draw)));
        ++counts[type];
        recent.append(type);
        if (recent.size() > 2)
            recent.removeFirst();
    }
    int fewestOfWeakest = 10000;
    for (int type : weakest)
        fewestOfWeakest = std::min(fewestOfWeakest, counts[std::size_t(type)]);
    for (int type = 1; type <= 9; ++type) {
        if (!weakest.contains(type))
            QVERIFY2(counts[type] < fewestOfWeakest,
                     qPrintable(u"type %1 drawn %2 times"_s.arg(type).arg(counts[type])));
    }
}

void TstMastery::drawsWithoutAdaptive_data()
{
    QTest::addColumn<bool>("adaptive");
    QTest::addColumn<QList<int>>("draws");
    // The triangle ABC right-angled at A, type 1, the adjacent side 4 cm, the hypotenuse 12,5 cm.
    QTest::addRow("off: the draws as always") << false << QList<int>{0, 1, 2, 0, 0, 39, 124};
    // On, the type is chosen first (the first thousandth of a new pupil's weights is type 1's)
    // and is not drawn again.
    QTest::addRow("on: the type first") << true << QList<int>{0, 0, 1, 2, 0, 39, 124};
}

void TstMastery::drawsWithoutAdaptive()
{
    QFETCH(bool, adaptive);
    QFETCH(QList<int>, draws);

    ScriptedRandom random;
    for (int draw : draws)
        random.add({draw});
    Tutor tutor(u"run"_s);
    tutor.setAdaptive(adaptive);
    ExerciseState state;
    FillButtonRows(state);
    FakeWindow window;
    tutor.newExercise(state, random, window, at(0));
    QVERIFY(random.exhausted());
    QCOMPARE(state.TriangleName, u"ABC"_s);
    QCOMPARE(state.ExerciseType, 1);
    QCOMPARE(window.text(C::donnees), u"BA = 4 cm et BC = 12,5 cm"_s);
}

void TstMastery::rebuildRoundTrip()
{
    SeededRandom random(7);
    FakeWindow window;
    for (int i = 0; i < 500; ++i) {
        ExerciseState drawn;
        FillButtonRows(drawn);
        Button1Click(drawn, random, window);
        const RecordedExercise recorded = RecordOf(drawn, SheetPlace{3, i});
        const std::optional<ExerciseState> rebuilt = RebuildExercise(recorded);
        QVERIFY(rebuilt);
        QCOMPARE(RecordOf(*rebuilt, recorded.sheet), recorded);
        for (const auto &[field, text] : rightentries::entries(drawn))
            QCOMPARE(rightentries::entryOf(rightentries::entries(*rebuilt), field), text);
        QStringList drawnLines, rebuiltLines;
        for (const WorkedLine &line : SolveExercise(drawn))
            drawnLines << line.plainText();
        for (const WorkedLine &line : SolveExercise(*rebuilt))
            rebuiltLines << line.plainText();
        QCOMPARE(rebuiltLines, drawnLines);
        QCOMPARE(rebuilt->LinePending, drawn.LinePending);
        QCOMPARE(rebuilt->LengthButtons, drawn.LengthButtons);
    }
}

void TstMastery::rebuildRefuses_data()
{
    QTest::addColumn<RecordedExercise>("exercise");
    // Type 1 in ABC right-angled at A: the angle at B, BA = 4 cm and BC = 12,5 cm.
    const RecordedExercise good{1, u"ABC"_s, u'A', u'B', {40, 125}, {}};
    QTest::addRow("a good one") << good;
    auto with = [&](auto change) {
        RecordedExercise e = good;
        change(e);
        return e;
    };
    QTest::addRow("type 0") << with([](RecordedExercise &e) { e.type = 0; });
    QTest::addRow("type 10") << with([](RecordedExercise &e) { e.type = 10; });
    QTest::addRow("two letters") << with([](RecordedExercise &e) { e.triangle = u"AB"_s; });
    QTest::addRow("a letter twice") << with([](RecordedExercise &e) { e.triangle = u"ABA"_s; });
    QTest::addRow("a small letter") << with([](RecordedExercise &e) { e.triangle = u"aBC"_s; });
    QTest::addRow("right angle elsewhere")
        << with([](RecordedExercise &e) { e.rightVertex = u'D'; });
    QTest::addRow("angle at the right angle")
        << with([](RecordedExercise &e) { e.angleVertex = u'A'; });
    QTest::addRow("no length") << with([](RecordedExercise &e) { e.given = {0, 125}; });
    QTest::addRow("too long") << with([](RecordedExercise &e) { e.given = {40, 301}; });
    QTest::addRow("a leg not shorter") << with([](RecordedExercise &e) { e.given = {125, 125}; });
    QTest::addRow("an angle of 90") << with([](RecordedExercise &e) {
        e.type = 2;
        e.given = {90, 125};
    });
}

void TstMastery::rebuildRefuses()
{
    QFETCH(RecordedExercise, exercise);
    const std::optional<ExerciseState> rebuilt = RebuildExercise(exercise);
    QCOMPARE(bool(rebuilt), QTest::currentDataTag() == "a good one"_ba);
    if (rebuilt) {
        QCOMPARE(rebuilt->AngleName, u"ABC"_s);
        QCOMPARE(rebuilt->HypName, u"BC"_s);
        QCOMPARE(SolveExercise(*rebuilt).back().plainText(), u"ABC \u2248 71,3\u00B0"_s);
    }
}

void TstMastery::events_data()
{
    QTest::addColumn<QStringList>("clicks"); // "line" right, "line!" wrong
    QTest::addColumn<QStringList>("events"); // line, outcome, first try, help shown

    QTest::addRow("all right") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s}
                               << QStringList{u"1 accepted first"_s, u"2 accepted first"_s,
                                              u"3 accepted first"_s, u"5 solved first"_s};
    QTest::addRow("refused, then right")
        << QStringList{u"1!"_s, u"1!"_s, u"1"_s}
        << QStringList{u"1 refused first"_s, u"1 refused"_s, u"1 accepted"_s};
    QTest::addRow("a click too early tries nothing")
        << QStringList{u"3"_s, u"1"_s, u"2"_s, u"3"_s}
        << QStringList{u"3 refused"_s, u"1 accepted first"_s, u"2 accepted first"_s,
                       u"3 accepted first"_s};
    QTest::addRow("Non names the mistake")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"5!"_s, u"5"_s}
        << QStringList{u"1 accepted first"_s, u"2 accepted first"_s, u"3 accepted first"_s,
                       u"5 wrong first radians"_s, u"5 solved"_s};
    QTest::addRow("shown lines are help")
        << QStringList{u"1!"_s, u"1!"_s, u"1!"_s, u"show"_s, u"1"_s, u"show"_s, u"2"_s, u"3"_s}
        << QStringList{u"1 refused first"_s,       u"1 refused"_s,       u"1 refused"_s,
                       u"1 shown help"_s,          u"1 accepted help"_s, u"2 shown help"_s,
                       u"2 accepted first help"_s, u"3 accepted first"_s};
}

void TstMastery::events()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, events);

    Tutor tutor(u"run"_s);
    ExerciseState state;
    FillButtonRows(state);
    TutoredWindow window(tutor, state);
    // Type 1 in ABC right-angled at A: the angle ABC from BA = 4 cm and BC = 12,5 cm.
    ScriptedRandom random{0, 1, 2, 0, 0, 39, 124};
    tutor.newExercise(state, random, window, at(0));

    for (const QString &click : clicks) {
        if (click == u"show"_s) {
            if (std::optional<PupilEvent> event = tutor.showNextLine(at(0)))
                window.events << *event;
            continue;
        }
        const int line = click.first(1).toInt();
        const bool wrong = click.endsWith(u'!');
        // A wrong line: the statement misspelled, or the answer in radians.
        const Control field = !wrong ? C::Button1 : line == 5 ? C::Edit12 : C::Edit1;
        window.play(line, field, line == 5 ? u"1,2\u00B0"_s : u"Dans ABC"_s);
    }

    QStringList seen;
    for (const PupilEvent &event : window.events) {
        static const QStringList outcomes = {u"accepted"_s, u"refused"_s, u"solved"_s, u"wrong"_s,
                                             u"shown"_s};
        QStringList words = {QString::number(event.line), outcomes[int(event.outcome)]};
        if (event.firstTry)
            words << u"first"_s;
        if (event.helpShown)
            words << u"help"_s;
        words << event.mistakes;
        seen << words.join(u' ');
        QCOMPARE(event.exerciseId, u"run-1"_s);
        QCOMPARE(event.exercise, (RecordedExercise{1, u"ABC"_s, u'A', u'B', {40, 125}, {}}));
        QCOMPARE(event.time, at(0).toUTC());
        QCOMPARE(event.message.isEmpty(), event.outcome != LineOutcome::Refused);
    }
    QCOMPARE(seen, events);
}

void TstMastery::correction_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("offered");

    QTest::addRow("nothing wrong") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s} << false;
    QTest::addRow("one Non") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"5!"_s} << false;
    QTest::addRow("two Non") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"5!"_s, u"5!"_s} << true;
    QTest::addRow("two Non, then right")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"5!"_s, u"5!"_s, u"5"_s} << true;
    QTest::addRow("one Non and two other refusals of the answer")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"5?"_s, u"5!"_s, u"5?"_s} << true;
    QTest::addRow("two refusals of a line") << QStringList{u"1!"_s, u"1!"_s} << false;
    QTest::addRow("three refusals of a line") << QStringList{u"1!"_s, u"1!"_s, u"1!"_s} << true;
    QTest::addRow("three refusals over two lines")
        << QStringList{u"1!"_s, u"1!"_s, u"1"_s, u"2!"_s} << false;
    QTest::addRow("clicks too early are no refusals of the line")
        << QStringList{u"2"_s, u"2"_s, u"2"_s} << false;
}

void TstMastery::correction()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, offered);

    Tutor tutor(u"run"_s);
    ExerciseState state;
    FillButtonRows(state);
    TutoredWindow window(tutor, state);
    ScriptedRandom random{0, 1, 2, 0, 0, 39, 124};
    tutor.newExercise(state, random, window, at(0));
    QVERIFY(!tutor.correctionOffered());
    for (const QString &click : clicks) {
        // A wrong line ends with "!": the statement misspelled, or the answer in radians; an
        // answer without its unit ends with "?".
        const int line = click.first(1).toInt();
        const bool right = click.size() == 1;
        const Control field = right ? C::Button1 : line == 5 ? C::Edit12 : C::Edit1;
        window.play(line, field,
                    line != 5              ? u"Dans ABC"_s
                    : click.endsWith(u'?') ? u"71,3"_s
                                           : u"1,2\u00B0"_s);
    }
    QCOMPARE(tutor.correctionOffered(), offered);
    QCOMPARE(tutor.hasLineToShow(), offered);
    if (!offered) {
        QCOMPARE(tutor.showNextLine(at(1)), std::nullopt);
        return;
    }
    // The worked lines, one at a time, each counting as help on its line.
    QStringList lines;
    while (std::optional<PupilEvent> event = tutor.showNextLine(at(1))) {
        QCOMPARE(event->outcome, LineOutcome::Shown);
        QVERIFY(event->helpShown);
        lines << QString::number(event->line);
    }
    QCOMPARE(lines, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    QCOMPARE(tutor.shownLines(),
             (QStringList{u"Dans le triangle ABC rectangle en A"_s, u"cos ABC = BA / BC"_s,
                          u"cos ABC = 4 / 12,5"_s, u"ABC = Arccos(4 / 12,5)"_s,
                          u"ABC \u2248 71,3\u00B0"_s}));
    QVERIFY(!tutor.hasLineToShow());

    // A new exercise starts afresh.
    random.add({0, 1, 2, 0, 0, 39, 124});
    tutor.newExercise(state, random, window, at(2));
    QVERIFY(!tutor.correctionOffered());
    QVERIFY(tutor.shownLines().isEmpty());
}

void TstMastery::teacherOffer()
{
    // Nine exercises, then ten, whose cosine relation was refused at the first try.
    for (const int exercises : {9, 10}) {
        Tutor tutor(u"run"_s);
        tutor.remember(script(u"r "_s.repeated(exercises), 2, 2));
        QCOMPARE(tutor.mastery().of(Skill::CosRelation).needsTeacher(), exercises == 10);

        ExerciseState state;
        FillButtonRows(state);
        TutoredWindow window(tutor, state);
        for (const int type : {4, 1}) {
            ScriptedRandom random{0, 1, 2, 0, type - 1, 39, 124};
            tutor.newExercise(state, random, window, at(0, 1));
            const bool worksIt = exercises == 10 && type == 1;
            QCOMPARE(tutor.correctionOffered(), worksIt);
            QCOMPARE(tutor.teacherNote(),
                     worksIt
                         ? u"\u00AB\u00A0cos, le rapport avec les noms\u00A0\u00BB est à revoir "
                           u"avec le professeur : la correction peut vous aider."_s
                         : QString());
        }
    }
}

void TstMastery::progressRows()
{
    QList<PupilEvent> events = script(u"a a a"_s, 4, 2); // sin relation: mastered
    events << script(u"a 1:a"_s, 1, 2);                  // cos relation: two right
    events << script(u"r r r r r r r r r r"_s, 7, 5);    // tan angle: to the teacher
    for (int i = 0; i < events.size(); ++i)
        events[i].exerciseId += u"-%1"_s.arg(i);
    const Mastery mastery = masteryOf(events);
    const QDate today = QDate(2026, 3, 3);
    const QList<ProgressRow> rows = ProgressRows(mastery, today);
    QCOMPARE(rows.size(), int(Skills.size()));

    struct Expected
    {
        Skill skill;
        QString spoken;
        QString tallies;
    };
    const Expected expected[] = {
        {Skill::SinRelation, u"sin, le rapport avec les noms : maîtrise 97 %, presque acquis"_s,
         u"Aujourd'hui : aucun exercice ; en tout : 3 exercices, 100 % du premier coup."_s},
        {Skill::CosRelation,
         u"cos, le rapport avec les noms : maîtrise 87 %, Non "
         u"évalué"_s,
         u"Aujourd'hui : 1 exercice, 100 % du premier coup ; en tout : 2 exercices, 100 % du "
         u"premier coup."_s},
        {Skill::TanAngle,
         u"tan, l'angle calculé et arrondi : maîtrise 11 %, à revoir avec "
         u"le "
         u"professeur"_s,
         u"Aujourd'hui : aucun exercice ; en tout : 10 exercices, 0 % du premier coup."_s},
        {Skill::Statement, u"la phrase : le triangle et son angle droit : pas encore travaillé"_s,
         u"Aujourd'hui : aucun exercice ; en tout : aucun exercice."_s},
    };
    for (const Expected &e : expected) {
        const ProgressRow &row = rows[int(e.skill)];
        QCOMPARE(row.skill, e.skill);
        QCOMPARE(row.spoken, e.spoken);
        QCOMPARE(row.tallies, e.tallies);
    }
    QCOMPARE(rows[int(Skill::Statement)].bar, QString());
    QCOMPARE(rows[int(Skill::SinRelation)].bar, u"maîtrise 97 %"_s);
    // The report's words stay those of the chance alone.
    QCOMPARE(rows[int(Skill::SinRelation)].state, u"acquis"_s);
    QCOMPARE(rows[int(Skill::SinRelation)].proven, false);
    QCOMPARE(rows[int(Skill::SinRelation)].mastered, true);
    QCOMPARE(rows[int(Skill::TanAngle)].needsTeacher, true);
    QCOMPARE(FirstTryText({3, 2}), u"67 %"_s);
    QCOMPARE(ProgressSummary(mastery, today, {}),
             u"Exercices faits aujourd'hui : 1 \u2014 en tout : 15"_s);
    // Once an exercise counts, the score under it, as under the figure.
    QCOMPARE(
        ProgressSummary(mastery, today, {15, 12, 3, 1, 8}),
        u"Exercices faits aujourd'hui : 1 \u2014 en tout : 15\nExercices réussis : 12 sur 15 "
        u"\u2014 du premier coup : 3 \u2014 avec des exemples : 8 \u2014 avec la correction : 1"_s);
}

void TstMastery::progressGroups_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("names"); // of its steps, in order
    QTest::addColumn<QString>("skills");

    QTest::addRow("la phrase") << 0 << u"le triangle et son angle droit"_s << u"statement"_s;
    QTest::addRow("le rapport") << 1 << u"cos|sin|tan"_s
                                << u"cos-relation|sin-relation|tan-relation"_s;
    QTest::addRow("les valeurs") << 2 << u"cos|sin|tan"_s << u"cos-values|sin-values|tan-values"_s;
    QTest::addRow("le calcul") << 3 << u"cos|sin|tan"_s
                               << u"cos-operation|sin-operation|tan-operation"_s;
    QTest::addRow("le résultat")
        << 4
        << u"cos, l'angle|cos, la longueur|sin, l'angle|sin, la longueur|tan, l'angle|tan, la longueur"_s
        << u"cos-angle|cos-length|sin-angle|sin-length|tan-angle|tan-length"_s;
}

// "Mes progrès" groups the steps by their working line, each skill keeping its stored name.
void TstMastery::progressGroups()
{
    QFETCH(int, group);
    QFETCH(QString, names);
    QFETCH(QString, skills);
    QStringList shown;
    QStringList stored;
    for (const ProgressRow &row : ProgressRows(Mastery(), QDate(2026, 3, 2))) {
        if (row.group != group)
            continue;
        shown << row.shortName;
        stored << InfoOf(row.skill).name.toString();
        QVERIFY(!row.started);
        QCOMPARE(row.status, u"pas encore travaillé"_s);
        QCOMPARE(row.bar, QString());
    }
    QCOMPARE(shown.join(u'|'), names);
    QCOMPARE(stored.join(u'|'), skills);
}

QTEST_GUILESS_MAIN(TstMastery)
#include "tst_mastery.moc"
