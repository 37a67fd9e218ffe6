/*
 * Turns a sheet's printed number into its exercises, and back. Count, kinds and drawing style are
 * packed into the digits after the dash, closed by a check digit, while the chosen number seeds
 * the random source from which DrawSheet presses Button1Click on a window that only keeps texts.
 * The draws behind an accepted exercise are recorded, so that ShowSheetExercise can replay them in
 * the real window. A pupil's request goes from typed text through readSheetNumber to a SheetId,
 * then to a redraw of the sheet up to the wanted exercise.
 */
#include "sheet.h"

#include "newexercise.h"

#include <QList>

#include <algorithm>
#include <array>

namespace velorim {

namespace {

// A window that only keeps the three texts of the exercise; every other operation is without
// effect.
class LabelWindow : public Window
{
public:
    QString text(Control) const override { return {}; }
    void clear(Control) override {}
    void setLabel(Control label, const QString &text) override
    {
        // A later text overwrites the earlier one, so after several presses the texts of the last
        // one are left for DrawSheet to read.
        if (label == Control::Consigne)
            Consigne = text;
        else if (label == Control::donnees)
            donnees = text;
        else if (label == Control::question)
            question = text;
    }
    void setShown(Control, bool) override {}
    bool isShown(Control) const override { return false; }
    void focus(Control) override {}
    void message(const QString &) override {}
    void close() override {}

    QString Consigne, donnees, question;
};

// A source that passes on the draws of another and keeps them.
class RecordingRandom : public RandomSource
{
public:
    // Only a reference is kept: the source must outlive the recorder.
    explicit RecordingRandom(RandomSource &source) : source(source) {}
    int Random(int n) override
    {
        const int value = source.Random(n);
        draws.push_back(value);
        return value;
    }

