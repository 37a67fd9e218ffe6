#include "challenge.h"
#include "challengesummary.h"
#include "fakewindow.h"
#include "kinds.h"
#include "linebuttons.h"
#include "mastery.h"
#include "practicesession.h"
#include "progress.h"
#include "realistic.h"
#include "rightentries.h"
#include "sheet.h"

#include <QSet>
#include <QTest>

#include <memory>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

// A Monday, local time, and the time \a minutes after its 9 o'clock, \a days later.
QDateTime at(int days, int minutes = 0)
{
    return QDateTime(QDate(2026, 3, 2).addDays(days), QTime(9, 0)).addSecs(60 * minutes);
}

// The events of an exercise of type \a type named \a id, from \a time on: each of its working
// lines right at the first try, but line \a missed refused first, then right.
QList<PupilEvent> exercise(const QString &id, int type, const QDateTime &time, int missed = 0)
{
    QList<PupilEvent> events;
    for (int line = 1; line <= 5; ++line) {
        if (!SkillOfLine(KindOfType(type), line))
            continue;
        PupilEvent event;
        event.time = time.addSecs(10 * line).toUTC();
        event.exerciseId = id;
        event.exercise.type = quint8(type);
        event.line = line;
        event.firstTry = true;
        event.outcome = line == 5 ? LineOutcome::Solved : LineOutcome::Accepted;
        if (line == missed) {
            event.outcome = LineOutcome::Refused;
            events << event;
            event.firstTry = false;
            event.outcome = LineOutcome::Accepted;
        }
        events << event;
    }
    return events;
}

// Three exercises of type 1 right at once on the Monday: the statement, and the cosine's
// relation, values and angle mastered.
QList<PupilEvent> masteredMonday()
{
    QList<PupilEvent> events;
    for (int i = 0; i < 3; ++i)
        events << exercise(u"earlier-%1"_s.arg(i), 1, at(0, i));
    return events;
}

const QList<Skill> Mastered = {Skill::Statement, Skill::CosRelation, Skill::CosValues,
                               Skill::CosAngle};

// The types of six exercises that work every skill of type 1.
const int SixTypes[] = {2, 1, 4, 7, 3, 1};

// Plays the exercise on screen in \a session, right at the first try but working line
// \a missed, refused first.
void play(PracticeSession &session, ExerciseState &state, FakeWindow &window, const QDateTime &now,
          int missed = 0)
{
    for (const auto &[field, text] : rightentries::entries(state))
        window.put(field, text);
    for (const LineButton &button : LineButtons) {
        const bool anglePanel = button.button <= Control::Button8;
        if (anglePanel == state.LengthMode || button.button == Control::Button7)
            continue;
        const Control first = button.fields[0];
        const QString right = window.text(first);
        if (button.line == missed)
            window.put(first, u"x"_s);
        for (int click = 0; click < (button.line == missed ? 2 : 1); ++click) {
            const ClickShowing shown = session.click(state, ReadLine(window, button.button), now);
            ShowSteps(shown.steps, state, window);
            window.put(first, right);
        }
    }
}

// A record in memory.
struct Record : EventStore
{
    bool append(const PupilEvent &event) override
    {
        events << event;
        return true;
    }
    bool flush() override { return true; }
    int heldCount() const override { return 0; }
    QString notice() const override { return {}; }

    QList<PupilEvent> events;
};

} // namespace

class TstChallenge : public QObject
{
    Q_OBJECT

private slots:
    void provenByChallenge_data();
    void provenByChallenge();
    void challengeInPractice_data();
    void challengeInPractice();
    void planWorksEveryStep();
    void summaryText();
    void summaryAtEnd_data();
    void summaryAtEnd();
};

