#include "classresults.h"
#include "classtable.h"
#include "exercisetally.h"
#include "mastery.h"
#include "progress.h"
#include "pupilwork.h"
#include "report.h"
#include "reporthtml.h"

#include <QTest>

#include <cmath>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

const QDate Today(2026, 3, 3);

// \return the events of a pupil who works the exercises of \a script, one after the other on
// the morning of Today. The exercises are separated by "|"; each is a list of verdicts, the
// line's number then what happened: "a" accepted, "r" refused, "w" "Non", "s" "Bravo !", "v"
// its worked form shown, "e" given as an example. The first verdict on a line is its first try, as
// the trainer says it, but for a capital letter: a click before the line above is validated, which
// tries nothing.
QList<PupilEvent> eventsOf(const QString &script)
{
    const RecordedExercise exercise{2, u"ABC"_s, u'A', u'B', {35, 125}, std::nullopt};
    QDateTime time = QDateTime(Today, QTime(9, 0)).toUTC();
    QList<PupilEvent> events;
    int number = 0;
    for (const QString &worked : script.split(u'|')) {
        ++number;
        std::array<bool, 6> tried{}, shown{};
        for (const QString &verdict : worked.split(u' ', Qt::SkipEmptyParts)) {
            PupilEvent event;
            event.time = time;
            time = time.addSecs(20);
            event.exerciseId = u"run-%1"_s.arg(number);
            event.exercise = exercise;
            event.line = verdict[0].digitValue();
            const auto line = std::size_t(event.line);
            const bool noTry = verdict[1].isUpper();
            switch (verdict[1].toLower().unicode()) {
            case u'a':
                event.outcome = LineOutcome::Accepted;
                break;
            case u'r':
                event.outcome = LineOutcome::Refused;
                event.message = u"Recommencez."_s;
                break;
            case u'w':
                event.outcome = LineOutcome::Wrong;
                break;
            case u's':
                event.outcome = LineOutcome::Solved;
                break;
            case u'e':
                event.outcome = LineOutcome::Example;
                break;
            default:
                event.outcome = LineOutcome::Shown;
                break;
            }
            if (event.outcome == LineOutcome::Shown || event.outcome == LineOutcome::Example) {
                shown[line] = true;
                event.helpShown = true;
            } else if (!noTry) {
                event.firstTry = !tried[line];
                event.helpShown = shown[line];
                tried[line] = true;
            }
            events << event;
        }
    }
    return events;
}

// \return the script of exercises that work only the statement's line, right at the first try
// for each "r" of \a evidence and refused once for each "w".
QString statementOnly(const QString &evidence)
{
    QStringList exercises;
    for (QChar right : evidence)
        exercises << (right == u'r' ? u"1a"_s : u"1r 1a"_s);
    return exercises.join(u'|');
}

const QString Solved = u"1a 2a 3a 4a 5s"_s;
const QString RefusedFirst = u"1r 1a 2a 3a 4a 5s"_s;
// Three refusals of line 2, its worked form shown and copied, the rest alone.
const QString WithCorrection = u"1a 2r 2r 2r 2v 2a 3a 4a 5s"_s;
// Its first two lines given as examples, the rest right at the first try.
const QString WithExamples = u"1e 2e 3a 4a 5s"_s;

// \return the fields of each line of the CSV export, which the rows' texts keep plain.
QList<QStringList> csvLines(const QByteArray &csv)
{
    QList<QStringList> lines;
    for (const QString &line : QString::fromUtf8(csv.mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts)) {
        // No field here holds a ";": a quoted one (a skill's label holds a comma) is unquoted.
        QStringList fields = line.split(u';');
        for (QString &field : fields) {
            if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
                field = field.sliced(1, field.size() - 2).replace(u"\"\""_s, u"\""_s);
        }
        lines << fields;
    }
    return lines;
}

} // namespace

// What the pupil sees of their work ("Mes progrès", the score under the figure) and what the
// teacher reads of it (the report written and read back, the class's table, the CSV export,
// the pupil's page) agree.
class TstFiguresAgree : public QObject
{
    Q_OBJECT

private slots:
    void pupilAndTeacherAgree_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<ExerciseTally>("tally");
        QTest::addColumn<double>("statementChance"); // to within 1e-5
        QTest::addColumn<int>("statementPercent");

