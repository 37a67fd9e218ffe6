/*
 * Drives the real exercise window with simulated clicks and checks how it answers typical wrong
 * entries. A table pairs each slip with its line, a fragment of the expected hint and a function
 * that builds the wrong text from the exercise and its right entry. For each drawn exercise the
 * test fills in the right entries, then goes through the lines in order, spoiling one field,
 * submitting, mending it and submitting again. The exercise state, the random source and the
 * message list are shared with the window, so they are declared before it and outlive it.
 */
#include "appearance.h"
#include "controls.h"
#include "decimaltext.h"
#include "exercisestate.h"
#include "figureplace.h"
#include "random.h"
#include "rightentries.h"
#include "tfm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;
using velorim::Control;
using velorim::ExerciseState;
using C = Control;

namespace {

// A slip that pupils make on one line: the field it goes into and what is typed there instead
// of the right text, or a null text where the slip cannot be made in this exercise.
struct Slip
{
    const char *name;
    int line;
    // What the hint says of it, in part.
    const char *hinted;
    // Called twice for a slip: first with an empty right text, only to learn the field, then with
    // that field's right entry. So the field must not depend on the right text, and it must be
    // returned even when the text is null.
    std::function<std::pair<Control, QString>(const ExerciseState &, const QString &right)> make;
};

Control statementField(const ExerciseState &s) { return s.LengthMode ? C::Edit13 : C::Edit1; }
Control angleField(const ExerciseState &s) { return s.LengthMode ? C::Edit14 : C::Edit2; }
Control valueField(const ExerciseState &s)
{
    // A field of line 3 that holds a given length.
    if (!s.LengthMode)
        return C::Edit7;
    // Types 3, 6 and 9 take the first field, the other length types the second: type 6 gives
    // Edit18, type 8 gives Edit19.
    return s.ExerciseType % 3 == 0 ? C::Edit18 : C::Edit19;
}
Control answerField(const ExerciseState &s) { return s.LengthMode ? C::Edit24 : C::Edit12; }

// The slips seen in class, each on the line it belongs to.
const QList<Slip> &Slips()
{
    static const QList<Slip> slips = {
        {"space at the end", 1, "espace en trop à la fin",
         [](const ExerciseState &s, const QString &r) { return std::pair{statementField(s), r + u' '}; }},
        {"space at the start", 1, "espace en trop au début",
         [](const ExerciseState &s, const QString &r) { return std::pair{statementField(s), u' ' + r}; }},
        {"double space", 1, "deux espaces",
         [](const ExerciseState &s, const QString &r) {
             // Relies on " rectangle" standing in the right statement. If it did not, the text
             // would stay right, the line would be accepted and the test would fail.
             return std::pair{statementField(s), QString(r).replace(u" rectangle"_s, u"  rectangle"_s)};
         }},
        {"small d", 1, "prend une majuscule",
         [](const ExerciseState &s, const QString &r) {
             return std::pair{statementField(s), u'd' + r.mid(1)};
         }},
        {"comma", 1, "pas de virgule",
         [](const ExerciseState &s, const QString &r) {
             return std::pair{statementField(s), QString(r).replace(u" rectangle"_s, u", rectangle"_s)};
         }},
        {"the statement's sentence", 1, "Dans le triangle",
         [](const ExerciseState &s, const QString &) {
             // The right entry is not used here: for triangle KLM with its right angle at L this
             // gives "Le triangle KLM est rectangle en L".
             return std::pair{statementField(s), u"Le triangle "_s + s.TriangleName +
                                                     u" est rectangle en "_s + s.RightVertex};
         }},
        {"angle with a space", 2, "espace en trop",
         [](const ExerciseState &s, const QString &r) { return std::pair{angleField(s), r + u' '}; }},
        {"angle by its vertex", 2, "trois lettres",
         [](const ExerciseState &s, const QString &r) { return std::pair{angleField(s), r.mid(1, 1)}; }},
        {"angle in small letters", 2, "majuscules",
         [](const ExerciseState &s, const QString &r) { return std::pair{angleField(s), r.toLower()}; }},
        {"point for the comma", 3, "virgule, pas un point",
         [](const ExerciseState &s, const QString &r) {
             // Needs a decimal value: "7,5" becomes "7.5", while a whole number has no comma to
             // spoil and gives a null text.
             return std::pair{valueField(s), r.contains(u',') ? QString(r).replace(u',', u'.') : QString()};
         }},
        {"unit with the value", 3, "sans unité",
         [](const ExerciseState &s, const QString &r) { return std::pair{valueField(s), r + u" cm"_s}; }},
        {"a zero after the comma", 3, "comme dans l'énoncé",
         [](const ExerciseState &s, const QString &r) {
             // The counterpart of the slip with the point: only a whole number qualifies, so "7"
             // becomes "7,0" and "7,5" is passed over.
             return std::pair{valueField(s), r.contains(u',') ? QString() : r + u",0"_s};
         }},
        {"slash for the operation", 4, "dans la liste",
         [](const ExerciseState &, const QString &r) {
             return std::pair{C::ComboBox7, r == u":"_s ? u"/"_s : u"*"_s};
         }},
        {"sign of the fraction or product", 4, "dans la liste",
         [](const ExerciseState &, const QString &r) {
             return std::pair{C::ComboBox7, r == u":"_s ? u"÷"_s : u"×"_s};
         }},
        {"metres", 5, "centimètre",
         [](const ExerciseState &s, const QString &r) {
             // An angle's answer has no " cm" to replace, so the slip is limited to lengths.
             return std::pair{answerField(s), s.LengthMode ? QString(r).replace(u" cm"_s, u" m"_s) : QString()};
         }},
        {"full stop at the end", 5, "point final",
         [](const ExerciseState &s, const QString &r) { return std::pair{answerField(s), r + u'.'}; }},
        {"rounded to the unit", 5, "arrondi",
         [](const ExerciseState &s, const QString &) {
             const long long tenths = rightentries::expectedTenths(s);
             // With a whole number of centimetres, rounding to the unit would give the right value
             // again, so there is no slip to make.
             if (!s.LengthMode || tenths % 10 == 0)
                 return std::pair{answerField(s), QString()};
             // Integer arithmetic in tenths, with halves going up: 87 tenths give (87 + 5) / 10 =
             // 9, and 84 give 8.
             return std::pair{answerField(s),
                              velorim::DecimalText((tenths + 5) / 10) + u" cm"_s};
         }},
        {"the ratio for the angle", 5, "quotient des côtés",
         [](const ExerciseState &s, const QString &) {
             if (s.LengthMode)
                 return std::pair{answerField(s), QString()};
             // The cast comes before the division, so the quotient keeps its fraction even if both
             // values are integers.
             const long double ratio = static_cast<long double>(rightentries::numeratorValue(s)) /
                                       rightentries::denominatorValue(s);
             // Rounds the ratio to one decimal: 0.743 becomes floor(7.43 + 0.5) / 10 = 0.7,
             // written with a degree sign as if it were the angle.
             return std::pair{answerField(s),
                              velorim::DecimalText(std::floor(ratio * 10 + 0.5L) / 10) + u'\u00B0'};
         }},
        {"approximately", 5, "≈",
         [](const ExerciseState &s, const QString &r) { return std::pair{answerField(s), u"≈ "_s + r}; }},
    };
    return slips;
}

} // namespace

