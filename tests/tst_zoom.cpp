/*
 * Checks the zoom of the trainer's window, from the arithmetic up to what is painted. The first
 * tests call the step, fitting, setting and rectangle functions directly and compare numbers. The
 * later ones build a fresh Trainer, show its window, set a size through zoomControl() or a kept
 * setting, and then start an exercise or open the menu of sizes. Widgets are measured after the
 * window is exposed, with waits where scroll bars or menus settle in the event loop. Painted text
 * is checked by rendering a widget into a TextRecorder and reading the texts and fonts back.
 */
#include "appearance.h"
#include "exercisestate.h"
#include "figureplace.h"
#include "linebuttons.h"
#include "scriptedrandom.h"
#include "sheet.h"
#include "tfm.h"
#include "zoom.h"
#include "zoomcontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPaintEngine>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

// A device that keeps the texts painted on it and draws nothing else.
class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : size(size) {}
    // Being const, this can hand out a pointer for the painter to write through only because
    // engine is mutable.
    QPaintEngine *paintEngine() const override { return &engine; }
    QStringList texts() const { return engine.texts; }
    // \return the fonts the texts were painted in, in the same order.
    QList<QFont> fonts() const { return engine.fonts; }

protected:
    // QPainter and the fonts ask the device for its measures here. The answers describe a 96 dpi
    // screen with a pixel ratio of 1, so a point size turns into the same number of pixels
    // whatever screen the test runs on.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            // 254 / 960 is 25.4 mm per inch over 96 pixels per inch, kept in whole numbers.
            // Multiplying first matters: 96 pixels give 24384 / 960 = 25 mm, while 254 / 960 alone
            // would be 0.
            return size.width() * 254 / 960;
        case PdmHeightMM:
            return size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio multiplied by its fixed scale factor, so the factor itself
            // stands for a ratio of 1.
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        }
        return 0;
    }

private:
    // Claims all the features so that QPainter passes its work on instead of emulating it, and
    // drops everything but text items.
    struct Engine : QPaintEngine
    {
        Engine() : QPaintEngine(AllFeatures) {}
        // A painter becomes active only if begin() returns true. Nothing is cleared here, so a
        // second rendering on the same device would add to the texts of the first; the tests use a
        // new recorder for each one.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        using QPaintEngine::drawPolygon;
        // Overriding one overload hides the others of the base class, which is why the using line
        // above is needed.
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override
        {
            // Text and font are appended together, so an index found in texts also holds for
            // fonts. A text arrives as the painter was given it: one shortened to fit its place is
            // recorded in its shortened form.
            texts << item.text();
            fonts << item.font();
        }
        Type type() const override { return User; }
        QStringList texts;
        QList<QFont> fonts;
    };
    QSize size;
    mutable Engine engine;
};

// The trainer's window over its state, its exercises drawn from a script.
struct Trainer
{
    velorim::ExerciseState state;
    ScriptedRandom random;
    QStringList messages;
    velorim::Tfm fm{state, random};

    Trainer()
    {
        // The lambda holds this, so a Trainer has to stay where it was built.
        fm.setMessageShower([this](const QString &text) { messages << text; });
    }
};

// The draws of "Nouvelle consigne" for an angle exercise and for a length exercise.
constexpr std::initializer_list<int> AngleDraws = {1, 3, 0, 1, 0, 49, 99};
constexpr std::initializer_list<int> LengthDraws = {0, 1, 2, 0, 1, 34, 124};

// Names a widget in failure messages by object name, class and geometry. The position is relative
// to its parent, not to the window.
QString Describe(const QWidget *w)
{
    const QRect r = w->geometry();
    return u"%1 (%2) at %3,%4 %5 x %6"_s.arg(w->objectName(), w->metaObject()->className())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

} // namespace

