#include "exercisetally.h"
#include "fading.h"
#include "fakewindow.h"
#include "messages.h"
#include "practicesession.h"
#include "pupilrecord.h"
#include "pupilwork.h"
#include "recordrows.h"
#include "report.h"
#include "rightentries.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <numeric>
#include <random>

using namespace velorim;
using namespace Qt::StringLiterals;
using C = Control;

namespace {

QDateTime at(int minutes)
{
    return QDateTime(QDate(2026, 3, 2), QTime(9, 0)).addSecs(60 * minutes);
}

// The chances of lines 1 to 5, a negative one for a line without a skill.
LineChances chances(std::array<double, 5> byLine)
{
    LineChances lines;
    for (std::size_t i = 0; i < byLine.size(); ++i) {
        if (byLine[i] >= 0)
            lines[i + 1] = byLine[i];
    }
    return lines;
}

// \return the skill chances of \a mastery.
std::array<double, Skills.size()> chancesOf(const Mastery &mastery)
{
    std::array<double, Skills.size()> known{};
    for (std::size_t i = 0; i < Skills.size(); ++i)
        known[i] = mastery.of(Skills[i].skill).known;
    return known;
}

// The row of "Valider" buttons of the exercise in \a state.
const ButtonRow &rowOf(const ExerciseState &state)
{
    return KindOf(state).seeksAngle() ? state.AngleButtons : state.LengthButtons;
}

// Types the right texts of every field of the exercise in \a window.
void fillRight(const ExerciseState &state, FakeWindow &window)
{
    for (const auto &[field, text] : rightentries::entries(state))
        window.put(field, text);
}

// \return the lines of \a examples.
QList<int> linesOf(const QList<ExampleLine> &examples)
{
    QList<int> lines;
    for (const ExampleLine &example : examples)
        lines << example.line;
    return lines;
}

// One event of a test's record: on line \a line of exercise \a exercise, of type \a type; a
// verdict that is no first try saw the line's worked form before it.
struct StepEvent
{
    int exercise = 0;
    quint8 type = 0;
    int line = 0;
    LineOutcome outcome = LineOutcome::Accepted;
    bool firstTry = false;
};

// A piece of evidence on a step: right or not, from a reason ("Pourquoi ?") or a line.
struct Piece
{
    bool right = false;
    bool reason = false;
};

} // namespace

Q_DECLARE_METATYPE(StepEvent)
Q_DECLARE_METATYPE(Piece)

class TstFading : public QObject
{
    Q_OBJECT

private slots:
    void lastExampleLine_data();
    void lastExampleLine();
    void fadesAsThePupilLearns_data();
    void fadesAsThePupilLearns();
    void examplesComeBackAfterMisses();
    void stepEvidence_data();
    void stepEvidence();
    void pace_data();
    void pace();
    void nothingWithoutAdaptive();
    void reasons_data();
    void reasons();
    void reasonsOfEveryLine();
    void answeredReasons();
    void outcomeNames();
    void examplesInTheRecord();
};

void TstFading::lastExampleLine_data()
{
    QTest::addColumn<LineChances>("known");
    QTest::addColumn<int>("last");

    const double n = tracing::Start, k = FadeAt, below = FadeAt - 1e-9;
    QTest::addRow("new pupil, a length") << chances({n, n, n, n, n}) << 4;
    QTest::addRow("new pupil, an angle: its line 4 goes with line 3")
        << chances({n, n, n, -1, n}) << 4;
    QTest::addRow("the answer known: line 4 written") << chances({n, n, n, n, k}) << 3;
    QTest::addRow("the answer just below") << chances({n, n, n, n, below}) << 4;
    QTest::addRow("answer and line 4 known") << chances({n, n, n, k, k}) << 2;
    QTest::addRow("lines 3 to 5 known") << chances({n, n, k, k, k}) << 1;
    QTest::addRow("mastered pupil") << chances({k, k, k, k, k}) << 0;
    QTest::addRow("all known but the sentence") << chances({n, k, k, k, k}) << 0;
    QTest::addRow("line 4 known alone: line 3 written before it") << chances({n, n, n, k, n}) << 2;
    QTest::addRow("line 3 known alone stays worked before line 4") << chances({n, n, k, n, n}) << 4;
    QTest::addRow("an angle, its answer known: line 3 written with line 4")
        << chances({n, n, n, -1, k}) << 2;
    QTest::addRow("an angle, lines 3 and 5 known") << chances({n, n, k, -1, k}) << 1;
    QTest::addRow("no line with a skill") << chances({-1, -1, -1, -1, -1}) << 0;
}