void TstChallenge::provenByChallenge_data()
{
    QTest::addColumn<int>("day");        // of the six exercises, after the Monday
    QTest::addColumn<bool>("challenge"); // named as a défi's
    QTest::addColumn<int>("missed");     // the line missed in the second, of type 1, or 0
    QTest::addColumn<QList<Skill>>("acquired");

    QTest::addRow("défi the next day") << 1 << true << 0 << Mastered;
    QTest::addRow("défi a week later") << 7 << true << 0 << Mastered;
    QTest::addRow("défi the same day") << 0 << true << 0 << QList<Skill>();
    QTest::addRow("ordinary exercises the next day") << 1 << false << 0 << QList<Skill>();
    QTest::addRow("statement missed in the défi")
        << 1 << true << 1 << QList<Skill>{Skill::CosRelation, Skill::CosValues, Skill::CosAngle};
    QTest::addRow("values missed in the défi")
        << 1 << true << 3 << QList<Skill>{Skill::Statement, Skill::CosRelation, Skill::CosAngle};
}

void TstChallenge::provenByChallenge()
{
    QFETCH(int, day);
    QFETCH(bool, challenge);
    QFETCH(int, missed);
    QFETCH(QList<Skill>, acquired);

    QList<PupilEvent> events = masteredMonday();
    const Mastery monday = MasteryOf(events);
    for (Skill skill : Mastered) {
        const ProgressRow row = ProgressRows(monday, at(0).date())[int(skill)];
        QVERIFY(row.mastered);
        QCOMPARE(row.status, u"presque acquis"_s);
    }
    // Not offered on the day of the mastery, offered from the next day on.
    QVERIFY(!ChallengeDue(monday, at(0, 14 * 60 + 59).toMSecsSinceEpoch()));
    QCOMPARE(StepsAwaitingChallenge(monday, at(1).toMSecsSinceEpoch()), Mastered);

    for (int n = 1; n <= ChallengeExercises; ++n) {
        const QString id = challenge ? ChallengeExerciseId(u"run"_s, n) : u"run-%1"_s.arg(n);
        QCOMPARE(IsChallengeExercise(id), challenge);
        events << exercise(id, SixTypes[n - 1], at(day, 5 + n), n == 2 ? missed : 0);
    }
    const Mastery mastery = MasteryOf(events);
    const QList<ProgressRow> rows = ProgressRows(mastery, at(day).date());
    // Its note stays while a step is "presque acquis".
    QCOMPARE(AlmostMasteredNote(rows).isEmpty(), acquired == Mastered);
    for (Skill skill : Mastered) {
        const ProgressRow &row = rows[int(skill)];
        const bool proven = acquired.contains(skill);
        QCOMPARE(row.proven, proven);
        QCOMPARE(row.status == u"acquis"_s, proven);
        QCOMPARE(row.status == u"presque acquis"_s, row.mastered && !proven);
        // The teacher's words stay: "acquis" as soon as the chance is reached.
        QCOMPARE(row.state == u"acquis"_s, row.mastered);
        // A step missed in a défi waits for another from the next day on.
        const SkillMastery &s = mastery.of(skill);
        QCOMPARE(s.challengeDue(at(day + 1).toMSecsSinceEpoch()), row.mastered && !proven);
        if (missed != 0)
            QVERIFY(!s.challengeDue(at(day, 600).toMSecsSinceEpoch()));
    }
}

void TstChallenge::challengeInPractice_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("missed"); // the line missed in the second exercise, or 0

    QTest::addRow("all right") << 20260302u << 0;
    QTest::addRow("statement missed") << 7u << 1;
}