// Qt Test runs the private slots in the order declared. Where a slot has a partner ending in
// _data, that one runs first and the slot is then called once for each row it added; the slot
// reads its row with QFETCH, by the column names.
class TstZoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void steps_data();
    void steps();
    void stepsWalk();
    void fitted_data();
    void fitted();
    void settingRoundTrip();
    void damagedSetting_data();
    void damagedSetting();
    void scaledRect_data();
    void scaledRect();
    void neighboursStayApart();

    void windowAtEachSize_data();
    void windowAtEachSize();
    void sizesMenuWhole_data();
    void sizesMenuWhole();
    void focusedFieldInView_data();
    void focusedFieldInView();
    void correctionTitleAtKeptSize_data();
    void correctionTitleAtKeptSize();
};

void TstZoom::initTestCase()
{
    // Windows are shown and destroyed from one row to the next. Without this, the last one closing
    // would ask the application to quit while later rows still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    velorim::InstallAppearance();
}

void TstZoom::steps_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
    // addRow() takes a printf format, so a percent sign in a row's name is written twice. At the
    // ends a step stays where it is: 100 gives 100 as the smaller size, and 300 gives 300 as the
    // larger.
    QTest::addRow("100 %%") << 100 << 125 << 100;
    QTest::addRow("125 %%") << 125 << 150 << 100;
    QTest::addRow("175 %%") << 175 << 200 << 150;
    QTest::addRow("200 %%") << 200 << 250 << 175;
    QTest::addRow("250 %%") << 250 << 300 << 200;
    QTest::addRow("300 %%") << 300 << 300 << 250;
    // A fitted size between two steps goes to the step beyond it either way.
    QTest::addRow("fitted 194 %%") << 194 << 200 << 175;
    QTest::addRow("fitted 101 %%") << 101 << 125 << 100;
    QTest::addRow("fitted 299 %%") << 299 << 300 << 250;
}

void TstZoom::steps()
{
    QFETCH(int, percent);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(ZoomIn(percent), larger);
    QCOMPARE(ZoomOut(percent), smaller);
}

void TstZoom::stepsWalk()
{
    // Six moves lead from one end to the other, and the seventh shows that the end holds: both
    // lists finish with their last size twice.
    QList<int> up{100}, down{300};
    for (int i = 0; i < 7; ++i) {
        up << ZoomIn(up.last());
        down << ZoomOut(down.last());
    }
    QCOMPARE(up, (QList<int>{100, 125, 150, 175, 200, 250, 300, 300}));
    QCOMPARE(down, (QList<int>{300, 250, 200, 175, 150, 125, 100, 100}));
}

void TstZoom::fitted_data()
{
    QTest::addColumn<QSize>("extent");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("percent");
    // The percentage is the smaller of the two ratios, rounded down and kept within 100 to 300. On
    // the full HD screen 1080 / 555 = 1.945 is below 1920 / 717 = 2.677, so 194 results. A height
    // of 1109 gives 1.998 and thus 199, not 200.
    const QSize window(717, 555);
    QTest::addRow("full HD screen") << window << QSize(1920, 1080) << 194;
    QTest::addRow("wide screen, width bounds") << window << QSize(1200, 1080) << 167;
    QTest::addRow("exactly twice") << window << QSize(1434, 1110) << 200;
    QTest::addRow("a pixel short of twice") << window << QSize(1434, 1109) << 199;
    QTest::addRow("restored window") << window << QSize(766, 593) << 106;
    QTest::addRow("smaller than 100 %%") << window << QSize(500, 400) << 100;
    QTest::addRow("beyond 300 %%") << window << QSize(3840, 2160) << 300;
    // An empty room or an empty extent gives 100, so neither a zero size nor a division by zero
    // comes out of fitting.
    QTest::addRow("no room") << window << QSize(0, 0) << 100;
    QTest::addRow("no extent") << QSize(0, 0) << QSize(1920, 1080) << 100;
}

