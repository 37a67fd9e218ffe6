#include "zoom.h"

#include <QTest>

using namespace velorim;
using namespace Qt::StringLiterals;

class TstZoom : public QObject
{
    Q_OBJECT

private slots:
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
};

void TstZoom::steps_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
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
    const QSize window(717, 555);
    QTest::addRow("full HD screen") << window << QSize(1920, 1080) << 194;
    QTest::addRow("wide screen, width bounds") << window << QSize(1200, 1080) << 167;
    QTest::addRow("exactly twice") << window << QSize(1434, 1110) << 200;
    QTest::addRow("a pixel short of twice") << window << QSize(1434, 1109) << 199;
    QTest::addRow("restored window") << window << QSize(766, 593) << 106;
    QTest::addRow("smaller than 100 %%") << window << QSize(500, 400) << 100;
    QTest::addRow("beyond 300 %%") << window << QSize(3840, 2160) << 300;
    QTest::addRow("no room") << window << QSize(0, 0) << 100;
    QTest::addRow("no extent") << QSize(0, 0) << QSize(1920, 1080) << 100;
}

void TstZoom::fitted()
{
    QFETCH(QSize, extent);
    QFETCH(QSize, room);
    QFETCH(int, percent);
    QCOMPARE(FittedZoom(extent, room), percent);
    QCOMPARE(ZoomPercent({true, NormalZoom}, extent, room), percent);
    QCOMPARE(ZoomPercent({false, 150}, extent, room), 150);
    // The largest that fits: one percent more does not, unless a bound is reached.
    if (percent > NormalZoom && percent < LargestZoom) {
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
    texts.removeDuplicates();
    QCOMPARE(texts.size(), choices.size());
}

void TstZoom::damagedSetting_data()
{
    QTest::addColumn<QString>("text");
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
    QCOMPARE(ReadZoomSetting(text), (ZoomChoice{false, 100}));
}

void TstZoom::scaledRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QRect>("scaled");
    QTest::addRow("Button1 at 100 %%") << QRect(24, 32, 161, 33) << 100 << QRect(24, 32, 161, 33);
    QTest::addRow("Button1 at 200 %%") << QRect(24, 32, 161, 33) << 200 << QRect(48, 64, 322, 66);
    QTest::addRow("Button1 at 125 %%") << QRect(24, 32, 161, 33) << 125 << QRect(30, 40, 201, 41);
    QTest::addRow("mark at 175 %%") << QRect(67, 90, 33, 9) << 175 << QRect(117, 158, 58, 15);
    QTest::addRow("AlgoL at 250 %%")
        << QRect(388, 210, 329, 345) << 250 << QRect(970, 525, 823, 863);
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
                QVERIFY(qAbs(scaled.width() - length * percent / 100.0) <= 1.0);
                QVERIFY(qAbs(scaled.x() - a * percent / 100.0) <= 0.5);
                for (int b = 0; b < 40; ++b) {
                    const QRect second(b, 0, 1 + (a + b) % 7, 1);
                    QCOMPARE(ScaledRect(first, percent).intersects(ScaledRect(second, percent)),
                             first.intersects(second));
                }
            }
        }
    }
}

QTEST_APPLESS_MAIN(TstZoom)
#include "tst_zoom.moc"
