#include "appearance.h"
#include "drawnexercise.h"
#include "fakewindow.h"
#include "figure.h"
#include "figurepainter.h"
#include "figureplace.h"
#include "figureview.h"
#include "newexercise.h"
#include "rightentries.h"
#include "scriptedrandom.h"
#include "tfm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace velorim;
using namespace Qt::StringLiterals;
using C = Control;

namespace {

ExerciseState StateOf(const Drawn &drawn)
{
    ExerciseState state;
    FakeWindow window;
    ScriptedRandom random;
    drawn.scriptInto(random);
    Button1Click(state, random, window);
    return state;
}

// \return whether the segment ab meets the box.
bool Meets(const QRectF &box, QPointF a, QPointF b)
{
    if (box.contains(a) || box.contains(b))
        return true;
    const QLineF side(a, b);
    const std::array<QLineF, 4> edges = {
        QLineF(box.topLeft(), box.topRight()), QLineF(box.topRight(), box.bottomRight()),
        QLineF(box.bottomRight(), box.bottomLeft()), QLineF(box.bottomLeft(), box.topLeft())};
    for (const QLineF &edge : edges) {
        if (side.intersects(edge) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

// \return the name of a visible control of the place's parent that the place covers, or an
// empty text when it covers none.
QString CoveredControl(const QWidget *place)
{
    const QWidget *area = place->parentWidget();
    for (const QWidget *control : area->findChildren<QWidget *>()) {
        if (control == place || place->isAncestorOf(control) || !control->isVisible())
            continue;
        if (QRect(control->mapTo(area, QPoint()), control->size()).intersects(place->geometry()))
            return control->objectName();
    }
    return {};
}

QString nameOf(Control c)
{
    return QString::fromLatin1(controlName(c).data());
}

// The real window beside its state and random source, messages recorded.
struct Program
{
    ExerciseState state;
    ScriptedRandom random;
    QStringList messages;
    Tfm fm{state, random};

    Program()
    {
        fm.setMessageShower([this](const QString &text) { messages << text; });
    }
    template <typename T = QWidget> T *get(Control c) const { return fm.findChild<T *>(nameOf(c)); }
    QWidget *place() const { return fm.findChild<QWidget *>(u"figurePlace"_s); }
    // Shows the window maximized or at its restored size, and waits until it can be seen.
    bool showAs(bool maximized)
    {
        if (maximized)
            fm.showMaximized();
        else
            fm.showNormal();
        return QTest::qWaitForWindowExposed(&fm);
    }
    FigureView *view() const { return fm.findChild<FigureView *>(); }
    void newExercise(const Drawn &drawn)
    {
        drawn.scriptInto(random);
        QTest::mouseClick(get<QPushButton>(C::Button1), Qt::LeftButton);
    }
    void fill(const rightentries::Entries &entries, std::initializer_list<Control> fields)
    {
        for (Control field : fields) {
            const QString text = rightentries::entryOf(entries, field);
            if (auto *list = get<QComboBox>(field))
                list->setEditText(text);
            else
                get<QLineEdit>(field)->setText(text);
        }
    }
};

bool HasWords(const FigureModel &figure)
{
    for (const FigureLabel &label : figure.labels) {
        if (label.role == LabelRole::SideWord)
            return true;
    }
    return false;
}

} // namespace

class TstFigureView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void hiddenAtStart();
    void placeAndRedraw_data();
    void placeAndRedraw();
    void sideWordsAfterLine2();
    void hintAndScore();
    void pictures_data();
    void pictures();
};

void TstFigureView::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    InstallAppearance();
}

void TstFigureView::layout_data()
{
    QTest::addColumn<Drawn>("drawn");
    QTest::addColumn<bool>("words");
    QTest::addColumn<QSizeF>("area");
    const QList<std::pair<const char *, Drawn>> exercises = {
        {"cos-angle", {0, 1, 40, 125}},          {"cos-adjacent", {1, 2, 35, 125}},
        {"sin-hypotenuse", {2, 6, 73, 52}},      {"tan-opposite", {0, 8, 73, 28}},
        {"tan-adjacent", {1, 9, 52, 61}},        {"30cm-with-0,1cm-cos", {2, 1, 1, 300}},
        {"30cm-with-0,1cm-tan", {0, 7, 1, 300}}, {"0,1cm-with-30cm-tan", {1, 7, 300, 1}},
        {"29,9cm-under-30cm", {2, 4, 299, 300}}, {"angle-1", {0, 2, 1, 300}},
        {"angle-1-short", {1, 3, 1, 1}},         {"angle-89", {2, 5, 89, 1}},
        {"angle-89-long", {0, 9, 300, 89}},
    };
    // The window's place, and a worksheet's.
    const QList<QSizeF> areas = {QSizeF(329, 345), QSizeF(500, 300)};
    for (const auto &[name, drawn] : exercises) {
        for (bool words : {false, true}) {
            for (const QSizeF &area : areas) {
                QTest::addRow("%s-%s-%dx%d", name, words ? "words" : "plain", int(area.width()),
                              int(area.height()))
                    << drawn << words << area;
            }
        }
    }
}

void TstFigureView::layout()
{
    QFETCH(Drawn, drawn);
    QFETCH(bool, words);
    QFETCH(QSizeF, area);
    ExerciseState state = StateOf(drawn);
    state.LinePending[1] = state.LinePending[2] = !words;
    const FigureModel figure = BuildFigure(state);
    FigureView view;
    view.resize(area.toSize());
    const QRectF inside = view.figureArea();
    const FigureLayout laid = LayOutFigure(figure, inside, view.font());

    QCOMPARE(laid.labelBoxes.size(), figure.labels.size());
    for (const QPointF &p : laid.points)
        QVERIFY(inside.contains(p));
    // Large: the triangle spans most of the area one way.
    double left = inside.right(), right = inside.left(), top = inside.bottom(),
           bottom = inside.top();
    for (const QPointF &p : laid.points) {
        left = std::min(left, p.x()), right = std::max(right, p.x());
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    }
    const double span = std::max((right - left) / inside.width(), (bottom - top) / inside.height());
    QVERIFY2(span > 0.45, qPrintable(QString::number(span)));

    for (qsizetype i = 0; i < laid.labelBoxes.size(); ++i) {
        const QRectF &box = laid.labelBoxes[i];
        const QString text = figure.labels[i].text;
        QVERIFY2(!box.isEmpty(), qPrintable(text));
        QVERIFY2(inside.contains(box), qPrintable(text));
        for (qsizetype j = i + 1; j < laid.labelBoxes.size(); ++j) {
            QVERIFY2(!box.intersects(laid.labelBoxes[j]),
                     qPrintable(text + u" over "_s + figure.labels[j].text));
        }
        for (Quantity side : {Quantity::Hyp, Quantity::Adj, Quantity::Opp}) {
            const auto ends = FigureModel::Ends(side);
            QVERIFY2(!Meets(box, laid.point(ends[0]), laid.point(ends[1])), qPrintable(text));
        }
    }
    // The arc stays inside the angle's adjacent side; the mark inside the legs.
    const double adjacent = QLineF(laid.point(Corner::Angle), laid.point(Corner::Right)).length();
    QVERIFY(laid.arcRadius > 0 && laid.arcRadius < adjacent);
    QVERIFY(laid.markSize > 0 && laid.markSize < adjacent);
    QVERIFY(std::abs(laid.arcSpanDeg) > 14 && std::abs(laid.arcSpanDeg) < 76);
}

void TstFigureView::hiddenAtStart()
{
    Program program;
    program.fm.show();
    // Nothing of the figure is built before the first exercise.
    QVERIFY(!program.place());
    QVERIFY(!program.view());
}

void TstFigureView::placeAndRedraw_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addRow("restored") << false;
    QTest::addRow("maximized") << true;
}