// A défi played in the practice: its exercises are realistic, and the mastery rebuilt from the
// record's events is the one the practice holds.
void TstChallenge::challengeInPractice()
{
    QFETCH(quint32, seed);
    QFETCH(int, missed);
    qInfo("seed %u", seed);
    SeededRandom random(seed);
    ExerciseState state;
    FakeWindow window;
    FillButtonRows(state);
    PracticeSession session(u"run"_s);
    const QList<PupilEvent> earlier = masteredMonday();
    auto record = std::make_unique<Record>();
    Record &kept = *record;
    kept.events = earlier;
    session.openRecord(std::move(record), MasteryOf(earlier));
    const Tutor &practice = session.tutor();

    QVERIFY(!practice.challengeOffered(at(0, 600)));
    const QDateTime tuesday = at(1);
    QVERIFY(practice.challengeOffered(tuesday));
    session.startChallenge(state, random, window, tuesday);
    for (int n = 1; n <= ChallengeExercises; ++n) {
        if (n > 1)
            session.newExercise(state, random, window, tuesday.addSecs(60 * n));
        QCOMPARE(session.view().challenge, u"Défi : exercice %1 sur 6"_s.arg(n));
        // A triangle a class can believe, as a new sheet's.
        QVERIFY2(Unrealistic(state).isEmpty(), qPrintable(Unrealistic(state)));
        QVERIFY(!practice.challengeOffered(tuesday));
        play(session, state, window, tuesday.addSecs(60 * n + 30), n == 2 ? missed : 0);
    }
    session.newExercise(state, random, window, tuesday.addSecs(3600));
    QCOMPARE(session.view().challenge, QString());

    QVERIFY(kept.events.size() > earlier.size());
    for (const PupilEvent &event : kept.events.sliced(earlier.size()))
        QVERIFY(IsChallengeExercise(event.exerciseId));
    for (Skill skill : Mastered) {
        const SkillMastery &s = practice.mastery().of(skill);
        QCOMPARE(s.proven, skill != Skill::Statement || missed != 1);
        QCOMPARE(s.challengeDue(at(2).toMSecsSinceEpoch()), s.isMastered() && !s.proven);
    }
    // The record rebuilds the same mastery.
    QCOMPARE(MasteryOf(kept.events), practice.mastery());
}

// Whatever steps wait, the six types of a défi work them all, each type once.
void TstChallenge::planWorksEveryStep()
{
    const quint32 seed = 4172;
    qInfo("seed %u", seed);
    SeededRandom random(seed);
    for (int trial = 0; trial < 200; ++trial) {
        // Three right exercises of each of a few types on the Monday master their steps.
        QList<PupilEvent> events;
        const int types = 1 + random.Random(9);
        for (int t = 0; t < types; ++t) {
            const int type = 1 + random.Random(9);
            for (int i = 0; i < 3; ++i)
                events << exercise(u"m%1-%2"_s.arg(t).arg(i), type, at(0, 3 * t + i));
        }
        const Mastery mastery = MasteryOf(events);
        const qint64 tuesday = at(1).toMSecsSinceEpoch();
        const QList<Skill> waiting = StepsAwaitingChallenge(mastery, tuesday);
        QVERIFY(!waiting.isEmpty());

        const QList<quint8> plan = PlanChallenge(mastery, tuesday, random);
        QCOMPARE(plan.size(), ChallengeExercises);
        QSet<Skill> worked;
        for (qsizetype i = 0; i < plan.size(); ++i) {
            QVERIFY(plan[i] >= 1 && plan[i] <= 9);
            QCOMPARE(plan.count(plan[i]), 1);
            for (Skill skill : SkillsOfKind(KindOfType(plan[i])))
                worked.insert(skill);
        }
        for (Skill skill : waiting)
            QVERIFY2(worked.contains(skill), qPrintable(InfoOf(skill).label.toString()));
    }
}

// The summary's words, steps in the order given.
void TstChallenge::summaryText()
{
    QCOMPARE(ChallengeSummary({5, {Skill::CosRelation, Skill::CosAngle}, {Skill::Statement}}),
             u"Défi terminé.\nExercices réussis du premier coup : 5 sur 6.\n"
             u"\nÉtapes maintenant \u2714 acquises :\n"
             u"\u2022 cos, le rapport avec les noms\n"
             u"\u2022 cos, l'angle calculé et arrondi\n"
             u"\nÉtapes à réussir dans un prochain défi :\n"
             u"\u2022 la phrase : le triangle et son angle droit"_s);
    // What is empty is not said.
    QCOMPARE(ChallengeSummary({0, {}, {Skill::TanValues}}),
             u"Défi terminé.\nExercices réussis du premier coup : 0 sur 6.\n"
             u"\nÉtapes à réussir dans un prochain défi :\n"
             u"\u2022 tan, les valeurs à la place des noms"_s);
}