void TstFading::lastExampleLine()
{
    QFETCH(LineChances, known);
    QFETCH(int, last);
    QCOMPARE(LastExampleLine(known), last);
}

void TstFading::fadesAsThePupilLearns_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {3u, 20261218u})
        QTest::addRow("seed %u", seed) << seed;
}

void TstFading::fadesAsThePupilLearns()
{
    // A pupil who writes every line left right, in adaptive practice: each type's examples
    // only shrink, from the last line back, and end when every step is known.
    QFETCH(quint32, seed);
    qInfo("seed %u", seed);
    SeededRandom random(seed);
    PracticeSession session(u"run"_s);
    session.keepEvents();
    session.setAdaptive(true);
    ExerciseState state;
    FillButtonRows(state);
    FakeWindow window;

    std::map<int, int> lastOfType; // the last example line of each type met
    int minute = 0;
    int exercises = 0;
    for (; exercises < 200; ++exercises) {
        const std::array<double, Skills.size()> before = chancesOf(session.tutor().mastery());
        const Mastery mastery = session.tutor().mastery();
        session.newExercise(state, random, window, at(++minute));
        const ExerciseKind &kind = KindOf(state);
        const QList<ExampleLine> examples = session.view().examples;
        QList<int> lines = ExampleLines(kind, mastery);
        // The angle's line 4 has no field: it is validated with line 3.
        if (kind.seeksAngle())
            lines.removeAll(4);
        QCOMPARE(linesOf(examples), lines);
        // The examples tell nothing of the skills.
        QCOMPARE(chancesOf(session.tutor().mastery()), before);

        const int last = LastExampleLine(ChancesOfLines(kind, mastery));
        if (exercises == 0)
            QCOMPARE(last, 4);
        const int type = state.ExerciseType;
        if (lastOfType.contains(type))
            QVERIFY2(last <= lastOfType[type], qPrintable(u"type %1"_s.arg(type)));
        lastOfType[type] = last;

        // Every line up to the last example is validated, its button hidden; none after it.
        for (int line = 1; line <= 4; ++line) {
            QCOMPARE(state.LinePending[std::size_t(line)], line > last);
            const Control button = *rowOf(state)[std::size_t(line)];
            if (button != C::Button7)
                QCOMPARE(window.isShown(button), line > last);
        }
        // What the examples fill in is accepted by the lines' checks.
        FakeWindow filled = window;
        for (const ExampleLine &example : examples) {
            QCOMPARE(example.button, *rowOf(state)[std::size_t(example.line)]);
            for (const auto &[field, text] : example.entries)
                filled.put(field, text);
        }
        for (const ExampleLine &example : examples) {
            // As the line stood before it was given: the lines above validated, not it.
            ExerciseState checked = state;
            for (int line = 1; line <= 4; ++line)
                checked.LinePending[std::size_t(line)] = line >= example.line;
            const LineDecision decision = DecideLine(checked, ReadLine(filled, example.button));
            QCOMPARE(decision.verdict.outcome(), Verdict::Outcome::Accepted);
        }
        // The pupil starts at a field of the first line left to them, one not filled.
        const LineButton *first = LineButtonOf(*rowOf(state)[std::size_t(last + 1)]);
        QVERIFY(std::find(first->fields.begin(), first->fields.end(), window.focused) !=
                first->fields.end());

        fillRight(state, window);
        for (int line = last + 1; line <= 5; ++line) {
            const Control button = *rowOf(state)[std::size_t(line)];
            if (button == C::Button7)
                continue;
            ShowSteps(session.click(state, ReadLine(window, button), at(++minute)).steps, state,
                      window);
            QCOMPARE(window.takeMessage(), line == 5 ? u"Bravo !"_s : messages::LineAccepted);
        }
        if (lastOfType.size() == ExerciseKinds.size() &&
            std::all_of(lastOfType.begin(), lastOfType.end(),
                        [](const auto &type) { return type.second == 0; }))
            break;
    }
    qInfo("every type without examples after %d exercises", exercises + 1);
    QVERIFY(exercises < 200);

    // The score and the report count the exercises solved with examples among the "réussis",
    // apart from those at the first try, never as solved with the correction; and the teacher's
    // program reads the report as it reads any other.
    const QList<PupilEvent> &events = session.tutor().events();
    const ExerciseTally tally = TallyExercises(events);
    QCOMPARE(tally.worked, exercises + 1);
    QVERIFY(tally.withExamples > 0);
    QCOMPARE(tally.withCorrection, 0);
    QCOMPARE(tally.solved, tally.worked);
    QCOMPARE(tally.atFirstTry + tally.withExamples, tally.solved);
    const PupilWork work{events, ReportSkillsOf(session.tutor().mastery())};
    const PupilReport report = ReportOfWork({u"Élève"_s, u"4e B"_s, {}}, work, at(minute + 1));
    const ReportReading reading = ReadReport(WriteReport(report));
    QCOMPARE(reading.fault, ReportFault::None);
    QCOMPARE(reading.report.tally(), tally);
    QCOMPARE(SkillsFault(reading.report), QString());
    QCOMPARE(ReportImpossibility(reading.report, at(minute + 1)), QString());
}