void TstZoom::fitted()
{
    QFETCH(QSize, extent);
    QFETCH(QSize, room);
    QFETCH(int, percent);
    QCOMPARE(FittedZoom(extent, room), percent);
    // With true the choice follows the room and must agree with FittedZoom. With false its own
    // percentage holds, even in rows where 150 % would not fit.
    QCOMPARE(ZoomPercent({true, NormalZoom}, extent, room), percent);
    QCOMPARE(ZoomPercent({false, 150}, extent, room), 150);
    // The largest that fits: one percent more does not, unless a bound is reached.
    if (percent > NormalZoom && percent < LargestZoom) {
        // At 194 % the height of 555 becomes about 1077 and fits in 1080; at 195 % it would be
        // about 1082. Rows at 100 or 300 are left out because there the bound, not the room, may
        // have decided.
        QVERIFY(QRect(QPoint(), room).contains(QRect(QPoint(), ScaledSize(extent, percent))));
        QVERIFY(!QRect(QPoint(), room).contains(QRect(QPoint(), ScaledSize(extent, percent + 1))));
    }
}

void TstZoom::settingRoundTrip()
{
    QList<ZoomChoice> choices{{true, NormalZoom}};
    for (int step : ZoomSteps)
        choices << ZoomChoice{false, step};
    QStringList texts;
    for (const ZoomChoice &choice : choices) {
        texts << ZoomSettingText(choice);
        QCOMPARE(ReadZoomSetting(texts.last()), choice);
    }
    // Reading back equal is not enough: the number of texts must also stay the same once
    // duplicates are removed, so no two choices are written alike.
    texts.removeDuplicates();
    QCOMPARE(texts.size(), choices.size());
}

void TstZoom::damagedSetting_data()
{
    QTest::addColumn<QString>("text");
    // A setting is taken only in the exact form it is written in. Spaces, signs, leading zeros,
    // decimals and another case are refused even where a number could be read from them, and 137
    // is refused because it lies in range but is not a step. The last text ends in a null
    // character, which the literal keeps as part of the string.
    for (const QString &text : {u""_s,
                                u"abc"_s,
                                u"0"_s,
                                u"99"_s,
                                u"301"_s,
                                u"1000"_s,
                                u"-150"_s,
                                u"137"_s,
                                u"150 "_s,
                                u" 150"_s,
                                u"150 %"_s,
                                u"150.0"_s,
                                u"1.5e2"_s,
                                u"0150"_s,
                                u"+150"_s,
                                u"Fit"_s,
                                u"fit\n"_s,
                                u"fitted"_s,
                                u"\u0661\u0665\u0660"_s,
                                u"200\u0000"_s})
        QTest::addRow("\"%s\"", text.toUtf8().toPercentEncoding().constData()) << text;
}

void TstZoom::damagedSetting()
{
    QFETCH(QString, text);
    // A refused text falls back to a fixed 100 %, not to fitting.
    QCOMPARE(ReadZoomSetting(text), (ZoomChoice{false, 100}));
}

void TstZoom::scaledRect_data()
{
    // The edges are scaled and rounded, and the size is the difference between them. Button1 at
    // 125 % has its left edge at 24 * 1.25 = 30 and its right at 185 * 1.25 = 231.25, rounded to
    // 231, so its width is 201. Scaling a width by itself can give another result: for the mark at
    // 175 %, 33 * 1.75 = 57.75, but its edges 117 and 175 are 58 apart, and its height of 9 comes
    // to 15, not 16.
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QRect>("scaled");
    QTest::addRow("Button1 at 100 %%") << QRect(24, 32, 161, 33) << 100 << QRect(24, 32, 161, 33);
    QTest::addRow("Button1 at 200 %%") << QRect(24, 32, 161, 33) << 200 << QRect(48, 64, 322, 66);
    QTest::addRow("Button1 at 125 %%") << QRect(24, 32, 161, 33) << 125 << QRect(30, 40, 201, 41);
    QTest::addRow("mark at 175 %%") << QRect(67, 90, 33, 9) << 175 << QRect(117, 158, 58, 15);
    QTest::addRow("AlgoL at 250 %%")
        << QRect(388, 210, 329, 345) << 250 << QRect(970, 525, 823, 863);
    // The left edge 1.5 rounds to 2 and the right edge is exactly 3, so the width stays 1 although
    // 1 * 1.5 would round to 2.
    QTest::addRow("halves away from zero") << QRect(1, 1, 1, 1) << 150 << QRect(2, 2, 1, 1);
    QTest::addRow("above the top") << QRect(218, -6, 766, 593) << 150 << QRect(327, -9, 1149, 890);
}

