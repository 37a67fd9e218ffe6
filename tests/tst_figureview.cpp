#include "appearance.h"
#include "drawnexercise.h"
#include "fakewindow.h"
#include "figure.h"
#include "figurefaults.h"
#include "figurelayout.h"
#include "figurepainter.h"
#include "figureplace.h"
#include "figureview.h"
#include "newexercise.h"
#include "rightentries.h"
#include "scriptedrandom.h"
#include "sheet.h"
#include "tfm.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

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

// \return how many pixels of \a picture are dark ink, and how many the sought colour.
std::pair<int, int> InkOf(const QImage &picture)
{
    int dark = 0, red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            dark += c.value() < 80;
            red += c.red() > 150 && c.green() < 90 && c.blue() < 100;
        }
    }
    return {dark, red};
}

// Where a figure is drawn: its area, its font, and the device its texts are measured on (the
// screen when none).
struct Canvas
{
    QRectF area;
    QFont font;
    QPaintDevice *device = nullptr;

    double lineHeight() const
    {
        return (device ? QFontMetricsF(font, device) : QFontMetricsF(font)).height();
    }
};

// The triangle spans at least this share of its box, in the direction it fills most.
constexpr double SmallestSpan = 0.6;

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
    void sweep_data();
    void sweep();
    void leaderPainted();
    void hiddenAtStart();
    void placeAndRedraw_data();
    void placeAndRedraw();
    void sideWordsAfterLine2();
    void hintAndScore();
    void pictures_data();
    void pictures();

private:
    const Canvas &canvasOf(const QString &place) const;

    Canvas trainer; // the place beside the open panel, in the window at its restored size
    Canvas sheet;   // a worksheet's figure box: 72 x 42 mm, 10 pt, on a PDF page at 600 dpi
    Canvas wide;    // any wider area
    QBuffer pdf;
    std::unique_ptr<QPdfWriter> writer;
};

void TstFigureView::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    InstallAppearance();

    // The place once a line is accepted: the score then shows under the figure.
    Program program;
    QVERIFY(program.showAs(false));
    program.newExercise({0, 1, 40, 125});
    program.fill(rightentries::entries(program.state), {C::Edit1});
    QTest::mouseClick(program.get<QPushButton>(C::Button4), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(program.fm.findChild<FigurePlace *>()->scoreLine()->isVisible());
    trainer = {program.view()->figureArea(), program.view()->font()};

    pdf.open(QIODevice::WriteOnly);
    writer = std::make_unique<QPdfWriter>(&pdf);
    writer->setResolution(600);
    const double mm = writer->logicalDpiY() / 25.4;
    QFont sheetFont;
    sheetFont.setFamilies({u"Comic Neue"_s, u"Comic Sans MS"_s, u"DejaVu Sans"_s});
    sheetFont.setPointSizeF(10);
    sheet = {QRectF(0, 0, 72 * mm, 42 * mm), sheetFont, writer.get()};

    FigureView view;
    view.resize(500, 300);
    wide = {view.figureArea(), view.font()};
}

const Canvas &TstFigureView::canvasOf(const QString &place) const
{
    return place == u"trainer" ? trainer : place == u"sheet" ? sheet : wide;
}

void TstFigureView::layout_data()
{
    QTest::addColumn<Drawn>("drawn");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("words");
    QList<std::pair<QByteArray, Drawn>> exercises = {
        {"30cm-with-0,1cm-cos", {2, 1, 1, 300}},
        {"30cm-with-0,1cm-tan", {0, 7, 1, 300}},
        {"0,1cm-with-30cm-tan", {1, 7, 300, 1}},
        {"29,9cm-under-30cm", {2, 4, 299, 300}},
        {"angle-1", {0, 2, 1, 300}},
        {"angle-1-short", {1, 3, 1, 1}},
        {"angle-89", {2, 5, 89, 1}},
        {"angle-89-long", {0, 9, 300, 89}},
        {"angle-75", {1, 5, 75, 300}},
        {"angle-15", {2, 8, 200, 15}},
    };
    // Every kind, with its right angle at each vertex: the triangle turns another way.
    for (int type = 1; type <= 9; ++type) {
        for (int vertex = 0; vertex < 3; ++vertex) {
            const auto &v = OrdinaryValues[type - 1];
            exercises.append(
                {QByteArray("type") + QByteArray::number(type) + "-right-at-" + char('A' + vertex),
                 {vertex, type, v[0], v[1]}});
        }
    }
    for (const auto &[name, drawn] : exercises) {
        for (const QString &place : {u"trainer"_s, u"sheet"_s, u"wide"_s}) {
            for (bool words : {false, true}) {
                // A sheet's figure is that of a new exercise, without the side words.
                if (place == u"sheet" && words)
                    continue;
                QTest::addRow("%s-%s-%s", name.constData(), qPrintable(place),
                              words ? "words" : "plain")
                    << drawn << place << words;
            }
        }
    }
}