        // Chances whose rounding to the nearest ten-thousandth reaches the next whole percent.
        QTest::addRow("chance-0.87996") << statementOnly(u"wwwwwwwwwwrrwwrwrr"_s)
                                        << ExerciseTally{18, 0, 0, 0} << 0.87996 << 87;
        QTest::addRow("chance-0.949997") << statementOnly(u"rrwrwrrrrrwwrwrwwr"_s)
                                         << ExerciseTally{18, 0, 0, 0} << 0.949997 << 94;
        QTest::addRow("chance-0.99996")
            << statementOnly(u"rwrrrwwwrwrrrrrrr"_s) << ExerciseTally{17, 0, 0, 0} << 0.99996 << 99;
        QTest::addRow("ordinary-chances")
            << statementOnly(u"rrw"_s) << ExerciseTally{3, 0, 0, 0} << 0.51732 << 51;
        QTest::addRow("nothing-yet") << QString() << ExerciseTally{} << 0.2 << 20;
        QTest::addRow("eleven-line-one-refused-first")
            << QStringList(11, RefusedFirst).join(u'|') << ExerciseTally{11, 11, 0, 0} << 0.11429
            << 11;
        QTest::addRow("solved-at-first-try")
            << Solved << ExerciseTally{1, 1, 1, 0} << 0.57647 << 57;
        QTest::addRow("solved-with-the-correction")
            << WithCorrection << ExerciseTally{1, 0, 0, 1} << 0.57647 << 57;
        // Ten "Bravo !" with examples are ten "réussis", none with the correction; an example
        // is no evidence of the step it shows.
        QTest::addRow("ten-solved-with-examples") << QStringList(10, WithExamples).join(u'|')
                                                  << ExerciseTally{10, 10, 0, 0, 10} << 0.2 << 20;
        QTest::addRow("examples-then-the-correction")
            << u"1e 2e 3r 3v 3a 4a 5s"_s << ExerciseTally{1, 0, 0, 1, 0} << 0.2 << 20;
        // At first try, with the correction, line 1 refused first, abandoned after "Non", shown
        // before any try and abandoned, a click on line 3 before line 1 (no try), again at first
        // try, the answer's worked form shown then solved.
        QTest::addRow("mix") << QStringList{Solved,       WithCorrection,
                                            RefusedFirst, u"1a 2a 3a 4a 5w 5w"_s,
                                            u"1v"_s,      u"3R"_s,
                                            Solved,       u"1a 2a 3a 4a 5w 5w 5v 5s"_s}
                                    .join(u'|')
                             << ExerciseTally{7, 3, 2, 2} << 0.95733 << 95;
    }

    void pupilAndTeacherAgree()
    {
        QFETCH(QString, script);
        QFETCH(ExerciseTally, tally);
        QFETCH(double, statementChance);
        QFETCH(int, statementPercent);
        const QList<PupilEvent> events = script.isEmpty() ? QList<PupilEvent>() : eventsOf(script);

        // The pupil's figures.
        const Mastery mastery = MasteryOf(events);
        const QList<ProgressRow> rows = ProgressRows(mastery, Today);
        const ExerciseTally score = TallyExercises(events);
        QCOMPARE(score, tally);
        QCOMPARE(mastery.exercises(), score.worked);
        QCOMPARE(mastery.exercisesOn(Today), score.worked);
        const double statement = mastery.of(Skill::Statement).known;
        QVERIFY2(std::abs(statement - statementChance) < 1e-5,
                 qPrintable(QString::number(statement, 'f', 9)));
        QCOMPARE(rows[int(Skill::Statement)].percent, statementPercent);

        // The teacher's, from the report written and read back.
        const PupilWork work{events, ReportSkillsOf(mastery)};
        const QByteArray bytes = WriteReport(ReportOfWork({u"Léa Dupont"_s, u"3e B"_s, u"lea"_s},
                                                          work, QDateTime(Today, QTime(18, 0))));
        const ReportReading reading = ReadReport(bytes);
        QCOMPARE(reading.fault, ReportFault::None);
        const PupilReport &report = reading.report;
        QCOMPARE(report.tally(), score);
        QCOMPARE(ScoreLine(report.tally()), ScoreLine(score));

        ClassResults results;
        results.pupils.push_back({u"lea.txt"_s, report});
        ClassTableModel table;
        table.setResults(&results);
        const QList<QStringList> csv = csvLines(ClassCsv(results));
        QCOMPARE(csv.size(), 2);
        const QStringList &headings = csv[0];
        const QStringList &fields = csv[1];
        const QLocale french(QLocale::French);
        for (std::size_t i = 0; i < Skills.size(); ++i) {
            const ProgressRow &row = rows[qsizetype(i)];
            const ReportSkill &skill = report.skills[i];
            QCOMPARE(skill.exercises, row.all.exercises);
            QCOMPARE(skill.firstTry, row.all.firstTry);
            QCOMPARE(InfoOf(skill.state).text, row.state);
            // A step mastered is "presque acquis" for the teacher too, until a défi proves it.
            if (row.mastered) {
                QCOMPARE(classtexts::SkillStateText(skill), row.status);
                QVERIFY(
                    ReportHtml(results.pupils[0]).contains(u"<td>"_s + row.status + u"</td>"_s));
            }
            QCOMPARE(MasteryPercent(skill.known), row.percent);
            const QString cell =
                table.index(0, ClassTableModel::FirstSkillColumn + int(i)).data().toString();
            const QString csvCell = fields[headings.indexOf(Skills[i].label.toString())];
            if (row.all.exercises == 0) {
                QCOMPARE(cell, u"—"_s);
                QCOMPARE(csvCell, QString());
                continue;
            }
            QVERIFY2(cell.endsWith(u"%1 %"_s.arg(row.percent)), qPrintable(cell));
            bool ok = false;
            QCOMPARE(int(std::floor(french.toDouble(csvCell, &ok))), row.percent);
            QVERIFY(ok);
        }

        const auto number = [&](const QString &heading) {
            return fields[headings.indexOf(heading)].toInt();
        };
        QCOMPARE(number(u"Exercices faits"_s), score.worked);
        QCOMPARE(number(u"Exercices réussis"_s), score.solved);
        QCOMPARE(number(u"Réussis du premier coup"_s), score.atFirstTry);
        QCOMPARE(number(u"Réussis avec des exemples"_s), score.withExamples);
        QCOMPARE(number(u"Réussis avec la correction"_s), score.withCorrection);
        QCOMPARE(table.index(0, ClassTableModel::ExercisesColumn).data().toInt(), score.worked);
        QCOMPARE(table.index(0, ClassTableModel::SolvedAtFirstTryColumn).data().toInt(),
                 score.atFirstTry);
        QCOMPARE(table.index(0, ClassTableModel::ExercisesColumn).data(Qt::ToolTipRole).toString(),
                 ExercisesSentence(score));
        if (score.worked > 0) {
            QVERIFY(ReportHtml(results.pupils[0]).contains(ScoreLine(score)));
            QVERIFY(ProgressSummary(mastery, Today, score).endsWith(u'\n' + ScoreLine(score)));
        }
    }

    void scoreLine_data()
    {
        QTest::addColumn<ExerciseTally>("tally");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("sentence");
        QTest::addRow("none") << ExerciseTally{} << QString()
                              << u"0 exercice, 0 réussi du premier coup"_s;
        QTest::addRow("without-correction")
            << ExerciseTally{5, 3, 2, 0} << u"Exercices réussis : 3 sur 5 — du premier coup : 2"_s
            << u"5 exercices, 2 réussis du premier coup"_s;
        QTest::addRow("with-correction")
            << ExerciseTally{5, 3, 2, 1}
            << u"Exercices réussis : 3 sur 5 — du premier coup : 2 — avec la correction : 1"_s
            << u"5 exercices, 2 réussis du premier coup, 1 réussi avec la correction"_s;
        QTest::addRow("one") << ExerciseTally{1, 1, 1, 0}
                             << u"Exercices réussis : 1 sur 1 — du premier coup : 1"_s
                             << u"1 exercice, 1 réussi du premier coup"_s;
        QTest::addRow("with-examples")
            << ExerciseTally{10, 10, 0, 0, 10}
            << u"Exercices réussis : 10 sur 10 — du premier coup : 0 — avec des exemples : 10"_s
            << u"10 exercices, 0 réussi du premier coup, 10 réussis avec des exemples"_s;
        QTest::addRow("with-both")
            << ExerciseTally{6, 4, 1, 1, 1}
            << u"Exercices réussis : 4 sur 6 — du premier coup : 1 — avec des exemples : 1 — "
               u"avec la correction : 1"_s
            << u"6 exercices, 1 réussi du premier coup, 1 réussi avec des exemples, 1 réussi "
               u"avec la correction"_s;
    }

    // The examples' and the correction's parts only when an exercise was solved so.
    void scoreLine()
    {
        QFETCH(ExerciseTally, tally);
        QFETCH(QString, line);
        QFETCH(QString, sentence);
        QCOMPARE(ScoreLine(tally), line);
        QCOMPARE(ExercisesSentence(tally), sentence);
    }
};

QTEST_GUILESS_MAIN(TstFiguresAgree)
#include "tst_figuresagree.moc"
