#include "fakewindow.h"
#include "figure.h"
#include "figurefaults.h"
#include "figurepainter.h"
#include "generator.h"
#include "kinds.h"
#include "newexercise.h"
#include "drawnexercise.h"
#include "scriptedrandom.h"
#include "sheet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLineF>
#include <QPdfWriter>
#include <QTest>

#include <cmath>
#include <numbers>
#include <set>

using namespace velorim;
using namespace Qt::StringLiterals;
using C = Control;
using Q = Quantity;

namespace {

// The exercise on screen after "Nouvelle consigne" with \a drawn, and its window.
struct Desk
{
    ExerciseState state;
    FakeWindow window;

    explicit Desk(const Drawn &drawn)
    {
        ScriptedRandom random;
        drawn.scriptInto(random);
        Button1Click(state, random, window);
        Q_ASSERT(random.exhausted());
    }
};

double AngleAt(const FigureModel &f, Corner at, Corner a, Corner b)
{
    const QLineF one(f.point(at), f.point(a)), two(f.point(at), f.point(b));
    const double degrees = one.angleTo(two);
    return degrees > 180 ? 360 - degrees : degrees;
}

double SideLength(const FigureModel &f, Quantity side)
{
    const auto ends = FigureModel::Ends(side);
    return QLineF(f.point(ends[0]), f.point(ends[1])).length();
}

QList<FigureLabel> LabelsOf(const FigureModel &f, LabelRole role)
{
    QList<FigureLabel> found;
    for (const FigureLabel &label : f.labels) {
        if (label.role == role)
            found << label;
    }
    return found;
}

// The true angle of the exercise in degrees, from its data.
double TrueAngle(const ExerciseState &s)
{
    const ExerciseKind &kind = KindOf(s);
    if (!kind.seeksAngle())
        return s.AngleDeg;
    const double ratio = ValueOf(s, kind.numerator) / ValueOf(s, kind.denominator);
    const double radians = kind.ratio == Ratio::Cos   ? std::acos(ratio)
                           : kind.ratio == Ratio::Sin ? std::asin(ratio)
                                                      : std::atan(ratio);
    return radians * 180 / std::numbers::pi;
}

} // namespace


class TstFigure : public QObject
{
    Q_OBJECT

private slots:
    void figure_data();
    void figure();
    void sameExerciseSameFigure();
    void orientationsVary();
    void description();
    void noExerciseNoFigure();
    void sheetFigures_data();
    void sheetFigures();
};

void TstFigure::figure_data()
{
    QTest::addColumn<Drawn>("drawn");
    for (int type = 1; type <= 9; ++type) {
        for (int vertex = 0; vertex < 3; ++vertex) {
            const auto &v = OrdinaryValues[type - 1];
            QTest::addRow("type%d-right-at-%c", type, 'A' + vertex)
                << Drawn{vertex, type, v[0], v[1]};
        }
    }
    // Thin shapes drawn not to scale, and shapes just inside the rule.
    QTest::addRow("cos-30cm-with-0,1cm") << Drawn{0, 1, 1, 300};
    QTest::addRow("sin-0,1cm-over-30cm") << Drawn{1, 4, 1, 300};
    QTest::addRow("sin-29,9cm-over-30cm") << Drawn{2, 4, 299, 300};
    QTest::addRow("tan-30cm-over-0,1cm") << Drawn{0, 7, 1, 300};
    QTest::addRow("tan-0,1cm-over-30cm") << Drawn{1, 7, 300, 1};
    QTest::addRow("angle-1") << Drawn{2, 2, 1, 300};
    QTest::addRow("angle-89") << Drawn{0, 6, 1, 89};
    QTest::addRow("angle-15") << Drawn{1, 8, 200, 15};
    QTest::addRow("angle-75") << Drawn{2, 5, 75, 10};
    QTest::addRow("angle-14") << Drawn{0, 9, 300, 14};
}