void TstZoom::scaledRect()
{
    QFETCH(QRect, rect);
    QFETCH(int, percent);
    QFETCH(QRect, scaled);
    QCOMPARE(ScaledRect(rect, percent), scaled);
}

void TstZoom::neighboursStayApart()
{
    // Every pair of spans from 0 to 40 pixels: at every step the scaled spans touch, overlap or
    // lie apart as they did, and each length is within a pixel of the scaled one.
    for (int percent : ZoomSteps) {
        for (int a = 0; a < 40; ++a) {
            for (int length = 1; length < 40; ++length) {
                const QRect first(a, 0, length, 1);
                const QRect scaled = ScaledRect(first, percent);
                // Each of the two edges may be off by half a pixel, so a length may be off by a
                // whole one, while a single edge is held to half a pixel.
                QVERIFY(qAbs(scaled.width() - length * percent / 100.0) <= 1.0);
                QVERIFY(qAbs(scaled.x() - a * percent / 100.0) <= 0.5);
                for (int b = 0; b < 40; ++b) {
                    // The second length runs from 1 to 7 depending on both positions, which varies
                    // the pairs without a further loop. Rectangles that only share an edge do not
                    // intersect: with spans 0 to 1 and 1 to 2, the shared edge must round to the
                    // same pixel for both, or they would overlap once scaled.
                    const QRect second(b, 0, 1 + (a + b) % 7, 1);
                    QCOMPARE(ScaledRect(first, percent).intersects(ScaledRect(second, percent)),
                             first.intersects(second));
                }
            }
        }
    }
}

void TstZoom::windowAtEachSize_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("exercise"); // "angle", "length" or "sheet" (a sheet's exercise)
    for (int percent : ZoomSteps) {
        for (const auto &[name, size] :
             {std::pair{"screen", QSize(1920, 1080)}, std::pair{"restored", QSize(766, 593)}}) {
            for (const char *exercise : {"angle", "length", "sheet"}) {
                QTest::addRow("%d %%, %s, %s", percent, name, exercise)
                    << percent << size << QString::fromLatin1(exercise);
            }
        }
    }
}

