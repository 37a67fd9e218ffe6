#include "workedsolution.h"

#include "answer.h"
#include "decimaltext.h"
#include "kinds.h"

#include <QStringList>

namespace velorim {

namespace {

using C = Control;

constexpr QChar DegreeSign = QChar(0x00B0);
constexpr QChar AlmostEqual = QChar(0x2248);
constexpr QChar Times = QChar(0x00D7);

// The controls of the working lines of one panel.
struct PanelFields
{
    Control statement, statementButton;
    Control relation2, angle2, over2, under2, button2;
    Control relation3, angle3, over3, under3, button3;
    Control answerName, answer, answerButton;
};

constexpr PanelFields AnglePanel = {C::Edit1, C::Button4, C::ComboBox1, C::Edit2,  C::Edit3,
                                    C::Edit4, C::Button5, C::ComboBox2, C::Edit5,  C::Edit6,
                                    C::Edit7, C::Button6, C::Edit11,    C::Edit12, C::Button8};
constexpr PanelFields LengthPanel = {C::Edit13, C::Button9,  C::ComboBox4, C::Edit14, C::Edit15,
                                     C::Edit16, C::Button10, C::ComboBox5, C::Edit17, C::Edit18,
                                     C::Edit19, C::Button11, C::Edit23,    C::Edit24, C::Button13};

// \return the measure of a side as the data label shows it, without its unit (12,5).
QString measureOf(const ExerciseState &state, Quantity side)
{
    return LengthText(ValueOf(state, side));
}

// \return the text of a ratio applied to an angle, "cos ABC" or "cos 35°", with the angle's
// place marked when it is a name.
MarkedText ratioOf(Ratio ratio, const QString &angle, bool angleIsName)
{
    const QString lead = RatioName(ratio).toString() + u' ';
    return {lead + angle + QStringLiteral(" = "), angleIsName ? lead.size() : -1};
}

// \return a whole number of tenths with its tenth always written, as a result rounded to the
// tenth is written on paper (80 -> 8,0).
QString tenthText(long long tenths)
{
    return QString::number(tenths / 10) + u',' + QString::number(tenths % 10);
}

} // namespace

QString WorkedLine::plainText() const
{
    if (!hasFraction())
        return lead.text;
    const QString fraction = over + QStringLiteral(" / ") + under;
    return lead.text + (bracketed ? u'(' + fraction + u')' : fraction);
}

QString WorkedLine::fieldsText() const
{
    // The fields of line 4 in the length panel: the sought side, "=", the measure, the
    // operation, the function and the angle.
    if (button != C::Button12 || entries.size() != 5)
        return {};
    QStringList texts;
    for (const WorkedEntry &entry : entries)
        texts << entry.text;
    return texts[0] + QStringLiteral(" = ") + texts.sliced(1).join(u' ');
}

int HandwrittenRows(const std::vector<WorkedLine> &lines)
{
    int rows = 0;
    for (const WorkedLine &line : lines)
        rows += line.hasFraction() ? 2 : 1;
    return rows;
}

std::vector<WorkedLine> SolveExercise(const ExerciseState &state)
{
    const ExerciseKind &kind = KindOf(state);
    const PanelFields &panel = kind.seeksAngle() ? AnglePanel : LengthPanel;
    const QString ratio = RatioName(kind.ratio).toString();
    std::vector<WorkedLine> lines;

    const QString sentence = QStringLiteral("Dans le triangle ") + state.TriangleName +
                             QStringLiteral(" rectangle en ") + state.RightVertex;
    lines.push_back({1, panel.statementButton, {{panel.statement, sentence}}, {sentence}, {}, {}});

    const QString overName = NameOf(state, kind.numerator);
    const QString underName = NameOf(state, kind.denominator);
    lines.push_back({2,
                     panel.button2,
                     {{panel.relation2, ratio},
                      {panel.angle2, state.AngleName},
                      {panel.over2, overName},
                      {panel.under2, underName}},
                     ratioOf(kind.ratio, state.AngleName, true),
                     overName,
                     underName});

    // The values in place of the names: every given quantity is replaced, the sought one stays.
    const QString angle3 =
        kind.seeksAngle() ? state.AngleName : AngleText(state.AngleDeg) + DegreeSign;
    const QString over3 =
        kind.sought == kind.numerator ? overName : measureOf(state, kind.numerator);
    const QString under3 =
        kind.sought == kind.denominator ? underName : measureOf(state, kind.denominator);
    lines.push_back({3,
                     panel.button3,
                     {{panel.relation3, ratio},
                      {panel.angle3, angle3},
                      {panel.over3, over3},
                      {panel.under3, under3}},
                     ratioOf(kind.ratio, angle3, kind.seeksAngle()),
                     over3,
                     under3});

    const QString soughtName = kind.seeksAngle() ? state.AngleName : NameOf(state, kind.sought);
    if (kind.seeksAngle()) {
        // The angle is the inverse function of the quotient, on the calculator: "Arcsin".
        lines.push_back({4,
                         std::nullopt,
                         {},
                         {soughtName + QStringLiteral(" = Arc") + ratio, 0},
                         over3,
                         under3,
                         true});
    } else {
        // A side is ratio x the other side when it is over the bar, the other side : ratio when
        // it is under it; on paper, the product with "×" and the quotient as a fraction.
        const Quantity given = kind.seeksByProduct() ? kind.denominator : kind.numerator;
        const QString measure = measureOf(state, given);
        const QString angle = AngleText(state.AngleDeg) + DegreeSign;
        const bool product = kind.seeksByProduct();
        const QString operation = product ? QStringLiteral("x") : QStringLiteral(":");
        const QString function = ratio + u' ' + angle;
        const QString equals = soughtName + QStringLiteral(" = ");
        lines.push_back({4,
                         C::Button12,
                         {{C::Edit20, soughtName},
                          {C::Edit21, measure},
                          {C::ComboBox7, operation},
                          {C::ComboBox6, ratio},
                          {C::Edit22, angle}},
                         {product ? equals + measure + u' ' + Times + u' ' + function : equals},
                         product ? QString() : measure,
                         product ? QString() : function});
    }

    const QString unit = kind.seeksAngle() ? QString(DegreeSign) : QStringLiteral(" cm");
    const long long tenths = ExpectedTenths(state);
    lines.push_back(
        {5,
         panel.answerButton,
         {{panel.answerName, soughtName}, {panel.answer, DecimalText(tenths / 10.0L) + unit}},
         {soughtName + u' ' + AlmostEqual + u' ' + tenthText(tenths) + unit,
          kind.seeksAngle() ? 0 : -1},
         {},
         {}});
    return lines;
}

} // namespace velorim