void TstFading::examplesComeBackAfterMisses()
{
    // A pupil who knew every step of a length by a product, then misses its last two steps
    // again, sees them worked again; a miss on the answer alone, line 4 known, brings none back.
    Mastery mastery;
    const ExerciseKind &kind = KindOfType(2);
    int minute = 0;
    const auto exercise = [&](bool fourRight, bool answerRight) {
        const QString id = u"e%1"_s.arg(minute);
        for (int line = 1; line <= 5; ++line) {
            PupilEvent event;
            event.time = at(++minute).toUTC();
            event.exerciseId = id;
            event.exercise.type = 2;
            event.line = line;
            event.firstTry = true;
            event.outcome = line < 4 || (line == 4 && fourRight) ? LineOutcome::Accepted
                            : line == 4                          ? LineOutcome::Refused
                            : answerRight                        ? LineOutcome::Solved
                                                                 : LineOutcome::Wrong;
            mastery.add(event);
        }
    };
    for (int i = 0; i < 4; ++i)
        exercise(true, true);
    QCOMPARE(ExampleLines(kind, mastery), QList<int>());
    while (mastery.of(Skill::CosLength).known >= FadeAt)
        exercise(true, false);
    QCOMPARE(ExampleLines(kind, mastery), QList<int>());
    while (mastery.of(Skill::CosOperation).known >= FadeAt)
        exercise(false, false);
    QCOMPARE(ExampleLines(kind, mastery), (QList<int>{1, 2, 3, 4}));
    QVERIFY(minute <= 5 * 10);
}