// At every size, in a window filling the screen or at its own size: every control shown lies
// whole in the contents, the view scrolls to all of it with its scroll bars beside it, no
// button cuts its text, and the check box's indicator and the lists' arrows grow with the size.
void TstZoom::windowAtEachSize()
{
    QFETCH(int, percent);
    QFETCH(QSize, window);
    QFETCH(QString, exercise);
    Trainer trainer;
    velorim::Tfm &fm = trainer.fm;
    // A maximized or full-screen window would take its size from the screen, so the state is reset
    // before resizing.
    fm.setWindowState(Qt::WindowNoState);
    fm.resize(window);
    fm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fm));
    fm.zoomControl().choose({false, percent});
    if (exercise == u"sheet") {
        // The line over the command buttons is shown too, with "Exercice suivant".
        const QString sheet = velorim::SheetNumberText({7, 3, velorim::KindChoice()});
        // The asker holds sheet by reference, so the click that leads to it has to stay in this
        // block, where sheet is still alive.
        fm.setSheetAsker([&sheet] { return velorim::FindSheetExercise(sheet, u"1"); });
        QTest::mouseClick(fm.findChild<QPushButton *>(u"sheetExercise"_s), Qt::LeftButton);
        QVERIFY(fm.findChild<QPushButton *>(u"nextSheetExercise"_s)->isVisible());
    } else {
        // The draws must be in the script before the click, because the click is what starts the
        // exercise that uses them.
        trainer.random.add(exercise == u"length" ? LengthDraws : AngleDraws);
        QTest::mouseClick(fm.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    // Choosing a size scales the contents but must leave the window as large as it was.
    QCOMPARE(fm.size(), window);
    QVERIFY(trainer.messages.isEmpty());

    auto *view = fm.findChild<QScrollArea *>(u"scrollArea"_s);
    QWidget *contents = view->widget();
    QVERIFY(fm.rect().contains(view->geometry()));
    // The view is no wider or higher than its contents and their scroll bars.
    const QSize bars(view->verticalScrollBar()->sizeHint().width(),
                     view->horizontalScrollBar()->sizeHint().height());
    QVERIFY2(view->width() <= contents->width() + bars.width() &&
                 view->height() <= contents->height() + bars.height(),
             qPrintable(Describe(view) + u" over "_s + Describe(contents)));
    // Scrolled to all of the contents, once the view has shown the scroll bars it needs.
    const QWidget *seen = view->viewport();
    // Showing a scroll bar takes room from the viewport and can make the other bar necessary, so
    // both conditions are tried again until the layout has settled.
    QTRY_COMPARE(view->horizontalScrollBar()->isVisible(), contents->width() > seen->width());
    QTRY_COMPARE(view->verticalScrollBar()->isVisible(), contents->height() > seen->height());
    QCOMPARE(view->horizontalScrollBar()->maximum(),
             std::max(0, contents->width() - seen->width()));
    QCOMPARE(view->verticalScrollBar()->maximum(),
             std::max(0, contents->height() - seen->height()));
    // At 100 % the window at its own size shows everything without scrolling.
    if (percent == NormalZoom && window.width() >= 766)
        QVERIFY(!view->horizontalScrollBar()->isVisible() &&
                !view->verticalScrollBar()->isVisible());

    int shown = 0;
    // The search goes through all levels below the contents. Hidden widgets and those that are
    // windows of their own, such as popups, take no place in the contents and are passed over.
    for (QWidget *w : contents->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        ++shown;
        // A nested widget's geometry is relative to its parent, so it is mapped to the contents
        // first. The check against the parent that follows is separate: a widget can lie within
        // the contents and still be clipped by its parent.
        const QRect place(w->mapTo(contents, QPoint()), w->size());
        QVERIFY2(contents->rect().contains(place), qPrintable(Describe(w)));
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(Describe(w)));
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            // The text and a frame on either side are the least a button needs. The full size
            // hint, with the style's margins, is asked only of buttons in a layout.
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            QVERIFY2(button->width() >=
                         button->fontMetrics().horizontalAdvance(button->text()) + 2 * frame,
                     qPrintable(Describe(w) + u" "_s + button->text()));
            if (button->parentWidget()->layout())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(Describe(w)));
        }
    }
    // Guards against a loop that passed because it met hardly any widgets.
    QVERIFY(shown > 40);

    // The parts the style draws at a fixed size grow with the contents.
    QStyle *style = fm.style();
    auto *adaptive = contents->findChild<QCheckBox *>(u"adaptivePractice"_s);
    QVERIFY(adaptive && adaptive->isVisible());
    QStyleOptionButton box;
    box.initFrom(adaptive);
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, adaptive);
    // Asked without a widget, the style answers with its unscaled size, which serves as the
    // reference. The rectangle above is asked for with the check box itself, so it carries the
    // size of the contents.
    const int normal = style->pixelMetric(QStyle::PM_IndicatorWidth);
    QVERIFY2(
        qAbs(indicator.width() - Scaled(normal, percent)) <= 1 &&
            qAbs(indicator.height() - Scaled(normal, percent)) <= 1,
        qPrintable(
            u"%1 x %2 at %3 %%"_s.arg(indicator.width()).arg(indicator.height()).arg(percent)));
    QVERIFY(adaptive->width() >= adaptive->sizeHint().width());

    // A list outside the window gives the arrow's width at 100 %. It has no parent and is never
    // shown, so the zoom does not reach it and the search through the contents does not find it.
    QComboBox normalList;
    normalList.setEditable(true);
    normalList.resize(45, 27);
    QStyleOptionComboBox normalOption;
    normalOption.initFrom(&normalList);
    // initFrom() copies only what widgets have in common, such as rectangle, state and font.
    // Whether the list is editable has to be set by hand, here and for the lists in the loop.
    normalOption.editable = true;
    const int normalArrow = style
                                ->subControlRect(QStyle::CC_ComboBox, &normalOption,
                                                 QStyle::SC_ComboBoxArrow, &normalList)
                                .width();
    int lists = 0;
    for (QComboBox *list : contents->findChildren<QComboBox *>()) {
        if (!list->isVisible())
            continue;
        ++lists;
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = true;
        const QRect arrow =
            style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list);
        QVERIFY2(qAbs(arrow.width() - Scaled(normalArrow, percent)) <= 2,
                 qPrintable(Describe(list) + u" arrow %1"_s.arg(arrow.width())));
        QVERIFY(list->rect().contains(arrow));
    }
    QVERIFY(lists >= 2);
}

