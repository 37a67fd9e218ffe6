/*
 * Draws exercise sheets from their numbers and checks that a printed number leads back to exactly
 * the same exercises. Kind lists are parsed into a choice, the choice goes with a number and a
 * count into a sheet's identity, and that identity is both drawn and turned into text or a whole
 * number, then read back. The lookup tests start from the other end, with what a pupil types, and
 * compare the exercise or the French sentence they get with a fresh draw. Texts are also held
 * against the trainer's forms and against a kept file, so the paper, the program and earlier
 * printouts stay in step.
 */
#include "kinds.h"
#include "sheet.h"
#include "sheetset.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

using namespace velorim;

namespace {

// \return the text of the label or button \a name in one of the trainer's forms.
QString formLabelText(const QString &name, const QString &path = QStringLiteral(VELORIM_FORM))
{
    // A missing form or label comes back as a marker text instead of an error, so the caller's
    // comparison fails and shows which of the two happened.
    QFile form(path);
    if (!form.open(QIODevice::ReadOnly))
        return QStringLiteral("<no form>");
    QXmlStreamReader xml(&form);
    bool inLabel = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Each widget's start tag sets or clears the flag, so a text property counts only when the
        // last widget opened is the one asked for. A nested or following widget with its own text
        // ends the match.
        if (xml.name() == u"widget")
            inLabel = xml.attributes().value(QStringLiteral("name")) == name;
        else if (inLabel && xml.name() == u"property" &&
                 xml.attributes().value(QStringLiteral("name")) == u"text") {
            // In a form the property holds its value in a child element, so the reader must step
            // into that child before taking its text.
            xml.readNextStartElement();
            return xml.readElementText();
        }
    }
    return QStringLiteral("<no label>");
}

// One line per exercise: the printed number, the exercise's number and its three texts, as
// tests/data/sheets-drawn.txt keeps them.
QStringList drawnLines(const SheetId &sheet)
{
    QStringList lines;
    const std::vector<SheetExercise> exercises = DrawSheet(sheet);
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        QStringList fields;
        // The order of the fields and the tab between them are the format of the kept file:
        // changing either makes every kept line differ, though the drawing has not changed.
        fields << SheetNumberText(sheet) << QString::number(i + 1) << exercises[i].Consigne.text
               << exercises[i].donnees.text << exercises[i].question.text;
        lines << fields.join(u'\t');
    }
    return lines;
}

// Gives the types in the order drawn, repeats included; the caller that wants the distinct ones
// gathers them in a set.
QList<int> typesOf(const std::vector<SheetExercise> &sheet)
{
    QList<int> types;
    for (const SheetExercise &exercise : sheet)
        types << exercise.state.ExerciseType;
    return types;
}

} // namespace