void TstChallenge::summaryAtEnd_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("missed");   // the line missed in the second exercise, or 0
    QTest::addColumn<int>("played");   // the exercises solved before the pupil moves on
    QTest::addColumn<bool>("bySheet"); // moves on to a sheet's exercise, else "Nouvelle consigne"
    QTest::addColumn<int>("firstTry"); // as the summary says it, -1 for no summary

    QTest::addRow("all right") << 20260302u << 0 << 6 << false << 6;
    QTest::addRow("statement missed") << 7u << 1 << 6 << false << 5;
    QTest::addRow("values missed") << 11u << 3 << 6 << true << 5;
    QTest::addRow("last exercise left unsolved") << 5u << 0 << 5 << false << 5;
    QTest::addRow("stopped by a sheet's exercise") << 3u << 0 << 3 << true << -1;
}

// The défi's summary is said once: as its last exercise is solved, or as the pupil leaves that
// exercise; a défi stopped before its last exercise says nothing. It names every step that
// waited for the défi, as acquired or waiting, as the mastery has it.
void TstChallenge::summaryAtEnd()
{
    QFETCH(quint32, seed);
    QFETCH(int, missed);
    QFETCH(int, played);
    QFETCH(bool, bySheet);
    QFETCH(int, firstTry);
    qInfo("seed %u", seed);
    SeededRandom random(seed);
    ExerciseState state;
    FakeWindow window;
    FillButtonRows(state);
    PracticeSession session(u"run"_s);
    const QList<PupilEvent> earlier = masteredMonday();
    auto record = std::make_unique<Record>();
    record->events = earlier;
    session.openRecord(std::move(record), MasteryOf(earlier));
    const Tutor &practice = session.tutor();
    ChallengeEnd end;

    const QDateTime tuesday = at(1);
    QStringList said;
    const auto follow = [&](int minutes) {
        if (const std::optional<QString> summary =
                end.follow(practice, tuesday.addSecs(60 * minutes).toMSecsSinceEpoch()))
            said << *summary;
    };
    session.startChallenge(state, random, window, tuesday);
    follow(0);
    int shown = 1;
    for (int n = 1; n <= played; ++n) {
        if (n > 1) {
            session.newExercise(state, random, window, tuesday.addSecs(60 * n));
            follow(n);
            ++shown;
        }
        QVERIFY2(said.isEmpty(), qPrintable(u"before exercise %1: "_s.arg(n) + said.join(u"|"_s)));
        play(session, state, window, tuesday.addSecs(60 * n + 30), n == 2 ? missed : 0);
        follow(n);
    }
    if (played < ChallengeExercises && firstTry >= 0) {
        // The last exercise shown, then left.
        while (shown < ChallengeExercises) {
            session.newExercise(state, random, window, tuesday.addSecs(600 + shown));
            follow(10);
            ++shown;
        }
    }
    QCOMPARE(said.size(), played == ChallengeExercises ? int(firstTry >= 0) : 0);
    if (bySheet) {
        const SheetLookup found = FindSheetExercise(SheetNumberText({7, 3, KindChoice()}), u"1");
        QVERIFY(found.exercise);
        session.sheetExercise(state, window, *found.exercise,
                              SheetPlace{SheetNumberValue(found.sheet), found.index});
    } else {
        session.newExercise(state, random, window, tuesday.addSecs(3600));
    }
    follow(60);
    follow(61);
    QCOMPARE(session.view().challenge, QString());

    if (firstTry < 0) {
        QCOMPARE(said, QStringList());
        return;
    }
    QCOMPARE(said.size(), 1);
    ChallengeOutcome expected{firstTry, {}, {}};
    for (Skill skill : Mastered)
        (practice.mastery().of(skill).proven ? expected.acquired : expected.waiting) << skill;
    QCOMPARE(said.first(), ChallengeSummary(expected));
    // A step missed in the défi waits for another.
    if (missed == 1)
        QVERIFY(expected.waiting.contains(Skill::Statement));
    if (missed == 0 && played == ChallengeExercises)
        QCOMPARE(expected.acquired, Mastered);
}

QTEST_GUILESS_MAIN(TstChallenge)
#include "tst_challenge.moc"