void TstZoom::sizesMenuWhole_data()
{
    QTest::addColumn<int>("percent");
    for (int percent : ZoomSteps)
        QTest::addRow("%d %%", percent) << percent;
}

// The sizes dropped down under "Taille" are written whole at every size.
void TstZoom::sizesMenuWhole()
{
    QFETCH(int, percent);
    Trainer trainer;
    trainer.fm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&trainer.fm));
    trainer.fm.zoomControl().choose({false, percent});
    trainer.fm.zoomControl().sizesButton()->click();
    QMenu *sizes = trainer.fm.zoomControl().sizes();
    QVERIFY(sizes);
    QTRY_VERIFY(sizes->isVisible());
    // The recorder takes the size of the menu once it is visible, when its items have been laid
    // out.
    TextRecorder drawn(sizes->size());
    sizes->render(&drawn);
    // Closed before the comparisons, so that a failing one does not leave the popup open for the
    // next row.
    sizes->close();
    QStringList items;
    for (const QAction *action : sizes->actions()) {
        if (!action->isSeparator())
            items << action->text();
    }
    // One item for each step and one more; separators are not counted.
    QCOMPARE(items.size(), int(ZoomSteps.size()) + 1);
    // The whole text has to appear among those drawn. An item cut short with an ellipsis would be
    // recorded differently and fail, and the message then lists what was drawn instead.
    for (const QString &item : items)
        QVERIFY2(drawn.texts().contains(item),
                 qPrintable(item + u" drawn as: "_s + drawn.texts().join(u" | "_s)));
}

void TstZoom::focusedFieldInView_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("window");
    // newRow() takes the name literally, so the percent sign stands once here, unlike in addRow().
    QTest::newRow("150 %, restored") << 150 << QSize(766, 593);
    QTest::newRow("200 %, restored") << 200 << QSize(766, 593);
    QTest::newRow("300 %, screen") << 300 << QSize(1920, 1080);
}

// The field that the exercise gives the focus to is scrolled into view, even the answer's at the
// bottom of the panel.
void TstZoom::focusedFieldInView()
{
    QFETCH(int, percent);
    QFETCH(QSize, window);
    Trainer trainer;
    velorim::Tfm &fm = trainer.fm;
    fm.setWindowState(Qt::WindowNoState);
    fm.resize(window);
    fm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fm));
    fm.zoomControl().choose({false, percent});
    trainer.random.add(LengthDraws);
    QTest::mouseClick(fm.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    QCoreApplication::processEvents();

    auto *view = fm.findChild<QScrollArea *>(u"scrollArea"_s);
    // The answer's field is taken as the last field of the last entry, so the test follows the
    // table if lines are added before it.
    const velorim::LineButton &answer = velorim::LineButtons.back();
    const velorim::Control answerField = answer.fields[answer.fields.size() - 1];
    QWidget *field = fm.widget(answerField);
    QVERIFY(field->isVisible());
    // Maps the field into the viewport anew at each call, so the same lambda serves before the
    // focus moves and while waiting for the scrolling. isVisible() would not do: it stays true for
    // a field that is scrolled out of sight.
    const auto inView = [view, field] {
        const QRect place(field->mapTo(view->viewport(), QPoint()), field->size());
        return view->viewport()->rect().contains(place);
    };
    // If the field were already in view, the check after focus() would pass without any scrolling.
    QVERIFY2(!inView(), "the answer's field is seen without scrolling: the case shows nothing");
    fm.focus(answerField);
    QTRY_VERIFY2(inView(), qPrintable(Describe(field) + u" at "_s +
                                      Describe(view->viewport()) + u" scrolled %1, %2"_s
                                          .arg(view->horizontalScrollBar()->value())
                                          .arg(view->verticalScrollBar()->value())));
}