void TstFigure::figure()
{
    QFETCH(Drawn, drawn);
    Desk desk(drawn);
    ExerciseState &state = desk.state;
    const ExerciseKind &kind = KindOf(state);
    const FigureModel f = BuildFigure(state);

    // The letters at their corners.
    QCOMPARE(f.letters[0], state.RightVertex);
    QCOMPARE(f.letters[1], state.AngleName[1]);
    QVERIFY(state.TriangleName.contains(f.letters[2]));
    QVERIFY(f.letters[2] != f.letters[0] && f.letters[2] != f.letters[1]);

    // In the unit box, touching two opposite sides of it.
    double left = 1, right = 0, top = 1, bottom = 0;
    for (const QPointF &p : f.points) {
        QVERIFY(p.x() >= -1e-9 && p.x() <= 1 + 1e-9 && p.y() >= -1e-9 && p.y() <= 1 + 1e-9);
        left = std::min(left, p.x()), right = std::max(right, p.x());
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    }
    QCOMPARE(std::max(right - left, bottom - top), 1.0);

    // The right angle is right; the exercise's angle is the data's or the rule's.
    QVERIFY(std::abs(AngleAt(f, Corner::Right, Corner::Angle, Corner::Third) - 90) < 1e-9);
    const double drawnAngle = AngleAt(f, Corner::Angle, Corner::Right, Corner::Third);
    QVERIFY(std::abs(drawnAngle - f.drawnAngleDeg) < 1e-9);
    const double trueAngle = TrueAngle(state);
    const bool thin = std::min(trueAngle, 90 - trueAngle) < 15 - 1e-9;
    QCOMPARE(f.notToScale, thin);
    QCOMPARE(LabelsOf(f, LabelRole::Note).size(), thin ? 1 : 0);
    if (thin) {
        QVERIFY(std::abs(std::min(drawnAngle, 90 - drawnAngle) - 15) < 1e-9);
        QCOMPARE(LabelsOf(f, LabelRole::Note).first().text, u"Figure non à l'échelle");
        QVERIFY((drawnAngle < 45) == (trueAngle < 45));
    } else {
        QVERIFY2(std::abs(drawnAngle - trueAngle) < 1e-6, qPrintable(QString::number(drawnAngle)));
        if (kind.seeksAngle()) {
            const double drawnRatio =
                SideLength(f, kind.numerator) / SideLength(f, kind.denominator);
            QVERIFY(std::abs(drawnRatio - ValueOf(state, kind.numerator) /
                                              ValueOf(state, kind.denominator)) < 1e-6);
        }
    }

    // The given values as the data label writes them; the sought one is "?".
    QStringList data;
    int values = 0;
    for (const FigureLabel &label : f.labels) {
        if (label.role != LabelRole::SideValue && label.role != LabelRole::AngleValue)
            continue;
        ++values;
        QCOMPARE(label.sought, label.side == kind.sought);
        QCOMPARE(label.role == LabelRole::AngleValue, label.side == Q::Angle);
        if (label.sought)
            QCOMPARE(label.text, u"?");
        else
            data << NameOf(state, label.side) + u" = "_s + label.text;
    }
    QCOMPARE(values, 3);
    QCOMPARE(data.join(u" et "_s), desk.window.text(C::donnees));
    QCOMPARE(f.sought, kind.sought);

    // The side words only once line 2 is validated, or while a hint names the sides; nothing
    // else changes then.
    QVERIFY(LabelsOf(f, LabelRole::SideWord).isEmpty());
    state.LinePending[1] = false;
    QCOMPARE(BuildFigure(state), f);
    const FigureModel hinted = BuildFigure(state, true);
    state.LinePending[2] = false;
    const FigureModel named = BuildFigure(state);
    QCOMPARE(hinted, named);
    QCOMPARE(named.points, f.points);
    const QList<FigureLabel> words = LabelsOf(named, LabelRole::SideWord);
    QCOMPARE(words.size(), 3);
    for (const FigureLabel &word : words) {
        const QString expected = word.side == Q::Hyp   ? u"hypoténuse"_s
                                 : word.side == Q::Adj ? u"côté adjacent"_s
                                                       : u"côté opposé"_s;
        QCOMPARE(word.text, expected);
        QVERIFY(named.description.contains(NameOf(state, word.side) + u" : "_s + expected));
    }

    // The figure goes where the other panel stood.
    const std::optional<Control> place = FreePanelPlace(state);
    QVERIFY(place == C::AlgoA || place == C::AlgoL);
    QVERIFY(!desk.window.isShown(*place));
    QVERIFY(desk.window.isShown(*place == C::AlgoA ? C::AlgoL : C::AlgoA));
}

void TstFigure::sameExerciseSameFigure()
{
    const Drawn drawn{1, 5, 35, 96};
    const FigureModel once = BuildFigure(Desk(drawn).state);
    QCOMPARE(BuildFigure(Desk(drawn).state), once);
    // The same triangle after another exercise in between: the state's left-over values do
    // not turn it.
    Desk other({1, 7, 300, 1});
    ScriptedRandom again{0, 1, 2, 1, 4, 34, 95};
    Button1Click(other.state, again, other.window);
    QCOMPARE(BuildFigure(other.state), once);
}