// Qt Test runs each slot once for every row its namesake ending in _data adds, and the names given
// to QFETCH must be those of the columns. Slots without such a namesake run once.
class TstSheet : public QObject
{
    Q_OBJECT

private slots:
    void parseKindChoice_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("types"); // the exercise types admitted
        // The rows together show how types are numbered: 1 to 3 for cos, 4 to 6 for sin, 7 to 9
        // for tan, the first of each three seeking the angle and the other two a side. So
        // "tan,cote" leaves 8 and 9.
        QTest::addRow("all") << "cos,sin,tan,angle,cote" << true
                             << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        // A list that names no sought quantity admits both, and one that names no ratio, as in the
        // next row, admits the three of them.
        QTest::addRow("one-ratio-both-sought") << "cos" << true << QList<int>{1, 2, 3};
        QTest::addRow("angle-every-ratio") << "angle" << true << QList<int>{1, 4, 7};
        QTest::addRow("sides-of-tangent") << "tan,cote" << true << QList<int>{8, 9};
        // Blanks around a word, a repeated word and the order of the words change nothing: this
        // reads as sin with cote.
        QTest::addRow("order-repeats-blanks") << " cote , sin,sin" << true << QList<int>{5, 6};
        QTest::addRow("two-ratios") << "sin,cos" << true << QList<int>{1, 2, 3, 4, 5, 6};
        // An empty list is refused, not taken as the choice of everything.
        QTest::addRow("empty") << "" << false << QList<int>{};
        // One bad word refuses the whole list; the good words beside it are not kept.
        QTest::addRow("empty-word") << "cos,,sin" << false << QList<int>{};
        QTest::addRow("unknown-word") << "cos,tangente" << false << QList<int>{};
        QTest::addRow("capital") << "COS" << false << QList<int>{};
        QTest::addRow("accented") << "côté" << false << QList<int>{};
    }

    void parseKindChoice()
    {
        QFETCH(QString, list);
        QFETCH(bool, valid);
        QFETCH(QList<int>, types);
        const std::optional<KindChoice> choice = ParseKindChoice(list);
        QCOMPARE(choice.has_value(), valid);
        // The refused rows end here, since there is no choice to look into; their empty type list
        // is never compared.
        if (!choice)
            return;
        QVERIFY(choice->isValid());
        QList<int> admitted;
        // Asks about the nine types in ascending order, so the expected lists must be written in
        // ascending order too.
        for (int type = 1; type <= 9; ++type) {
            if (choice->admits(KindOfType(type)))
                admitted << type;
        }
        QCOMPARE(admitted, types);
    }

    void invalidChoice()
    {
        // Built by hand, a choice can lack what the parser fills in: at least one ratio and at
        // least one sought quantity are both needed. The default choice has both.
        KindChoice noRatio;
        noRatio.ratios = {false, false, false};
        QVERIFY(!noRatio.isValid());
        KindChoice nothingSought;
        nothingSought.angleSought = nothingSought.sideSought = false;
        QVERIFY(!nothingSought.isValid());
        QVERIFY(KindChoice().isValid());
    }

    void sheetHoldsOnlyChosenKinds_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("types");
        QTest::addRow("all") << "cos" << QList<int>{1, 2, 3};
        QTest::addRow("angle") << "angle" << QList<int>{1, 4, 7};
        QTest::addRow("sin-cote") << "sin,cote" << QList<int>{5, 6};
        QTest::addRow("one-kind") << "tan,angle" << QList<int>{7};
    }

    // Over a few new sheets of 40, every chosen type appears and no other.
    void sheetHoldsOnlyChosenKinds()
    {
        QFETCH(QString, list);
        QFETCH(QList<int>, types);
        QSet<int> seen;
        // Five sheets of 40 make 200 exercises, enough for each chosen type to turn up. The
        // numbers are fixed, so the same sheets are drawn on every run and the result does not
        // depend on luck.
        for (quint32 number = 1; number <= 5; ++number) {
            // The choice is dereferenced unchecked, so a row added to this test must hold a list
            // that parses.
            for (int type : typesOf(DrawSheet({number, 40, *ParseKindChoice(list)})))
                seen.insert(type);
        }
        // A QSet gives its values in no set order, so they are sorted before being compared with
        // the ascending list.
        QList<int> sorted = seen.values();
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, types);
    }

    void sameNumberSameSheet()
    {
        const KindChoice kinds = *ParseKindChoice(QStringLiteral("sin,tan"));
        const std::vector<SheetExercise> first = DrawSheet(2026, 12, kinds);
        const std::vector<SheetExercise> again = DrawSheet(2026, 12, kinds);
        QCOMPARE(first.size(), std::size_t(12));
        // Both sizes are settled before the loop, which indexes the two sheets together.
        QCOMPARE(again.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            QVERIFY(first[i].state == again[i].state);
            QCOMPARE(first[i].donnees, again[i].donnees);
            QCOMPARE(first[i].question, again[i].question);
        }
        // A shorter sheet of the same number is the beginning of the longer one.
        const std::vector<SheetExercise> shorter = DrawSheet(2026, 5, kinds);
        // This holds only as long as an exercise's draw does not depend on how many follow it.
        // Drawing all the types first and the lengths afterwards, for instance, would break it.
        for (std::size_t i = 0; i < shorter.size(); ++i)
            QCOMPARE(shorter[i].question, first[i].question);

        const std::vector<SheetExercise> other = DrawSheet(2027, 12, kinds);
        // One differing exercise is enough: two sheets may share some of their data without being
        // the same sheet.
        bool differs = false;
        for (std::size_t i = 0; i < other.size(); ++i)
            differs = differs || other[i].donnees != first[i].donnees;
        QVERIFY(differs);
    }

    // The texts are those the trainer shows, with the angle's name marked where the trainer
    // puts its mark, and the reminder of the exercise's panel.
    void textsAndMarks()
    {
        for (const SheetExercise &exercise : DrawSheet(7, 40, KindChoice())) {
            const ExerciseState &s = exercise.state;
            QCOMPARE(exercise.Consigne.text,
                     s.TriangleName + QStringLiteral(" est rectangle en ") + s.RightVertex + u'.');
            QCOMPARE(exercise.Consigne.angleAt, -1);
            // The angle's name stands where the angle is mentioned: in the given data when a
            // length is sought, in the question when the angle itself is. The other text must
            // carry -1, the value for no mark.
            const MarkedText &marked = s.LengthMode ? exercise.donnees : exercise.question;
            const MarkedText &plain = s.LengthMode ? exercise.question : exercise.donnees;
            QVERIFY(marked.angleAt >= 0);
            // The mark's position is that of the first letter of the angle's name, which is three
            // letters long.
            QCOMPARE(marked.text.mid(marked.angleAt, 3), s.AngleName);
            QCOMPARE(plain.angleAt, -1);
            if (s.LengthMode) {
                QVERIFY(exercise.donnees.text.startsWith(s.AngleName + QStringLiteral(" = ")));
                // The reminder is compared with the form's own label, so rewording one without the
                // other fails here. Label20 goes with the length exercises and Label21 with the
                // angle ones.
                QCOMPARE(exercise.reminder, formLabelText(QStringLiteral("Label20")));
            } else {
                QCOMPARE(exercise.question.text, QStringLiteral("Calculer l'angle ") + s.AngleName);
                QCOMPARE(exercise.reminder, formLabelText(QStringLiteral("Label21")));
            }
        }
    }

    void sheetNumber_data()
    {
        QTest::addColumn<quint32>("number");
        QTest::addColumn<int>("exercises");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<bool>("realistic");
        // The u suffix makes the value a quint32 like its column; Qt Test stops on a row whose
        // value has another type than the column declares.
        QTest::addRow("smallest") << 0u << 1 << "cos,angle" << true;
        QTest::addRow("default") << 2026u << 10 << "cos,sin,tan,angle,cote" << true;
        // Nine digits is the longest number a sheet may have, with the greatest count of
        // exercises; together with the smallest row this covers both ends of the range.
        QTest::addRow("largest") << 999999999u << 40 << "cos,sin,tan,angle,cote" << true;
        QTest::addRow("sides-of-tangent") << 482913u << 12 << "tan,cote" << true;
        QTest::addRow("two-ratios-angles") << 7u << 40 << "sin,cos,angle" << true;
        QTest::addRow("smallest-before") << 0u << 1 << "cos,angle" << false;
        QTest::addRow("default-before") << 2026u << 10 << "cos,sin,tan,angle,cote" << false;
        QTest::addRow("largest-before") << 999999999u << 40 << "cos,sin,tan,angle,cote" << false;
    }

    // The printed number reads back to the same sheet, as text and as a whole number, and
    // holds the chosen number before its dash; a sheet drawn realistically has one digit more,
    // its mark, and a sheet printed before keeps its number and its value.
    void sheetNumber()
    {
        QFETCH(quint32, number);
        QFETCH(int, exercises);
        QFETCH(QString, kinds);
        QFETCH(bool, realistic);
        const SheetId sheet{number, exercises, *ParseKindChoice(kinds),
                            realistic ? DrawStyle::Realistic : DrawStyle::Plain};
        const QString text = SheetNumberText(sheet);
        const QString head = QString::number(number) + u'-';
        // For sheet 2026 the head "2026-" has 5 characters, so the text has 9 when drawn plainly
        // and 10 when drawn realistically, the extra one being the mark right after the dash.
        QVERIFY2(text.startsWith(realistic ? head + QChar(RealisticMark) : head) &&
                     text.size() == head.size() + (realistic ? 5 : 4),
                 qPrintable(text));
        QCOMPARE(ReadSheetNumber(text), std::optional<SheetId>(sheet));
        QCOMPARE(SheetOfValue(SheetNumberValue(sheet)), std::optional<SheetId>(sheet));
        // The value is the number shifted by four decimal places plus the last four digits: the
        // plain sheet 2026-2515 gives 20262515. The mark is not among those four digits; its part
        // is played by the RealisticValues offset. The product needs 64 bits, as 999999999 * 10000
        // is far beyond 32.
        QCOMPARE(SheetNumberValue(sheet), (realistic ? RealisticValues : 0) +
                                              quint64(number) * 10000 +
                                              text.right(4).toULongLong());
        // As a pupil may type it.
        QString spaced = text;
        // A word processor or a phone may put an en dash with blanks around it, and the reading
        // has to accept that as the printed dash.
        spaced.replace(u'-', QStringLiteral(" \u2013 "));
        QCOMPARE(ReadSheetNumber(QStringLiteral("  ") + spaced + u' '),
                 std::optional<SheetId>(sheet));
    }

    // Every count, every choice of kinds and either draw has its own printed number and value.
    void everySheetItsNumber()
    {
        QSet<QString> texts;
        QSet<quint64> values;
        for (DrawStyle draws : {DrawStyle::Plain, DrawStyle::Realistic}) {
            for (int exercises = MinExercises; exercises <= MaxExercises; ++exercises) {
                // The five bits of the mask go through the 32 combinations of three ratios and two
                // sought quantities, including the empty ones, which the validity test then skips.
                for (int mask = 0; mask < 32; ++mask) {
                    const SheetId sheet{2026, exercises,
                                        KindChoice{{bool(mask & 1), bool(mask & 2), bool(mask & 4)},
                                                   bool(mask & 8),
                                                   bool(mask & 16)},
                                        draws};
                    if (!sheet.kinds.isValid())
                        continue;
                    const QString text = SheetNumberText(sheet);
                    QCOMPARE(ReadSheetNumber(text), std::optional<SheetId>(sheet));
                    texts.insert(text);
                    values.insert(SheetNumberValue(sheet));
                }
            }
        }
        // Of the 8 sets of ratios 7 are not empty, and of the 4 sets of sought quantities 3 are
        // not, hence 7 * 3 = 21 choices for each count and each draw style. A collision would make
        // the set smaller than this product.
        QCOMPARE(texts.size(), 2 * (MaxExercises - MinExercises + 1) * 21);
        // As many values as texts means that no two sheets share a value either.
        QCOMPARE(values.size(), texts.size());
    }

    void notASheetNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << "";
        QTest::addRow("chosen-number-only") << "2026";
        QTest::addRow("no-digits-after-dash") << "2026-";
        QTest::addRow("three-digits") << "2026-123";
        // This has the shape of a marked number, so it is the check digit that refuses it.
        QTest::addRow("five-digits-misread") << "2026-12345";
        // Five digits, the check digit right, but no mark before them.
        QTest::addRow("five-digits-unmarked") << "2026-20845";
        QTest::addRow("six-digits") << "2026-123451";
        QTest::addRow("no-dash") << "2026 1234";
        QTest::addRow("letters") << "abc-1234";
        QTest::addRow("negative") << "-2026-1234";
        // The digits after the zero are those of a real sheet, but a sheet has one spelling only,
        // so the zero is refused.
        QTest::addRow("leading-zero") << "0" + SheetNumberText({2026, 10, KindChoice()});
        // One more than the largest number, 999999999, which the round trip above accepts.
        QTest::addRow("number-too-large") << "1000000000-0000";
        // A count and kinds beyond 40 exercises, with their check digit right.
        QTest::addRow("code-out-of-range") << "1-8408";
        // The three digits 840 are the same as in the row above, now behind a mark. With 40 counts
        // and 21 choices there are 840 codes, 0 to 839, so 840 is the first that stands for
        // nothing.
        QTest::addRow("code-out-of-range-marked") << "1-18406";
    }

    void notASheetNumber()
    {
        QFETCH(QString, text);
        QCOMPARE(ReadSheetNumber(text), std::nullopt);
    }

    void typingMistakes_data()
    {
        QTest::addColumn<bool>("realistic");
        QTest::addRow("realistic") << true;
        QTest::addRow("before") << false;
    }

    // One digit typed wrong, or two neighbours exchanged (but for 0 and 9), is told apart.
    void typingMistakes()
    {
        QFETCH(bool, realistic);
        const QString text = SheetNumberText({482913, 12, *ParseKindChoice(u"tan,cote"),
                                              realistic ? DrawStyle::Realistic : DrawStyle::Plain});
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'-')
                continue;
            for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
                QString typed = text;
                typed[i] = QChar(digit);
                // Of the ten digits tried at each place one is the printed digit itself, and only
                // that one may still read as a sheet.
                QCOMPARE(ReadSheetNumber(typed).has_value(), typed == text);
            }
            // The dash is never moved, and two equal neighbours are left out because exchanging
            // them gives the printed number back.
            if (i + 1 < text.size() && text[i + 1] != u'-' && text[i] != text[i + 1]) {
                QString exchanged = text;
                std::swap(exchanged[i], exchanged[i + 1]);
                // This is the known blind spot of a Luhn check digit: 9 doubled is 18, whose
                // digits add up to 9 again, and 0 doubled stays 0, so the pair adds the same in
                // either order. Such an exchange is tolerated here, not required to pass.
                const bool zeroNine = QSet<QChar>{text[i], text[i + 1]} == QSet<QChar>{u'0', u'9'};
                QVERIFY(zeroNine || !ReadSheetNumber(exchanged));
            }
        }
    }

    void findSheetExercise_data()
    {
        const QString sheet = SheetNumberText({2026, 12, *ParseKindChoice(u"sin,tan")});
        const QString single = SheetNumberText({5, 1, KindChoice()});
        const QString example = SheetNumberText({2026, 10, KindChoice()});
        QTest::addColumn<QString>("sheetText");
        QTest::addColumn<QString>("exerciseText");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        QTest::addRow("first") << sheet << "1" << 1 << "";
        QTest::addRow("last-with-blanks")
            << QStringLiteral(" ") + sheet + u' ' << " 12 " << 12 << "";
        QTest::addRow("only-one") << single << "1" << 1 << "";
        QTest::addRow("no-sheet") << ""
                                  << "1" << 0
                                  << "Écrivez le numéro de la fiche, tel qu'il est imprimé en "
                                     "haut de la fiche, par exemple " +
                                         example + ".";
        QTest::addRow("not-a-sheet")
            << "2026"
            << "1" << 0
            << "« 2026 » n'est pas un numéro de fiche : recopiez le numéro imprimé en haut de la "
               "fiche, avec son tiret, par exemple " +
                   example + ".";
        // For a text that has its dash but not the right digits around it. The sentence describes
        // the expected form and must not ask for a dash the pupil has already typed.
        const auto shape = [&example](const QString &typed) {
            return "« " + typed +
                   " » n'est pas un numéro de fiche : recopiez le numéro imprimé en haut de la "
                   "fiche, un nombre, le tiret puis cinq chiffres (quatre sur une fiche plus "
                   "ancienne), par exemple " +
                   example + ".";
        };
        // For a text of the right shape that matches no sheet, because of its check digit, a
        // leading zero or a code out of range. The pupil is sent back to compare digits, not to
        // correct the form.
        const auto wrongDigits = [](const QString &typed) {
            return "« " + typed +
                   " » n'est le numéro d'aucune fiche : un chiffre a sans doute été mal "
                   "recopié, comparez-les un à un avec la fiche.";
        };
        QTest::addRow("blank-for-dash")
            << "2026 1234" << "1" << 0
            << "« 2026 1234 » n'est pas un numéro de fiche : recopiez le numéro imprimé en haut "
               "de la fiche, avec son tiret, par exemple " +
                   example + ".";
        QTest::addRow("three-digits-after-dash") << "2026-123" << "1" << 0 << shape("2026-123");
        // The sentence quotes the text without the blank that was typed before it.
        QTest::addRow("nothing-before-dash") << " -1234" << "1" << 0 << shape("-1234");
        QTest::addRow("letters") << "abc-1234" << "1" << 0 << shape("abc-1234");
        QTest::addRow("leading-zero") << "0" + sheet << "1" << 0 << wrongDigits("0" + sheet);
        // Ten digits before the dash are too many for any sheet, so this is an error of shape,
        // unlike the leading zero above.
        QTest::addRow("ten-digits") << "1000000000-0000" << "1" << 0 << shape("1000000000-0000");
        QString misread = sheet;
        // Replaces the check digit by the next one, 9 becoming 0, so exactly one digit is wrong
        // whatever sheet the text stands for.
        misread.back() = QChar(u'0' + (misread.back().unicode() - u'0' + 1) % 10);
        QTest::addRow("check-digit-misread") << misread << "1" << 0 << wrongDigits(misread);
        QString exchanged = sheet;
        // Turns 2026 into 0226. The exchanged digits are 2 and 0, not the pair 0 and 9 that can go
        // unnoticed.
        std::swap(exchanged[0], exchanged[1]);
        QTest::addRow("two-digits-exchanged") << exchanged << "1" << 0 << wrongDigits(exchanged);
        QString enDash = misread;
        enDash.replace(u'-', u'\u2013');
        // The number is quoted with the dash the pupil typed, not with the printed one.
        QTest::addRow("en-dash-digit-misread") << enDash << "1" << 0 << wrongDigits(enDash);
        // A count and kinds beyond 40 exercises, with their check digit right.
        QTest::addRow("code-out-of-range") << "1-8408" << "1" << 0 << wrongDigits("1-8408");
        QTest::addRow("no-exercise")
            << sheet << "" << 0 << "Écrivez le numéro de l'exercice, de 1 à 12.";
        QTest::addRow("exercise-zero")
            << sheet << "0" << 0 << "Écrivez le numéro de l'exercice, de 1 à 12.";
        QTest::addRow("exercise-in-words")
            << sheet << "trois" << 0 << "Écrivez le numéro de l'exercice, de 1 à 12.";
        // A whole number past the end gets a sentence with the sheet's count, whereas a zero, a
        // word or nothing gets the plain request for a number from 1 to 12.
        QTest::addRow("beyond-count")
            << sheet << "13" << 0
            << "La fiche " + sheet + " n'a que 12 exercices : choisissez un numéro de 1 à 12.";
        // With a single exercise the sentence has its own singular wording and names the number 1
        // instead of a range.
        QTest::addRow("beyond-only-one")
            << single << "2" << 0
            << "La fiche " + single + " n'a qu'un exercice : choisissez le numéro 1.";
    }

    // A sheet's exercise is the sheet's own, found by its printed number; anything else gets
    // one sentence.
    void findSheetExercise()
    {
        QFETCH(QString, sheetText);
        QFETCH(QString, exerciseText);
        QFETCH(int, index);
        QFETCH(QString, message);
        const SheetLookup lookup = FindSheetExercise(sheetText, exerciseText);
        QCOMPARE(lookup.message, message);
        // Asked for only when it is missing.
        const bool dashed = std::any_of(sheetText.begin(), sheetText.end(), [](QChar c) {
            // Besides the plain hyphen, these are the hyphen, the non-breaking hyphen, the en dash
            // and the minus sign, so that a typed dash of another form is not reported as missing.
            return QStringView(u"-\u2010\u2011\u2013\u2212").contains(c);
        });
        // Once a dash is typed, the word may appear only within the description of the whole
        // shape.
        QVERIFY(!(dashed && lookup.message.contains(u"tiret")) ||
                lookup.message.contains(u"le tiret puis"));
        // The request for the dash appears exactly when some text was typed without one; an empty
        // field gets the general request instead.
        QCOMPARE(lookup.message.contains(u"avec son tiret"),
                 !dashed && !sheetText.trimmed().isEmpty());
        // An index of 0 in a row stands for no exercise found, since the exercises are counted
        // from 1.
        QCOMPARE(lookup.exercise.has_value(), index > 0);
        if (!lookup.exercise)
            return;
        QCOMPARE(lookup.index, index);
        const SheetId sheet = *ReadSheetNumber(sheetText);
        QCOMPARE(lookup.sheet, sheet);
        // Exercises are counted from 1 on paper and from 0 in the vector, so exercise 12 is at
        // position 11.
        const SheetExercise expected = DrawSheet(sheet)[std::size_t(index - 1)];
        QVERIFY(lookup.exercise->state == expected.state);
        QCOMPARE(lookup.exercise->question, expected.question);
        QCOMPARE(lookup.exercise->draws, expected.draws);
    }

    // "Exercice suivant" walks a sheet from its first exercise to its last, each as the
    // pupil's typing would find it, and offers nothing past the last or for no sheet.
    void nextSheetExercise()
    {
        const SheetId sheet{7, 4, *ParseKindChoice(u"tan")};
        const quint64 value = SheetNumberValue(sheet);
        const std::vector<SheetExercise> paper = DrawSheet(sheet);
        // Stops before the last exercise: with 4 of them, 1, 2 and 3 lead to 2, 3 and 4. The next
        // exercise, counted from 1, is at position index in the vector, which is why the paper is
        // read without subtracting 1.
        for (int index = 1; index < sheet.exercises; ++index) {
            QVERIFY(HasNextSheetExercise(value, index));
            const SheetLookup next = NextSheetExercise(value, index);
            QVERIFY(next.exercise);
            QCOMPARE(next.index, index + 1);
            QCOMPARE(next.sheet, sheet);
            QVERIFY(next.exercise->state == paper[std::size_t(index)].state);
        }
        QVERIFY(!HasNextSheetExercise(value, sheet.exercises));
        QVERIFY(!NextSheetExercise(value, sheet.exercises).exercise);
        // Index 0 means no exercise of the sheet is being done, so there is none to go on from,
        // even though the sheet itself exists.
        QVERIFY(!HasNextSheetExercise(value, 0));
        QVERIFY(!NextSheetExercise(0, 1).exercise);
    }

    // Sheets printed before keep drawing the same exercises: the texts of four sheets, as the
    // program drew them when they were kept.
    void sheetsDrawnAsBefore()
    {
        QFile kept(QStringLiteral(VELORIM_SHEETS_DRAWN));
        QVERIFY(kept.open(QIODevice::ReadOnly | QIODevice::Text));
        // Skipping empty parts drops the one left after the file's last line break, which would
        // otherwise count as an extra line.
        const QStringList expected =
            QString::fromUtf8(kept.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QStringList drawn;
        // The order must be that of the kept file, as the lines are compared by position. Four
        // digits after the dash and no mark make these plain draws.
        for (const char16_t *printed : {u"2026-2515", u"5-0203", u"999999999-8234", u"0-8375"}) {
            const std::optional<SheetId> sheet = ReadSheetNumber(QStringView(printed));
            QVERIFY(sheet);
            QCOMPARE(sheet->draws, DrawStyle::Plain);
            drawn << drawnLines(*sheet);
        }
        // Compared first so that a missing or extra line fails here, before the loop reads past
        // the shorter list.
        QCOMPARE(drawn.size(), expected.size());
        for (qsizetype i = 0; i < drawn.size(); ++i)
            QCOMPARE(drawn[i], expected[i]);
    }

    void sheetSet_data()
    {
        QTest::addColumn<quint32>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<quint32>>("numbers");
        QTest::addRow("one") << 2026u << 1 << QList<quint32>{2026};
        QTest::addRow("three") << 2026u << 3 << QList<quint32>{2026, 2027, 2028};
        // After 999999999 the numbering starts again at 0, since the next number would have ten
        // digits and could not be read back.
        QTest::addRow("past-the-last-number")
            << 999999998u << 4 << QList<quint32>{999999998, 999999999, 0, 1};
    }

    // A class set numbers its sheets one after the other; each printed number finds, in the
    // trainer, the very exercises of its own sheet, and no two sheets are the same.
    void sheetSet()
    {
        QFETCH(quint32, first);
        QFETCH(int, count);
        QFETCH(QList<quint32>, numbers);
        const KindChoice kinds = *ParseKindChoice(u"cos,tan");
        const std::vector<SheetId> sheets = SheetSet({first, 12, kinds}, count);
        // Settles the size before the loop looks up an expected number for each sheet.
        QCOMPARE(qsizetype(sheets.size()), numbers.size());
        QSet<QString> printed, texts;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            QCOMPARE(sheets[i].number, numbers[qsizetype(i)]);
            QCOMPARE(sheets[i].exercises, 12);
            QVERIFY(sheets[i].kinds == kinds);
            const QString number = SheetNumberText(sheets[i]);
            printed << number;
            const std::vector<SheetExercise> drawn = DrawSheet(sheets[i]);
            // The given data of the twelve exercises, joined, serve as the sheet's fingerprint:
            // two sheets with the same contents would leave one text too few in the set.
            QString sheetTexts;
            for (int exercise = 1; exercise <= 12; ++exercise) {
                const SheetLookup lookup = FindSheetExercise(number, QString::number(exercise));
                QVERIFY2(lookup.exercise, qPrintable(lookup.message));
                QVERIFY(lookup.exercise->state == drawn[std::size_t(exercise - 1)].state);
                sheetTexts += lookup.exercise->donnees.text;
            }
            texts << sheetTexts;
        }
        QCOMPARE(printed.size(), qsizetype(count));
        QCOMPARE(texts.size(), qsizetype(count));
    }

    // The line under the header names the trainer's command, the printed number and the
    // exercises, and the command is the one the trainer's command row shows.
    void checkLine()
    {
        const SheetId sheet{2026, 12, *ParseKindChoice(u"sin,tan")};
        // The sentence has a plural form with a range and, for a sheet of one exercise, a singular
        // form without one.
        QCOMPARE(SheetCheckLine(sheet),
                 "Pour vérifier dans Velorim : « Exercice d'une fiche… », fiche " +
                     SheetNumberText(sheet) + ", exercices 1 à 12.");
        QCOMPARE(SheetCheckLine({3, 1, KindChoice()}),
                 "Pour vérifier dans Velorim : « Exercice d'une fiche… », fiche " +
                     SheetNumberText({3, 1, KindChoice()}) + ", exercice 1.");
        // Reads the button from the commands' form, not the default one, so renaming the button
        // without changing the constant printed on the sheets fails here.
        QCOMPARE(formLabelText(QStringLiteral("sheetExercise"), QStringLiteral(VELORIM_COMMANDS)),
                 SheetCommand);
    }
};

// Runs with a QCoreApplication and no display, so nothing tested here may create a widget.
QTEST_GUILESS_MAIN(TstSheet)
#include "tst_sheet.moc"