void TstFading::stepEvidence_data()
{
    // A step's chance, traced from a new pupil's: first tries at its lines on any ratio, and the
    // first reason picked for an example line of it; the skills read the first tries only.
    QTest::addColumn<QList<StepEvent>>("events");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<Piece>>("evidence");
    QTest::addColumn<int>("type"); // of an exercise whose line of the step fades or not
    QTest::addColumn<bool>("fades");

    using O = LineOutcome;
    const auto step = [](Step s) { return int(s); };
    const Piece right{true, false}, miss{false, false}, because{true, true}, wrong{false, true};
    // Types 1 and 4 are a cos and a sin angle, 2 and 3 cos lengths, 6 a sin length.
    QTest::addRow("two cos ratios right: the sin ratio fades")
        << QList<StepEvent>{{1, 1, 2, O::Accepted, true}, {2, 2, 2, O::Accepted, true}}
        << step(Step::Relation) << QList<Piece>{right, right} << 4 << true;
    QTest::addRow("a cos ratio right, a sin one refused")
        << QList<StepEvent>{{1, 1, 2, O::Accepted, true},
                            {2, 4, 2, O::Refused, true},
                            {2, 4, 2, O::Accepted, false}}
        << step(Step::Relation) << QList<Piece>{right, miss} << 4 << false;
    QTest::addRow("a right reason, then the line right on another ratio")
        << QList<StepEvent>{{1, 2, 3, O::Example},
                            {1, 2, 3, O::RightReason},
                            {2, 6, 3, O::Accepted, true}}
        << step(Step::Values) << QList<Piece>{because, right} << 1 << true;
    QTest::addRow("only the first reason of a line counts")
        << QList<StepEvent>{{1, 2, 3, O::Example},
                            {1, 2, 3, O::WrongReason},
                            {1, 2, 3, O::RightReason},
                            {2, 6, 3, O::Accepted, true}}
        << step(Step::Values) << QList<Piece>{wrong, right} << 1 << false;
    QTest::addRow("right reasons in three exercises")
        << QList<StepEvent>{{1, 2, 4, O::RightReason},
                            {2, 6, 4, O::RightReason},
                            {3, 3, 4, O::RightReason}}
        << step(Step::Operation) << QList<Piece>{because, because, because} << 6 << true;
    QTest::addRow("examples alone tell nothing")
        << QList<StepEvent>{{1, 1, 1, O::Example}, {2, 4, 1, O::Example}} << step(Step::Statement)
        << QList<Piece>{} << 7 << false;
    QTest::addRow("a line shown before any try is a miss; later verdicts tell nothing")
        << QList<StepEvent>{{1, 2, 5, O::Solved, true}, {2, 6, 5, O::Shown}, {2, 6, 5, O::Solved}}
        << step(Step::Length) << QList<Piece>{right, miss} << 3 << false;
    QTest::addRow("lengths do not show angles")
        << QList<StepEvent>{{1, 2, 5, O::Solved, true}, {2, 6, 5, O::Solved, true}}
        << step(Step::Angle) << QList<Piece>{} << 4 << false;
}

void TstFading::stepEvidence()
{
    QFETCH(QList<StepEvent>, events);
    QFETCH(int, step);
    QFETCH(QList<Piece>, evidence);
    QFETCH(int, type);
    QFETCH(bool, fades);

    Mastery mastery;
    Mastery lines; // the same events but the reasons
    int minute = 0;
    for (const StepEvent &e : events) {
        PupilEvent event;
        event.time = at(++minute).toUTC();
        event.exerciseId = u"e%1"_s.arg(e.exercise);
        event.exercise.type = e.type;
        event.line = e.line;
        event.outcome = e.outcome;
        event.firstTry = e.firstTry;
        event.helpShown = !e.firstTry;
        mastery.add(event);
        if (e.outcome != LineOutcome::RightReason && e.outcome != LineOutcome::WrongReason)
            lines.add(event);
    }
    double expected = tracing::Start;
    for (const Piece &piece : evidence)
        expected =
            Traced(expected, piece.right, piece.reason ? tracing::ReasonGuess : tracing::Guess);
    QCOMPARE(mastery.ofStep(Step(step)), expected);
    // The reasons tell nothing of the skills.
    QCOMPARE(chancesOf(mastery), chancesOf(lines));

    const ExerciseKind &kind = KindOfType(type);
    int line = 1;
    while (!SkillOfLine(kind, line) || StepOf(*SkillOfLine(kind, line)) != Step(step))
        ++line;
    QCOMPARE(*ChancesOfLines(kind, mastery)[std::size_t(line)] >= FadeAt, fades);
}