void TstFigureView::placeAndRedraw()
{
    QFETCH(bool, maximized);
    Program program;
    QVERIFY(program.showAs(maximized));

    FigureModel shown;
    for (const Drawn &drawn : {Drawn{0, 1, 40, 125}, Drawn{1, 6, 73, 52}, Drawn{2, 7, 96, 73}}) {
        program.newExercise(drawn);
        QWidget *place = program.place();
        QVERIFY(place);
        QVERIFY(place->isVisible());
        const Control open = program.state.LengthMode ? C::AlgoL : C::AlgoA;
        const Control free = open == C::AlgoL ? C::AlgoA : C::AlgoL;
        QCOMPARE(place->parentWidget(), program.get(open)->parentWidget());
        QCOMPARE(place->geometry(), program.get(free)->geometry());
        // It covers no control that shows.
        QCOMPARE(CoveredControl(place), QString());
        // The view spans its place's width from the top and shows the new exercise.
        FigureView *view = program.view();
        QCOMPARE(view->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(view->width(), place->width());
        QVERIFY(view->height() > place->height() / 2);
        QCOMPARE(view->figure(), BuildFigure(program.state));
        QVERIFY(view->figure() != shown);
        QCOMPARE(view->accessibleDescription(), view->figure().description);
        shown = view->figure();
    }
}

void TstFigureView::sideWordsAfterLine2()
{
    Program program;
    program.fm.show();
    program.newExercise({0, 2, 35, 125});
    const rightentries::Entries entries = rightentries::entries(program.state);
    program.fill(entries, {C::Edit13});
    QTest::mouseClick(program.get<QPushButton>(C::Button9), Qt::LeftButton);
    QVERIFY(!program.state.LinePending[1]);
    QVERIFY(!HasWords(program.view()->figure()));

    program.fill(entries, {C::ComboBox4, C::Edit14, C::Edit15, C::Edit16});
    QTest::mouseClick(program.get<QPushButton>(C::Button10), Qt::LeftButton);
    QVERIFY(!program.state.LinePending[2]);
    QVERIFY(HasWords(program.view()->figure()));

    program.newExercise({0, 2, 35, 125});
    QVERIFY(!HasWords(program.view()->figure()));
}

void TstFigureView::hintAndScore()
{
    Program program;
    QVERIFY(program.showAs(false));
    const auto answer = [&program](const QString &text) {
        program.get<QLineEdit>(C::Edit24)->setText(text);
        QTest::mouseClick(program.get<QPushButton>(C::Button13), Qt::LeftButton);
        return program.messages.takeLast();
    };
    // Type 2 in ABC, 35 degrees, hypotenuse 12,5: 10,2 cm; 7,2 cm with the sine key.
    const auto workToAnswer = [&program] {
        program.newExercise({0, 2, 35, 125});
        const rightentries::Entries entries = rightentries::entries(program.state);
        const QList<std::pair<QList<C>, C>> lines = {
            {{C::Edit13}, C::Button9},
            {{C::ComboBox4, C::Edit14, C::Edit15, C::Edit16}, C::Button10},
            {{C::ComboBox5, C::Edit17, C::Edit18, C::Edit19}, C::Button11},
            {{C::Edit20, C::Edit21, C::ComboBox7, C::ComboBox6, C::Edit22}, C::Button12}};
        for (const auto &[fields, button] : lines) {
            for (C field : fields)
                program.fill(entries, {field});
            QTest::mouseClick(program.get<QPushButton>(button), Qt::LeftButton);
        }
        program.fill(entries, {C::Edit23});
        program.messages.clear();
    };
    // No score before a line of an exercise is accepted.
    program.newExercise({0, 2, 35, 125});
    FigurePlace *place = program.fm.findChild<FigurePlace *>();
    QVERIFY(place);
    QVERIFY(place->scoreLine()->isHidden());
    workToAnswer();
    QVERIFY(place->hintLine()->isHidden());
    QVERIFY(place->scoreLine()->isVisible());
    QCOMPARE(place->scoreLine()->text(), u"Exercices réussis : 0 sur 1 — du premier coup : 0"_s);

    // The box keeps its text; the hint shows under the figure, over no control.
    QCOMPARE(answer(u"7,2 cm"_s), u"Non"_s);
    QVERIFY(program.messages.isEmpty());
    QVERIFY(place->hintLine()->isVisible());
    QVERIFY(place->hintLine()->text().startsWith(u"Indice : "));
    const QRect hint = place->hintLine()->geometry();
    QVERIFY(!hint.intersects(program.view()->geometry()));
    QVERIFY(hint.top() >= program.view()->geometry().bottom());
    QVERIFY(!hint.intersects(place->scoreLine()->geometry()));
    QVERIFY(place->rect().contains(hint));
    const QString folder = qEnvironmentVariable("VELORIM_FIGURE_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(program.fm.grab().save(folder + u"/hint.png"_s));
    }
    QCOMPARE(CoveredControl(place), QString());

    // Another click of the answer line clears it, whatever its verdict.
    QCOMPARE(answer(u"10,2"_s), u"N'oubliez pas l'unité"_s);
    QVERIFY(place->hintLine()->isHidden());
    QCOMPARE(answer(u"7,2 cm"_s), u"Non"_s);
    QVERIFY(place->hintLine()->isVisible());
    QCOMPARE(answer(u"10,2 cm"_s), u"Bravo !"_s);
    QVERIFY(place->hintLine()->isHidden());
    QCOMPARE(place->scoreLine()->text(), u"Exercices réussis : 1 sur 1 — du premier coup : 0"_s);

    // "Nouvelle consigne" clears it too; an abandoned exercise counts as not solved, the new
    // one not yet.
    workToAnswer();
    QCOMPARE(answer(u"7,2 cm"_s), u"Non"_s);
    QVERIFY(place->hintLine()->isVisible());
    program.newExercise({0, 2, 35, 125});
    QVERIFY(place->hintLine()->isHidden());
    QCOMPARE(place->scoreLine()->text(), u"Exercices réussis : 1 sur 2 — du premier coup : 0"_s);
}

void TstFigureView::pictures_data()
{
    QTest::addColumn<Drawn>("drawn");
    QTest::addColumn<bool>("maximized");
    for (int type = 1; type <= 9; ++type) {
        const Drawn drawn{type % 3, type, OrdinaryValues[type - 1][0], OrdinaryValues[type - 1][1]};
        QTest::addRow("type%d-restored", type) << drawn << false;
        QTest::addRow("type%d-maximized", type) << drawn << true;
    }
}

// The window with the figure of each type. Set VELORIM_FIGURE_PICTURES to a folder to keep
// the pictures and look at them.
void TstFigureView::pictures()
{
    QFETCH(Drawn, drawn);
    QFETCH(bool, maximized);
    Program program;
    QVERIFY(program.showAs(maximized));
    // Without a window manager, maximized is the size of the screen.
    const QRect screen = program.fm.screen()->availableGeometry();
    if (maximized && program.fm.size() != screen.size())
        program.fm.setGeometry(screen);
    program.newExercise(drawn);
    if (maximized) {
        // With lines 1 and 2 validated: the side words show.
        const bool length = program.state.LengthMode;
        program.fill(rightentries::entries(program.state),
                     length ? std::initializer_list<Control>{C::Edit13, C::ComboBox4, C::Edit14,
                                                             C::Edit15, C::Edit16}
                            : std::initializer_list<Control>{C::Edit1, C::ComboBox1, C::Edit2,
                                                             C::Edit3, C::Edit4});
        for (Control button : {length ? C::Button9 : C::Button4, length ? C::Button10 : C::Button5})
            QTest::mouseClick(program.get<QPushButton>(button), Qt::LeftButton);
        QVERIFY(HasWords(program.view()->figure()));
    }

    // The figure's own drawing: dark ink for the sides, the sought colour for the "?".
    const QImage figure = program.view()->grab().toImage();
    int dark = 0, red = 0;
    for (int y = 0; y < figure.height(); ++y) {
        for (int x = 0; x < figure.width(); ++x) {
            const QColor c = figure.pixelColor(x, y);
            dark += c.value() < 80;
            red += c.red() > 150 && c.green() < 90 && c.blue() < 100;
        }
    }
    QVERIFY(dark > 200);
    QVERIFY(red > 20);

    const QString folder = qEnvironmentVariable("VELORIM_FIGURE_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(program.fm.grab().save(folder + u'/' +
                                       QString::fromLatin1(QTest::currentDataTag()) + u".png"_s));
    }
}

QTEST_MAIN(TstFigureView)
#include "tst_figureview.moc"