void TstZoom::correctionTitleAtKeptSize_data()
{
    QTest::addColumn<int>("kept");
    QTest::addRow("kept at 100 %%") << 100;
    QTest::addRow("kept at 200 %%") << 200;
    QTest::addRow("kept at 300 %%") << 300;
}

// "Correction :" over the worked lines is written in bold at the size the window is shown at,
// whatever size the window started at, and at its own size again after Ctrl+0.
void TstZoom::correctionTitleAtKeptSize()
{
    QFETCH(int, kept);
    // The order of these locals matters: the trainer goes first, then the settings its zoom
    // control was given a pointer to, and the folder with the file last.
    QTemporaryDir folder;
    QSettings settings(folder.filePath(u"velorim.conf"_s), QSettings::IniFormat);
    // Written before keepIn() is called, so the window comes up at the kept size without choose()
    // being used.
    settings.setValue(u"window/zoom"_s, QString::number(kept));
    Trainer trainer;
    velorim::Tfm &fm = trainer.fm;
    fm.zoomControl().keepIn(&settings);
    fm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fm));
    QCOMPARE(fm.zoomControl().percent(), kept);
    trainer.random.add(AngleDraws);
    QTest::mouseClick(fm.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    velorim::FigurePlace *place = fm.figure();
    QVERIFY(place);
    velorim::WorkedLine line;
    // One numbered line is enough to make the correction show its title, so the rest of it stays
    // at its defaults.
    line.number = 1;
    place->setCorrection(true, QString(), {line}, true);
    auto *title = place->findChild<QLabel *>(u"workedTitle"_s);
    QVERIFY(title);

    // The font the title is painted in, and the one the figure's place has at the same size.
    const auto drawn = [title, place]() -> std::pair<QFont, qreal> {
        QCoreApplication::processEvents();
        TextRecorder recorder(title->size());
        title->render(&recorder);
        const qsizetype at = recorder.texts().indexOf(u"Correction :"_s);
        return {at < 0 ? QFont() : recorder.fonts().at(at), place->font().pointSizeF()};
    };
    const auto [atKept, keptPoints] = drawn();
    QVERIFY(atKept.bold());
    // Compares the font that was painted with, not the label's font property, which could differ
    // from what reaches the painter.
    QCOMPARE(atKept.pointSizeF(), keptPoints);

    // The same title object is kept across the change, so this checks that its font follows the
    // window back down and is not fixed when the title is made.
    QTest::keyClick(&fm, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(fm.zoomControl().percent(), 100);
    const auto [atNormal, normalPoints] = drawn();
    QVERIFY(atNormal.bold());
    QCOMPARE(atNormal.pointSizeF(), normalPoints);
    // Ties the two sizes together: a place at 9 points at 100 % would have 18 when kept at 200 %.
    // Without this, title and place could agree at both sizes and yet not scale at all.
    QCOMPARE(keptPoints, normalPoints * kept / 100);
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The class is
// declared in a source file, so the output of moc has to be included after it.
QTEST_MAIN(TstZoom)

#include "tst_zoom.moc"