void TstFigure::orientationsVary()
{
    // Over many exercises the hypotenuse lies horizontal in some and slanted in others, and
    // both mirror images occur.
    int hypotenuseLevel = 0, legLevel = 0, noneLevel = 0, rightAbove = 0, rightBelow = 0;
    std::set<std::array<int, 6>> shapes;
    for (int type = 1; type <= 9; ++type) {
        for (int vertex = 0; vertex < 3; ++vertex) {
            const auto &v = OrdinaryValues[type - 1];
            const FigureModel f = BuildFigure(Desk({vertex, type, v[0], v[1]}).state);
            auto level = [&f](Quantity side) {
                const auto ends = FigureModel::Ends(side);
                return std::abs(f.point(ends[0]).y() - f.point(ends[1]).y()) < 1e-9;
            };
            if (level(Q::Hyp)) {
                ++hypotenuseLevel;
                (f.point(Corner::Right).y() < f.point(Corner::Angle).y() ? rightAbove
                                                                         : rightBelow)++;
            } else if (level(Q::Adj) || level(Q::Opp)) {
                ++legLevel;
            } else {
                ++noneLevel;
            }
            std::array<int, 6> shape{};
            for (std::size_t i = 0; i < 3; ++i) {
                shape[2 * i] = qRound(f.points[i].x() * 100);
                shape[2 * i + 1] = qRound(f.points[i].y() * 100);
            }
            shapes.insert(shape);
        }
    }
    QVERIFY(hypotenuseLevel > 0 && legLevel > 0 && noneLevel > 0);
    QVERIFY(rightAbove > 0 && rightBelow > 0);
    QVERIFY(shapes.size() > 20);
}

void TstFigure::description()
{
    Desk desk({0, 3, 125, 35});
    QCOMPARE(BuildFigure(desk.state).description,
             u"Triangle ABC rectangle en A. Angle ABC = 35°. BA = 12,5 cm. BC = ?");
    Desk angle({2, 1, 1, 300});
    QCOMPARE(BuildFigure(angle.state).description,
             u"Triangle ABC rectangle en C. BC = 0,1 cm. BA = 30 cm. Angle ABC = ? "
             u"Figure non à l'échelle");
    angle.state.LinePending[2] = false;
    QCOMPARE(FigureDescription(BuildFigure(angle.state)),
             u"Triangle ABC rectangle en C. BC = 0,1 cm. BA = 30 cm. Angle ABC = ? "
             u"BA : hypoténuse. BC : côté adjacent. CA : côté opposé. Figure non à l'échelle");
}

void TstFigure::noExerciseNoFigure()
{
    const ExerciseState start;
    QVERIFY(BuildFigure(start).isEmpty());
    QVERIFY(BuildFigure(start).description.isEmpty());
    QVERIFY(!FreePanelPlace(start));
}

void TstFigure::sheetFigures_data()
{
    QTest::addColumn<int>("height");
    for (int height : {34, 42, 50, 60})
        QTest::addRow("72x%dmm", height) << height;
}

// On a sheet, in a figure box 72 mm wide and from 34 to 60 mm high, at 10 pt on a PDF page of
// 600 dpi, each angle's label stands inside its angle, never beyond the opposite side, in text
// of 9 pt at least, and the triangle spans 60 % of its box at least. The sheets drawn hold
// figures whose label once stood beyond the opposite side, beside the right angle.
void TstFigure::sheetFigures()
{
    QFETCH(int, height);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(600);
    const double mm = writer.logicalDpiY() / 25.4;
    const QRectF box(0, 0, 72 * mm, height * mm);
    QFont font;
    font.setFamilies({u"Comic Neue"_s, u"Comic Sans MS"_s, u"DejaVu Sans"_s});
    font.setPointSizeF(10);
    const double line = QFontMetricsF(font, &writer).height();

    int narrow = 0;
    for (quint32 number : {16, 55, 1247, 1555, 2182, 2751}) {
        int index = 0;
        for (const SheetExercise &exercise : DrawSheet(number, 40, KindChoice{})) {
            ++index;
            const FigureModel figure = BuildFigure(exercise.state);
            const FigureLayout laid = LayOutFigure(figure, box, font, &writer);
            const FigureFaults faults = FaultsOf(figure, laid, box, line);
            const QString where = u"sheet %1, exercise %2: %3 (%4)"_s.arg(number).arg(index).arg(
                figure.description, faults.text());
            QVERIFY2(!faults.angleLabelOutside, qPrintable(where));
            QVERIFY2(faults.span >= 0.60, qPrintable(where));
            QVERIFY2(10 * laid.textScale * laid.angleTextScale >= 9 - 1e-9, qPrintable(where));
            // An angle of 75 degrees at least, drawn, whose label is its value: the narrowest
            // room of all for a label of three characters.
            narrow += figure.drawnAngleDeg > 74.9 && figure.sought != Quantity::Angle;
        }
    }
    QVERIFY(narrow > 0);
}

QTEST_MAIN(TstFigure)
#include "tst_figure.moc"