void TstFading::pace_data()
{
    // A pupil in adaptive practice: right at each first try with chance "right", and picking
    // the right reason for each example line with chance "explains"; the worked lines seen on
    // average over exercises 1 to 4 and 14 to 17, at most "atMost" or at least "atLeast" by
    // the end.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("explains");
    QTest::addColumn<double>("atMost");
    QTest::addColumn<double>("atLeast");

    for (quint32 seed : {7u, 20261218u}) {
        QTest::addRow("writes every line right, no reason, seed %u", seed)
            << seed << 1.0 << -1.0 << 1.0 << 0.0;
        QTest::addRow("writes every line right, every reason right, seed %u", seed)
            << seed << 1.0 << 1.0 << 0.5 << 0.0;
        QTest::addRow("struggles, picks reasons at random, seed %u", seed)
            << seed << double(tracing::Guess) << 1.0 / 3 << 4.0 << 2.5;
    }
}

void TstFading::pace()
{
    QFETCH(quint32, seed);
    QFETCH(double, right);
    QFETCH(double, explains);
    QFETCH(double, atMost);
    QFETCH(double, atLeast);
    qInfo("seed %u", seed);
    SeededRandom random(seed);
    std::mt19937 pupil(seed);
    const auto chance = [&pupil](double p) {
        return std::uniform_real_distribution<double>(0, 1)(pupil) < p;
    };
    PracticeSession session(u"run"_s);
    session.setAdaptive(true);
    ExerciseState state;
    FillButtonRows(state);
    FakeWindow window;

    std::array<int, 17> worked{};
    int minute = 0;
    for (int &shown : worked) {
        session.newExercise(state, random, window, at(++minute));
        const QList<ExampleLine> examples = session.view().examples;
        shown = int(examples.size());
        for (const ExampleLine &example : examples) {
            const std::optional<ReasonChoice> choice = session.reasonsFor(example.line);
            QVERIFY(choice);
            if (explains >= 0)
                session.answerReason(example.line,
                                     chance(explains) ? choice->right : (choice->right + 1) % 3,
                                     at(++minute));
        }
        const int last = examples.isEmpty() ? 0 : examples.last().line;
        for (int line = last + 1; line <= 5; ++line) {
            const Control button = *rowOf(state)[std::size_t(line)];
            if (button == C::Button7)
                continue;
            if (!chance(right)) {
                for (Control field : LineButtonOf(button)->fields)
                    window.put(field, u"?"_s);
                ShowSteps(session.click(state, ReadLine(window, button), at(++minute)).steps, state,
                          window);
                QVERIFY(!IsRightEvidence(FactsOf(session.tutor().events().last())));
            }
            fillRight(state, window);
            ShowSteps(session.click(state, ReadLine(window, button), at(++minute)).steps, state,
                      window);
            window.takeMessage();
        }
    }
    const double first = std::accumulate(worked.begin(), worked.begin() + 4, 0) / 4.0;
    const double last = std::accumulate(worked.end() - 4, worked.end(), 0) / 4.0;
    QStringList each;
    for (int shown : worked)
        each << QString::number(shown);
    qInfo("worked lines %s: on average %.2f in exercises 1 to 4, %.2f in exercises 14 to 17",
          qPrintable(each.join(u' ')), first, last);
    // A new pupil sees every line but the answer worked.
    QVERIFY(worked[0] >= 3);
    QVERIFY2(last <= atMost, qPrintable(QString::number(last)));
    QVERIFY2(last >= atLeast, qPrintable(QString::number(last)));

    // The practice's live mastery, steps and all, is the one the record's events rebuild.
    QCOMPARE(session.tutor().mastery(), MasteryOf(session.tutor().events()));
}

void TstFading::nothingWithoutAdaptive()
{
    const quint32 seed = 11;
    qInfo("seed %u", seed);
    SeededRandom random(seed);
    PracticeSession session(u"run"_s);
    ExerciseState state;
    FillButtonRows(state);
    FakeWindow window;
    session.newExercise(state, random, window, at(0));
    QCOMPARE(session.view().examples, QList<ExampleLine>());
    QVERIFY(session.tutor().events().isEmpty());
    for (int line = 1; line <= 4; ++line)
        QVERIFY(state.LinePending[std::size_t(line)]);
    QCOMPARE(session.reasonsFor(1), std::nullopt);
}