// A pupil works exercises in the real window, making on each line one of the slips seen in
// class: every slip is refused with its message, and the hint under the figure names its
// cause; the right line is then accepted, with no hint. Set VELORIM_SLIPS_PICTURES to a folder
// to keep a picture of each hint.
class TstSlipsWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

private slots:
    void initTestCase()
    {
        // Closing the last window must not make the application quit while the test is running.
        QApplication::setQuitOnLastWindowClosed(false);
        velorim::InstallAppearance();
    }

    void everySlipHinted()
    {
        // Only a positive number replaces the default seed: an unset, unreadable or zero variable
        // reads as 0. The seed is printed so that a failing run can be repeated.
        const quint32 seed = qEnvironmentVariableIntValue("VELORIM_SLIPS_SEED") > 0
                                 ? quint32(qEnvironmentVariableIntValue("VELORIM_SLIPS_SEED"))
                                 : 20261218u;
        qInfo("seed %u (VELORIM_SLIPS_SEED)", seed);
        const QString pictures = qEnvironmentVariable("VELORIM_SLIPS_PICTURES");
        if (!pictures.isEmpty())
            QDir().mkpath(pictures);

        ExerciseState state;
        velorim::SeededRandom random;
        QStringList messages;
        velorim::Tfm fm{state, random};
        // Seeded once the window is built, so the exercises follow from the printed seed whatever
        // its construction may have drawn.
        random.seed(seed);
        // Messages go into the list, where each click's answer can be counted and compared.
        fm.setMessageShower([&messages](const QString &text) { messages << text; });
        fm.show();
        QApplication::setActiveWindow(&fm);
        const QString accepted = u"Bien, vous pouvez passer à la ligne suivante"_s;

        int refusals = 0;
        for (int exercise = 1; exercise <= 20; ++exercise) {
            // The click changes the state, so the figure's hint line and the right entries are
            // fetched after it, anew for each exercise.
            QTest::mouseClick(fm.widget(C::Button1), Qt::LeftButton);
            QVERIFY(fm.figure());
            QLabel *hint = fm.figure()->hintLine();
            const rightentries::Entries right = rightentries::entries(state);
            // With every field right beforehand, the slip made below is the only reason for a line
            // to be refused.
            for (const auto &[field, text] : right)
                setText(fm.widget(field), text);
            const QList<Control> buttons =
                state.LengthMode
                    ? QList<Control>{C::Button9, C::Button10, C::Button11, C::Button12, C::Button13}
                    : QList<Control>{C::Button4, C::Button5, C::Button6, C::Button8};
            for (int index = 0; index < buttons.size(); ++index) {
                // Line numbers 1, 2, 3, (4,) 5.
                const int line = state.LengthMode || index < 3 ? index + 1 : 5;
                // The slips of this line, taken in turn from one exercise to the next.
                QList<Slip> ofLine;
                for (const Slip &slip : Slips()) {
                    if (slip.line == line)
                        ofLine << slip;
                }
                std::pair<Control, QString> made;
                const char *name = nullptr;
                const char *hinted = nullptr;
                for (int turn = 0; turn < ofLine.size() && !name; ++turn) {
                    const Slip &slip = ofLine[(exercise + turn) % ofLine.size()];
                    const Control target = slip.make(state, {}).first;
                    made = slip.make(state, rightentries::entryOf(right, target));
                    // Null, not merely empty, is the mark of a slip that does not apply.
                    if (!made.second.isNull()) {
                        name = slip.name;
                        hinted = slip.hinted;
                    }
                }
                QVERIFY(name);
                const QString context = u"exercise %1 (type %2), line %3, slip \"%4\": \"%5\""_s
                                            .arg(exercise)
                                            .arg(state.ExerciseType)
                                            .arg(line)
                                            .arg(QString::fromLatin1(name), made.second);
                setText(fm.widget(made.first), made.second);
                QTest::mouseClick(fm.widget(buttons[index]), Qt::LeftButton);
                // Exactly one message must come, and neither of the two that accept a line.
                QVERIFY2(messages.size() == 1 && messages.first() != accepted &&
                             messages.first() != u"Bravo !"_s,
                         qPrintable(context + u" got "_s + messages.join(u" | "_s)));
                // Emptied after each click, so that the next check counts only its own message.
                messages.clear();
                // The hint fragments hold accented letters and are read as UTF-8; the slip names
                // are plain ASCII.
                QVERIFY2(hint->isVisible() && hint->text().contains(QString::fromUtf8(hinted)),
                         qPrintable(context + u" has the hint: "_s + hint->text()));
                ++refusals;
                if (qEnvironmentVariableIsSet("VELORIM_SLIPS_VERBOSE"))
                    qInfo("%s -> %s", qPrintable(context), qPrintable(hint->text()));
                if (!pictures.isEmpty()) {
                    QTest::qWait(50); // the window laid out and painted as the pupil sees it
                    fm.grab().save(u"%1/%2-line%3.png"_s.arg(pictures).arg(exercise).arg(line));
                }
                // Mended, the line is accepted and the hint goes.
                setText(fm.widget(made.first), rightentries::entryOf(right, made.first));
                // The same button judges the mended line; the last line answers "Bravo !" instead
                // of the invitation to go on.
                QTest::mouseClick(fm.widget(buttons[index]), Qt::LeftButton);
                QCOMPARE(messages, QStringList{line == 5 ? u"Bravo !"_s : accepted});
                messages.clear();
                // A hint counts as gone when its text is empty or its label is hidden.
                QVERIFY2(hint->text().isEmpty() || !hint->isVisible(),
                         qPrintable(context + u": a hint stays on the right line: "_s + hint->text()));
            }
        }
        // Four refusals for an angle exercise and five for a length, so between 80 and 100 over
        // the twenty exercises.
        qInfo("%d refusals, each with its hint", refusals);
    }

private:
    static void setText(QWidget *field, const QString &text)
    {
        // A combo box takes the text in its edit line, so a sign that is not in its list can be
        // entered too. A field of another kind must be a QLineEdit, since the cast below is
        // unchecked.
        if (auto *list = qobject_cast<QComboBox *>(field))
            list->setEditText(text);
        else
            static_cast<QLineEdit *>(field)->setText(text);
    }
};

// Widgets need a QApplication, which this main function creates before it runs the slots.
QTEST_MAIN(TstSlipsWindow)
#include "tst_slipswindow.moc"
