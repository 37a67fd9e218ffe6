#include "sheet.h"

#include "newexercise.h"

#include <QList>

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

} // namespace

bool KindChoice::admits(const ExerciseKind &kind) const
{
    return ratios[static_cast<std::size_t>(kind.ratio)] &&
           (kind.seeksAngle() ? angleSought : sideSought);
}

bool KindChoice::isValid() const
{
    return (ratios[0] || ratios[1] || ratios[2]) && (angleSought || sideSought);
}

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
    const bool ratioNamed = named[0] || named[1] || named[2];
    for (std::size_t r = 0; r < 3; ++r)
        choice.ratios[r] = !ratioNamed || named[r];
    const bool soughtNamed = named[3] || named[4];
    choice.angleSought = !soughtNamed || named[3];
    choice.sideSought = !soughtNamed || named[4];
    return choice;
}

void DrawChosenExercise(ExerciseState &state, RandomSource &random, Window &window,
                        const KindChoice &kinds)
{
    Q_ASSERT(kinds.isValid());
    do {
        Button1Click(state, random, window);
    } while (!kinds.admits(KindOf(state)));
}

std::vector<SheetExercise> DrawSheet(quint32 number, int count, const KindChoice &kinds)
{
    SeededRandom random(number);
    ExerciseState state;
    LabelWindow window;
    std::vector<SheetExercise> sheet;
    sheet.reserve(static_cast<std::size_t>(qMax(count, 0)));
    for (int i = 0; i < count; ++i) {
        DrawChosenExercise(state, random, window, kinds);
        const ExerciseKind &kind = KindOf(state);
        // Where the trainer puts its angle marks: over the name that begins the data when the
        // angle is given, over the name that ends the question when it is sought.
        const qsizetype dataAngle = kind.firstShown == Quantity::Angle ? 0 : -1;
        const qsizetype questionAngle =
            kind.seeksAngle() ? window.question.size() - state.AngleName.size() : -1;
        sheet.push_back({state,
                         {window.Consigne, -1},
                         {window.donnees, dataAngle},
                         {window.question, questionAngle},
                         state.LengthMode ? LengthRoundingReminder : AngleRoundingReminder});
    }
    return sheet;
}

} // namespace velorim