void TstFading::reasons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("right");

    QTest::addRow("sin: the ratio") << 4 << 2 << u"sin = côté opposé / hypoténuse"_s;
    QTest::addRow("cos: the ratio") << 1 << 2 << u"cos = côté adjacent / hypoténuse"_s;
    QTest::addRow("tan: the ratio") << 8 << 2 << u"tan = côté opposé / côté adjacent"_s;
    QTest::addRow("the right angle")
        << 5 << 1 << u"Le codage de l'angle droit est en A : le triangle ABC est rectangle en A."_s;
    QTest::addRow("a product") << 2 << 4
                               << u"La longueur cherchée est au-dessus de la barre : elle est le "
                                  u"produit de l'autre longueur par cos de l'angle."_s;
    QTest::addRow("a quotient") << 3 << 4
                                << u"La longueur cherchée est sous la barre : elle est le quotient "
                                   u"de l'autre longueur par cos de l'angle."_s;
    QTest::addRow("an angle's inverse function")
        << 7 << 5
        << u"La calculatrice, en degrés, donne l'Arctan du quotient, qu'on arrondit au "
           u"dixième."_s;
}

void TstFading::reasons()
{
    QFETCH(int, type);
    QFETCH(int, line);
    QFETCH(QString, right);
    RecordedExercise exercise;
    exercise.type = quint8(type);
    exercise.triangle = u"ABC"_s;
    exercise.rightVertex = u'A';
    const std::optional<ReasonChoice> choice = ReasonsFor(exercise, line);
    QVERIFY(choice);
    QCOMPARE(choice->line, line);
    QCOMPARE(choice->reasons.value(choice->right), right);
}

void TstFading::reasonsOfEveryLine()
{
    // Three different reasons on every line of every type, the right one not always at the
    // same place.
    RecordedExercise exercise;
    exercise.triangle = u"RST"_s;
    exercise.rightVertex = u'T';
    QSet<int> places;
    for (int type = 1; type <= 9; ++type) {
        exercise.type = quint8(type);
        for (int line = 1; line <= 5; ++line) {
            const std::optional<ReasonChoice> choice = ReasonsFor(exercise, line);
            QVERIFY(choice);
            QCOMPARE(choice->reasons.size(), 3);
            QCOMPARE(QSet<QString>(choice->reasons.begin(), choice->reasons.end()).size(), 3);
            QVERIFY(choice->right >= 0 && choice->right < 3);
            places << choice->right;
        }
        QVERIFY(ReasonsFor(exercise, 1)
                    ->reasons.at(ReasonsFor(exercise, 1)->right)
                    .endsWith(u"rectangle en T."_s));
    }
    QCOMPARE(places.size(), 3);
    exercise.type = 0;
    QCOMPARE(ReasonsFor(exercise, 2), std::nullopt);
    exercise.type = 1;
    QCOMPARE(ReasonsFor(exercise, 6), std::nullopt);
}