    RandomSource &source;
    // DrawSheet empties this before a press, so that it holds the draws of one press and not those
    // of the refused ones before it.
    std::vector<int> draws;
};

// A source that gives back recorded draws, in order.
class ReplayedRandom : public RandomSource
{
public:
    explicit ReplayedRandom(const std::vector<int> &draws) : draws(draws) {}
    int Random(int n) override
    {
        Q_ASSERT(next < draws.size() && draws[next] < n);
        // Where Q_ASSERT is compiled out, a list that runs short gives 0 and the remainder keeps a
        // recorded draw below n, so the caller still gets a value in its range.
        if (next >= draws.size())
            return 0;
        return draws[next++] % n;
    }

private:
    // Refers to the caller's list, which must stay alive and unchanged during the replay.
    const std::vector<int> &draws;
    std::size_t next = 0;
};

// The digits after the dash: RealisticMark for a sheet drawn realistically, three for the count
// and the kinds, then the check digit.
constexpr int KindCodes = 21; // 7 sets of ratios times 3 sets of what is sought
// The last four digits after the dash: three for the code and one for the check digit.
constexpr quint64 SuffixRange = 10000;
// 40 * 21 - 1 = 839, which fits the three digits of the code; 840 to 999 belong to no sheet.
constexpr int MaxCode = MaxExercises * KindCodes - 1;

// Packs the choice into 0 to 20. The ratios form a mask from 1 to 7 and the sought quantities one
// from 1 to 3; neither may be 0, which is why the choice must be valid. Cosine and tangent with
// only a side sought give masks 5 and 2, so (5 - 1) * 3 + (2 - 1) = 13.
int kindCode(const KindChoice &kinds)
{
    const int ratios = int(kinds.ratios[0]) | int(kinds.ratios[1]) << 1 | int(kinds.ratios[2]) << 2;
    const int sought = int(kinds.angleSought) | int(kinds.sideSought) << 1;
    return (ratios - 1) * 3 + (sought - 1);
}

// Undoes kindCode: 13 gives 13 / 3 + 1 = 5, cosine and tangent, and 13 % 3 + 1 = 2, a side. A code
// from 0 to 20 gives two masks other than 0, hence a valid choice.
KindChoice kindsOfCode(int code)
{
    const int ratios = code / 3 + 1;
    const int sought = code % 3 + 1;
    KindChoice kinds;
    kinds.ratios = {bool(ratios & 1), bool(ratios & 2), bool(ratios & 4)};
    kinds.angleSought = sought & 1;
    kinds.sideSought = sought & 2;
    return kinds;
}

// \return the digit that makes the Luhn sum of \a digits followed by it a multiple of ten.
int checkDigit(QStringView digits)
{
    int sum = 0;
    // The check digit will stand to the right of these digits, so doubling starts with the last of
    // them and then takes every other one.
    bool doubled = true;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int digit = digits[i].unicode() - u'0';
        if (doubled)
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        sum += digit;
        doubled = !doubled;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - sum % 10) % 10;
}

// \return the digits after the dash but the check digit.
QString codeDigits(const SheetId &sheet)
{
    // Ten exercises of all kinds give 9 * 21 + 20 = 209. Smaller codes are padded with zeros,
    // because the reading takes the three digits by their place.
    const QString code = QStringLiteral("%1").arg(
        (sheet.exercises - 1) * KindCodes + kindCode(sheet.kinds), 3, 10, QLatin1Char('0'));
    return sheet.draws == DrawStyle::Realistic ? QChar(RealisticMark) + code : code;
}

// \return whether \a text is \a least to \a most ASCII digits.
bool isDigits(QStringView text, qsizetype least, qsizetype most)
{
    // Compares with u'0' and u'9' because QChar::isDigit also accepts the digits of other scripts,
    // while checkDigit subtracts u'0' from what passes here.
    return text.size() >= least && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The dashes a pupil may type between the two parts of a sheet's number.
constexpr std::array<char16_t, 5> Dashes = {u'-', u'\u2010', u'\u2011', u'\u2013', u'\u2212'};

// The example of a printed number that the messages give.
QString exampleNumber()
{
    // The drawing style is left at its default, realistic, so the example has the five digits
    // after the dash that the message speaks of: 2026-12099.
    return SheetNumberText({2026, DefaultExercises, KindChoice()});
}

// What the reading of a typed sheet's number found: the sheet, or what is wrong with the text.
struct NumberReading
{
    enum class Fault
    {
        None,
        NoDash,      // no dash between the two parts
        Shape,       // a dash, but not digits around it as printed
        WrongDigits, // shaped as printed, but no sheet has that number
    };
    // In what readSheetNumber returns, set exactly when fault is None.
    std::optional<SheetId> sheet;
    Fault fault = Fault::None;
};

// Tests from the coarsest fault to the finest, so that the message can tell a missing dash from a
// wrong shape and from a miscopied digit. The digit tests come before the conversions and the
// check digit, which count on plain digits.
NumberReading readSheetNumber(QStringView text)
{
    using Fault = NumberReading::Fault;
    const QStringView trimmed = text.trimmed();
    // Splits at the first dash; a second one ends up in the suffix, where isDigits refuses it.
    const auto dash = std::find_if(trimmed.begin(), trimmed.end(), [](QChar c) {
        return std::find(Dashes.begin(), Dashes.end(), c.unicode()) != Dashes.end();
    });
    if (dash == trimmed.end())
        return {std::nullopt, Fault::NoDash};
    const qsizetype at = dash - trimmed.begin();
    const QStringView number = trimmed.left(at).trimmed();
    const QStringView suffix = trimmed.mid(at + 1).trimmed();
    // Nine digits at most also keep the number within MaxSheetNumber, so no separate range test is
    // needed.
    if (!isDigits(number, 1, 9) || !isDigits(suffix, 4, 5))
        return {std::nullopt, Fault::Shape};
    const bool realistic = suffix.size() == 5;
    // Counted from the right, the code has the same place with or without the mark: 12099 and 2093
    // both give 209.
    const int code = suffix.right(4).left(3).toInt();
    // A number written with leading zeros is printed without them.
    if (QString::number(number.toULong()).size() != number.size() ||
        (realistic && suffix[0] != RealisticMark) ||
        checkDigit(QString(number.toString() + suffix.chopped(1))) !=
            suffix.back().unicode() - u'0' ||
        code > MaxCode)
        return {std::nullopt, Fault::WrongDigits};
    // Undoes the packing of codeDigits: 209 / 21 + 1 = 10 exercises, and 209 % 21 = 20 for the
    // kinds.
    return {SheetId{static_cast<quint32>(number.toULong()), code / KindCodes + 1,
                    kindsOfCode(code % KindCodes),
                    realistic ? DrawStyle::Realistic : DrawStyle::Plain},
            Fault::None};
}

// \return the sentence that tells the pupil why \a typed is not a sheet's number.
QString notASheetNumberMessage(NumberReading::Fault fault, const QString &typed)
{
    switch (fault) {
    case NumberReading::Fault::NoDash:
        // The two-argument arg fills both places in one pass, so a %2 within the pupil's own text
        // is left as typed.
        return QStringLiteral("« %1 » n'est pas un numéro de fiche : recopiez le numéro imprimé "
                              "en haut de la fiche, avec son tiret, par exemple %2.")
            .arg(typed, exampleNumber());
    case NumberReading::Fault::Shape:
        return QStringLiteral("« %1 » n'est pas un numéro de fiche : recopiez le numéro imprimé "
                              "en haut de la fiche, un nombre, le tiret puis cinq chiffres (quatre "
                              "sur une fiche plus ancienne), par exemple %2.")
            .arg(typed, exampleNumber());
    case NumberReading::Fault::WrongDigits:
    case NumberReading::Fault::None:
        break;
    }
    return QStringLiteral("« %1 » n'est le numéro d'aucune fiche : un chiffre a sans doute été "
                          "mal recopié, comparez-les un à un avec la fiche.")
        .arg(typed);
}

} // namespace

bool SheetId::isValid() const
{
    // The number is unsigned, so 0 is its lowest value and needs no test. Its upper limit keeps it
    // to nine digits and keeps the values of plain sheets below RealisticValues.
    return number <= MaxSheetNumber && exercises >= MinExercises && exercises <= MaxExercises &&
           kinds.isValid();
}

QString SheetNumberText(const SheetId &sheet)
{
    Q_ASSERT(sheet.isValid());
    const QString number = QString::number(sheet.number);
    const QString code = codeDigits(sheet);
    // The check digit covers the number and the code, mark included, but not the dash: 20261209
    // has the sum 21, so the digit is 9 and the text 2026-12099.
    return number + u'-' + code + QChar(u'0' + checkDigit(QString(number + code)));
}

quint64 SheetNumberValue(const SheetId &sheet)
{
    const QString text = SheetNumberText(sheet);
    // The mark is the fifth digit from the right and is left out here; RealisticValues stands for
    // it. The plain 2026-2093 becomes 20262093, the realistic 2026-12099 becomes 10000020262099.
    return (sheet.draws == DrawStyle::Realistic ? RealisticValues : 0) +
           quint64(sheet.number) * SuffixRange + text.right(4).toULongLong();
}

std::optional<SheetId> ReadSheetNumber(QStringView text)
{
    return readSheetNumber(text).sheet;
}

// Rebuilds the printed text and reads it as if it were typed, so that a value with a wrong check
// digit or code is refused by the same tests.
std::optional<SheetId> SheetOfValue(quint64 value)
{
    const bool realistic = value >= RealisticValues;
    if (realistic)
        value -= RealisticValues;
    const quint64 number = value / SuffixRange;
    if (number > MaxSheetNumber)
        return std::nullopt;
    // Padded to four digits, since the division drops the leading zeros of the suffix and the
    // reading requires them.
    const QString suffix = QStringLiteral("%1").arg(value % SuffixRange, 4, 10, QLatin1Char('0'));
    return ReadSheetNumber(QString(QString::number(number) + u'-' +
                                   (realistic ? QChar(RealisticMark) + suffix : suffix)));
}

QString SheetExerciseLine(const SheetId &sheet, int index)
{
    return QStringLiteral("Fiche %1 — exercice %2").arg(SheetNumberText(sheet)).arg(index);
}

QString ExerciseRangeText(int exercises)
{
    return exercises > 1 ? QStringLiteral("exercices 1 à %1").arg(exercises)
                         : QStringLiteral("exercice 1");
}

QString SheetCheckLine(const SheetId &sheet)
{
    return QStringLiteral("Pour vérifier dans Velorim : « %1 », fiche %2, %3.")
        .arg(SheetCommand, SheetNumberText(sheet), ExerciseRangeText(sheet.exercises));
}

bool KindChoice::admits(const ExerciseKind &kind) const
{
    return ratios[static_cast<std::size_t>(kind.ratio)] &&
           (kind.seeksAngle() ? angleSought : sideSought);
}

bool KindChoice::isValid() const
{
    return (ratios[0] || ratios[1] || ratios[2]) && (angleSought || sideSought);
}

// Sets a flag per name, then fills in the groups that were not named: "sin" alone means sine with
// both an angle and a side sought. Names are compared exactly, a repeated one changes nothing, and
// an empty word, as in "cos,", refuses the whole list.
std::optional<KindChoice> ParseKindChoice(QStringView list)
{
    std::array<bool, KindChoiceNames.size()> named{};
    bool any = false;
    for (QStringView word : list.split(u',')) {
        const QStringView name = word.trimmed();
        std::size_t i = 0;
        while (i < KindChoiceNames.size() && KindChoiceNames[i] != name)
            ++i;
        if (i == KindChoiceNames.size())
            return std::nullopt;
        named[i] = true;
        any = true;
    }
    if (!any)
        return std::nullopt;
    KindChoice choice;
    // Relies on the order of KindChoiceNames: the first three are the ratios in the order of
    // KindChoice::ratios, the last two the angle and the side.
    const bool ratioNamed = named[0] || named[1] || named[2];
    for (std::size_t r = 0; r < 3; ++r)
        choice.ratios[r] = !ratioNamed || named[r];
    const bool soughtNamed = named[3] || named[4];
    choice.angleSought = !soughtNamed || named[3];
    choice.sideSought = !soughtNamed || named[4];
    return choice;
}

void DrawChosenExercise(ExerciseState &state, RandomSource &random, Window &window,
                        const KindChoice &kinds, DrawStyle draws)
{
    // With no ratio or no sought quantity chosen, admits refuses all kinds and the loop would not
    // end.
    Q_ASSERT(kinds.isValid());
    do {
        Button1Click(state, random, window, std::nullopt, draws);
    } while (!kinds.admits(KindOf(state)));
}

// One source, seeded once, serves the whole sheet, so an exercise depends on the draws of those
// before it and cannot be drawn alone. Changing how many draws a press takes, or their order,
// changes the exercises of sheets already printed.
std::vector<SheetExercise> DrawSheet(quint32 number, int count, const KindChoice &kinds,
                                     DrawStyle draws)
{
    Q_ASSERT(kinds.isValid());
    SeededRandom seeded(number);
    RecordingRandom random(seeded);
    ExerciseState state;
    LabelWindow window;
    std::vector<SheetExercise> sheet;
    // A negative count would become a huge size when converted; it gives an empty sheet instead.
    sheet.reserve(static_cast<std::size_t>(qMax(count, 0)));
    for (int i = 0; i < count; ++i) {
        // As DrawChosenExercise, keeping the draws of the last press only.
        do {
            random.draws.clear();
            Button1Click(state, random, window, std::nullopt, draws);
        } while (!kinds.admits(KindOf(state)));
        const ExerciseKind &kind = KindOf(state);
        // Where the trainer puts its angle marks: over the name that begins the data when the
        // angle is given, over the name that ends the question when it is sought.
        const qsizetype dataAngle = kind.firstShown == Quantity::Angle ? 0 : -1;
        // The question ends with the angle's name, so the name begins its own length before the
        // end: at 27 in a text of 30 characters.
        const qsizetype questionAngle =
            kind.seeksAngle() ? window.question.size() - state.AngleName.size() : -1;
        // The state and the draws are copied here, before the next press overwrites them.
        sheet.push_back({state,
                         {window.Consigne, -1},
                         {window.donnees, dataAngle},
                         {window.question, questionAngle},
                         state.LengthMode ? LengthRoundingReminder : AngleRoundingReminder,
                         random.draws,
                         draws});
    }
    return sheet;
}

std::vector<SheetExercise> DrawSheet(const SheetId &sheet)
{
    return DrawSheet(sheet.number, sheet.exercises, sheet.kinds, sheet.draws);
}

// Returns at the first fault with its message. The sheet is filled in as soon as its number is
// read, even if the exercise's number is then refused; index and exercise are set on success only.
SheetLookup FindSheetExercise(QStringView sheetText, QStringView exerciseText)
{
    SheetLookup lookup;
    if (sheetText.trimmed().isEmpty()) {
        lookup.message = QStringLiteral("Écrivez le numéro de la fiche, tel qu'il est imprimé en "
                                        "haut de la fiche, par exemple %1.")
                             .arg(exampleNumber());
        return lookup;
    }
    const NumberReading reading = readSheetNumber(sheetText);
    const std::optional<SheetId> &sheet = reading.sheet;
    if (!sheet) {
        lookup.message = notASheetNumberMessage(reading.fault, sheetText.trimmed().toString());
        return lookup;
    }
    lookup.sheet = *sheet;
    const QStringView exercise = exerciseText.trimmed();
    const int count = sheet->exercises;
    // Nine digits at most keep the conversion to int from overflowing.
    if (!isDigits(exercise, 1, 9) || exercise.toInt() < 1) {
        lookup.message =
            count > 1 ? QStringLiteral("Écrivez le numéro de l'exercice, de 1 à %1.").arg(count)
                      : QStringLiteral("Écrivez le numéro de l'exercice : 1.");
        return lookup;
    }
    const int index = exercise.toInt();
    if (index > count) {
        const QString number = SheetNumberText(*sheet);
        lookup.message =
            count > 1 ? QStringLiteral("La fiche %1 n'a que %2 exercices : choisissez un numéro de "
                                       "1 à %2.")
                            .arg(number)
                            .arg(count)
                      : QStringLiteral("La fiche %1 n'a qu'un exercice : choisissez le numéro 1.")
                            .arg(number);
        return lookup;
    }
    lookup.index = index;
    // Draws the sheet only as far as the wanted exercise, which is then the last one. The index is
    // at least 1 here, so there is a last one.
    lookup.exercise = std::move(DrawSheet(sheet->number, index, sheet->kinds, sheet->draws).back());
    return lookup;
}

// The recorded draws are those of one accepted press, so a single press with the same style uses
// them in order, with no test of the kinds.
void ShowSheetExercise(ExerciseState &state, Window &window, const SheetExercise &exercise)
{
    ReplayedRandom random(exercise.draws);
    Button1Click(state, random, window, std::nullopt, exercise.style);
}

bool HasNextSheetExercise(quint64 sheetValue, int index)
{
    const std::optional<SheetId> sheet = SheetOfValue(sheetValue);
    // A value that belongs to no sheet gives false, like an index outside the sheet.
    return sheet && index >= 1 && index < sheet->exercises;
}

SheetLookup NextSheetExercise(quint64 sheetValue, int index)
{
    // Also makes sure that SheetOfValue has a sheet to give below. The lookup returned here holds
    // neither an exercise nor a message.
    if (!HasNextSheetExercise(sheetValue, index))
        return {};
    return FindSheetExercise(SheetNumberText(*SheetOfValue(sheetValue)),
                             QString::number(index + 1));
}

} // namespace velorim