// Each label where a reader looks for it, the angle's inside its angle, nothing over another,
// the arc clear of the right-angle mark, the triangle large in its box.
void TstFigureView::layout()
{
    QFETCH(Drawn, drawn);
    QFETCH(QString, place);
    QFETCH(bool, words);
    ExerciseState state = StateOf(drawn);
    state.LinePending[1] = state.LinePending[2] = !words;
    const Canvas &canvas = canvasOf(place);
    const FigureModel figure = BuildFigure(state);
    const FigureLayout laid = LayOutFigure(figure, canvas.area, canvas.font, canvas.device);

    QCOMPARE(laid.labelBoxes.size(), figure.labels.size());
    for (const QPointF &p : laid.points)
        QVERIFY(canvas.area.contains(p));
    const double adjacent = QLineF(laid.point(Corner::Angle), laid.point(Corner::Right)).length();
    QVERIFY(laid.arcRadius > 0 && laid.arcRadius < adjacent);
    QVERIFY(laid.markSize > 0 && laid.markSize < adjacent);
    QVERIFY(std::abs(laid.arcSpanDeg) > 14 && std::abs(laid.arcSpanDeg) < 76);
    const FigureFaults faults = FaultsOf(figure, laid, canvas.area, canvas.lineHeight());
    QVERIFY2(!faults.any(SmallestSpan), qPrintable(faults.text()));
}

void TstFigureView::sweep_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("words");
    QTest::addRow("trainer-plain") << u"trainer"_s << false;
    QTest::addRow("trainer-words") << u"trainer"_s << true;
    QTest::addRow("sheet") << u"sheet"_s << false;
}

// The same over many exercises drawn as "Nouvelle consigne" draws them.
void TstFigureView::sweep()
{
    QFETCH(QString, place);
    QFETCH(bool, words);
    const Canvas &canvas = canvasOf(place);
    static const std::vector<SheetExercise> exercises = DrawSheet(15, 2500, KindChoice{});
    QStringList faulty;
    for (const SheetExercise &exercise : exercises) {
        ExerciseState state = exercise.state;
        state.LinePending[1] = state.LinePending[2] = !words;
        const FigureModel figure = BuildFigure(state);
        const FigureLayout laid = LayOutFigure(figure, canvas.area, canvas.font, canvas.device);
        const FigureFaults faults = FaultsOf(figure, laid, canvas.area, canvas.lineHeight());
        if (faults.any(SmallestSpan))
            faulty << figure.description + u" — "_s + faults.text();
    }
    QVERIFY2(faulty.isEmpty(), qPrintable(QString::number(faulty.size()) + u" faulty, first: "_s +
                                          faulty.mid(0, 3).join(u"\n"_s)));
}

// A label led out of its angle is joined to its arc by a line, and the line is painted.
void TstFigureView::leaderPainted()
{
    // A sheet's figure box, painted on an image as fine as the sheet's page.
    const Canvas &box = canvasOf(u"sheet"_s);
    QImage image(box.area.size().toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(box.device->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(box.device->logicalDpiY() / 0.0254));
    for (const SheetExercise &exercise : DrawSheet(15, 2500, KindChoice{})) {
        const FigureModel figure = BuildFigure(exercise.state);
        const FigureLayout laid = LayOutFigure(figure, box.area, box.font, &image);
        // A line whose middle no side passes near.
        const QPointF middle = laid.leader.center();
        const auto nearMiddle = [&](std::size_t i) {
            return figurefaults::PointSegment(middle, laid.points[i], laid.points[(i + 1) % 3]) <
                   laid.lineWidth * 3;
        };
        if (laid.leader.isNull() || nearMiddle(0) || nearMiddle(1) || nearMiddle(2))
            continue;
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(box.font);
        PaintFigure(painter, figure, box.area);
        painter.end();
        QVERIFY2(image.pixelColor(middle.toPoint()).value() < 128, qPrintable(figure.description));
        return;
    }
    QFAIL("no angle led its label out");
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
        QCoreApplication::processEvents();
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

    // The window as it shows once its pending layouts are done: the open panel and, in the
    // other's place, the figure's own drawing, dark ink for the sides and the sought colour
    // for the "?".
    QCoreApplication::processEvents();
    const QImage window = program.fm.grab().toImage();
    const QString folder = qEnvironmentVariable("VELORIM_FIGURE_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(
            window.save(folder + u'/' + QString::fromLatin1(QTest::currentDataTag()) + u".png"_s));
    }
    const QWidget *open = program.get(program.state.LengthMode ? C::AlgoL : C::AlgoA);
    QVERIFY(open->isVisible());
    const QRect panel(open->mapTo(&program.fm, QPoint()), open->size());
    QVERIFY(window.rect().contains(panel));
    QVERIFY(InkOf(window.copy(panel)).first > 200);
    const auto [dark, red] = InkOf(
        window.copy(QRect(program.view()->mapTo(&program.fm, QPoint()), program.view()->size())));
    QVERIFY(dark > 200);
    QVERIFY(red > 20);
}

QTEST_MAIN(TstFigureView)
#include "tst_figureview.moc"