void TstFading::answeredReasons()
{
    const quint32 seed = 5;
    qInfo("seed %u", seed);
    SeededRandom random(seed);
    PracticeSession session(u"run"_s);
    session.setAdaptive(true);
    ExerciseState state;
    FillButtonRows(state);
    FakeWindow window;
    session.newExercise(state, random, window, at(0));
    const std::array<double, Skills.size()> before = chancesOf(session.tutor().mastery());
    const int events = int(session.tutor().events().size());

    // A line the pupil writes has no "Pourquoi ?".
    QCOMPARE(session.reasonsFor(5), std::nullopt);
    const std::optional<ReasonChoice> choice = session.reasonsFor(2);
    QVERIFY(choice);
    const int wrong = (choice->right + 1) % 3;
    const auto wrongVerdict = session.answerReason(2, wrong, at(1));
    QVERIFY(wrongVerdict && !wrongVerdict->right);
    const auto rightVerdict = session.answerReason(2, choice->right, at(2));
    QVERIFY(rightVerdict && rightVerdict->right);
    QVERIFY(!session.answerReason(2, 3, at(3)));
    QVERIFY(!session.answerReason(5, 0, at(3)));

    const QList<PupilEvent> &all = session.tutor().events();
    QCOMPARE(all.size(), events + 2);
    QCOMPARE(all.at(events).outcome, LineOutcome::WrongReason);
    QCOMPARE(all.at(events).message, choice->reasons.at(wrong));
    QCOMPARE(all.at(events + 1).outcome, LineOutcome::RightReason);
    QCOMPARE(all.at(events + 1).message, choice->reasons.at(choice->right));
    QCOMPARE(all.at(events + 1).line, 2);
    QVERIFY(!all.at(events + 1).firstTry);
    // No evidence on the skill, and no line judged.
    QCOMPARE(chancesOf(session.tutor().mastery()), before);
    QCOMPARE(TallyExercises(all).worked, 0);
}

void TstFading::outcomeNames()
{
    // The names the record stores: those of older records read as before, the new ones back.
    const QList<std::pair<LineOutcome, QString>> names = {
        {LineOutcome::Accepted, u"accepted"_s},
        {LineOutcome::Refused, u"refused"_s},
        {LineOutcome::Solved, u"solved"_s},
        {LineOutcome::Wrong, u"wrong"_s},
        {LineOutcome::Shown, u"shown"_s},
        {LineOutcome::Example, u"example"_s},
        {LineOutcome::RightReason, u"reason-right"_s},
        {LineOutcome::WrongReason, u"reason-wrong"_s},
    };
    for (const auto &[outcome, name] : names) {
        QCOMPARE(rows::NameOf(outcome), name);
        QCOMPARE(rows::OutcomeNamed(name), outcome);
    }
    QCOMPARE(rows::OutcomeNamed(u"reason"), std::nullopt);
}

void TstFading::examplesInTheRecord()
{
    // A few adaptive exercises with their examples and reasons, many times over so that the
    // record also reads them through its digest: read back as written, with the same mastery.
    const quint32 seed = 17;
    qInfo("seed %u", seed);
    SeededRandom random(seed);
    PracticeSession session(u"run"_s);
    session.setAdaptive(true);
    ExerciseState state;
    FillButtonRows(state);
    FakeWindow window;
    int minute = 0;
    for (int i = 0; i < 3; ++i) {
        session.newExercise(state, random, window, at(++minute));
        session.answerReason(1, i, at(++minute));
        fillRight(state, window);
        session.click(state, ReadLine(window, *rowOf(state)[5]), at(++minute));
    }
    const QList<PupilEvent> &run = session.tutor().events();
    QVERIFY(std::any_of(run.begin(), run.end(),
                        [](const PupilEvent &e) { return e.outcome == LineOutcome::Example; }));
    QList<PupilEvent> events;
    for (int copy = 0; events.size() < 1100; ++copy) {
        for (PupilEvent event : run) {
            event.exerciseId += u'-' + QString::number(copy);
            event.time = event.time.addSecs(3600 * copy);
            events << event;
        }
    }

    QTemporaryDir folder;
    {
        const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
        for (const PupilEvent &event : std::as_const(events))
            QVERIFY(record->append(event));
        QCOMPARE(record->events(), events);
    }
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
    QCOMPARE(record->events(), events);
    QCOMPARE(record->mastery(), MasteryOf(events));
    // The steps too, which the reasons picked for line 1 moved.
    QCOMPARE(record->mastery().ofStep(Step::Statement), MasteryOf(events).ofStep(Step::Statement));
    QVERIFY(record->mastery().ofStep(Step::Statement) != tracing::Start);
}

QTEST_GUILESS_MAIN(TstFading)
#include "tst_fading.moc"
