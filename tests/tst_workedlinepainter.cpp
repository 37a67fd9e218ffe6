#include "workedlinepainter.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;
using velorim::MarkedText;
using velorim::WorkedLine;
using velorim::WorkedLinePainter;

namespace {

// 150 dots an inch: a millimetre is about 6 pixels, a hat is several pixels high.
constexpr int DotsPerMetre = 5906;

QImage blankImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMetre);
    image.setDotsPerMeterY(DotsPerMetre);
    image.fill(Qt::white);
    return image;
}

QFont lineFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(velorim::WorkedLinePoints);
    return font;
}

// \return a line of the paper key: \a lead, then the fraction \a over / \a under when given.
WorkedLine line(const QString &lead, qsizetype angleAt = -1, const QString &over = {},
                const QString &under = {}, bool bracketed = false)
{
    WorkedLine worked;
    worked.lead = {lead, angleAt};
    worked.over = over;
    worked.under = under;
    worked.bracketed = bracketed;
    return worked;
}

// \return whether a pixel of \a area of \a image is not white.
bool inked(const QImage &image, const QRect &area)
{
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

class TstWorkedLinePainter : public QObject
{
    Q_OBJECT

private slots:
    void fractionMakesTheLineLarger_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<QString>("under");
        QTest::addColumn<bool>("bracketed");
        QTest::addRow("names") << u"BA"_s << u"BC"_s << false;
        QTest::addRow("long-under") << u"4"_s << u"12,5"_s << false;
        QTest::addRow("long-over") << u"12,5"_s << u"cos 35°"_s << false;
        QTest::addRow("bracketed") << u"4"_s << u"12,5"_s << true;
    }

    // A fraction adds its bar's width and rises above and falls below the text alone; its
    // brackets add their width.
    void fractionMakesTheLineLarger()
    {
        QFETCH(QString, over);
        QFETCH(QString, under);
        QFETCH(bool, bracketed);
        const QImage device = blankImage({1, 1});
        const WorkedLinePainter writer(lineFont(), &device);
        const WorkedLine alone = line(u"ABC = Arccos"_s);
        const WorkedLine withFraction = line(u"ABC = Arccos"_s, -1, over, under, bracketed);

        const QFontMetricsF metrics(lineFont(), &device);
        const qreal widest =
            std::max(metrics.horizontalAdvance(over), metrics.horizontalAdvance(under));
        QVERIFY(writer.width(withFraction) >= writer.width(alone) + widest);
        QVERIFY(writer.ascent(withFraction) > writer.ascent(alone));
        QVERIFY(writer.descent(withFraction) > writer.descent(alone));
        QCOMPARE(writer.size(withFraction).height(),
                 writer.ascent(withFraction) + writer.descent(withFraction));
        if (bracketed) {
            const WorkedLine bare = line(u"ABC = Arccos"_s, -1, over, under, false);
            QVERIFY(writer.width(withFraction) > writer.width(bare));
        }
    }

    void spacingFollowsTheFont_data()
    {
        QTest::addColumn<qreal>("points");
        QTest::addRow("smaller") << 7.0;
        QTest::addRow("key") << velorim::WorkedLinePoints;
        QTest::addRow("twice") << 2 * velorim::WorkedLinePoints;
    }

    // At the key's size a millimetre of spacing is the device's millimetre; it grows and shrinks
    // with the font.
    void spacingFollowsTheFont()
    {
        QFETCH(qreal, points);
        const QImage device = blankImage({1, 1});
        QFont font = lineFont();
        font.setPointSizeF(points);
        const qreal paperMillimetre = device.logicalDpiY() / 25.4;
        QCOMPARE(WorkedLinePainter(font, &device).millimetre(),
                 paperMillimetre * points / velorim::WorkedLinePoints);
        // The same font in pixels keeps the spacing.
        QFont inPixels = font;
        inPixels.setPixelSize(qRound(points * device.logicalDpiY() / 72));
        QVERIFY(qAbs(WorkedLinePainter(inPixels, &device).millimetre() -
                     WorkedLinePainter(font, &device).millimetre()) < 0.1 * paperMillimetre);
    }

    void hatAboveTheAngleName_data()
    {
        QTest::addColumn<qsizetype>("angleAt");
        QTest::addColumn<bool>("hat");
        QTest::addRow("marked") << qsizetype(4) << true;
        QTest::addRow("unmarked") << qsizetype(-1) << false;
    }

    // A hat stands over the marked name, in the room between the capitals' top and the line's
    // top, and over nothing else.
    void hatAboveTheAngleName()
    {
        QFETCH(qsizetype, angleAt);
        QFETCH(bool, hat);
        QImage image = blankImage({400, 120});
        const WorkedLinePainter writer(lineFont(), &image);
        const QFontMetricsF metrics(lineFont(), &image);
        const WorkedLine marked = line(u"cos ABC = "_s, angleAt);
        const QPointF at(10, 80);
        {
            QPainter painter(&image);
            writer.draw(painter, marked, at);
        }
        const qreal capTop = at.y() - metrics.capHeight();
        const qreal nameFrom = at.x() + writer.textAdvance(u"cos "_s);
        const qreal nameTo = at.x() + writer.textAdvance(u"cos ABC"_s);
        const int above = qFloor(capTop) - 1;
        const int top = qFloor(at.y() - writer.ascent(marked));
        const QRect overName(QPoint(qCeil(nameFrom), top), QPoint(qFloor(nameTo), above));
        const QRect overFunction(QPoint(qCeil(at.x()), top), QPoint(qFloor(nameFrom) - 1, above));
        QCOMPARE(inked(image, overName), hat);
        QVERIFY(!inked(image, overFunction));
        // The name itself is written under it.
        QVERIFY(inked(image, QRect(QPoint(qCeil(nameFrom), qCeil(capTop) + 1),
                                   QPoint(qFloor(nameTo), qFloor(at.y()) - 1))));
    }

    void inkStaysInTheMeasuredBox_data()
    {
        QTest::addColumn<WorkedLine>("worked");
        QTest::addRow("sentence") << line(u"Dans le triangle ABC rectangle en A"_s);
        QTest::addRow("ratio-with-names") << line(u"cos ABC = "_s, 4, u"BA"_s, u"BC"_s);
        QTest::addRow("quotient") << line(u"BC = "_s, -1, u"12,5"_s, u"cos 35°"_s);
        QTest::addRow("product") << line(u"BA = 12,5 × cos 35°"_s);
        QTest::addRow("inverse") << line(u"ABC = Arccos"_s, 0, u"4"_s, u"12,5"_s, true);
        QTest::addRow("result") << line(u"ABC ≈ 71,3°"_s, 0);
    }

    // Every line is drawn inside the box it measures, in the pen's colour: its text, hat, bar
    // and brackets alike, on any background.
    void inkStaysInTheMeasuredBox()
    {
        QFETCH(WorkedLine, worked);
        QImage image = blankImage({600, 160});
        const WorkedLinePainter writer(lineFont(), &image);
        const QPointF at(20, 90);
        const QColor pen(0, 0, 255);
        qreal drawn = 0;
        {
            QPainter painter(&image);
            painter.setPen(pen);
            drawn = writer.draw(painter, worked, at);
        }
        QVERIFY(qAbs(drawn - writer.width(worked)) < 2);
        const QRectF box(at.x(), at.y() - writer.ascent(worked), writer.width(worked),
                         writer.size(worked).height());
        const QRect allowed = box.toAlignedRect().adjusted(-1, -1, 1, 1);
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                if (colour == Qt::white)
                    continue;
                ++pixels;
                QVERIFY2(allowed.contains(x, y),
                         qPrintable(u"ink at %1,%2 outside the box"_s.arg(x).arg(y)));
                // Blue over white, smoothed: never grey or black.
                QVERIFY2(colour.blue() >= 250 && qAbs(colour.red() - colour.green()) <= 8,
                         qPrintable(u"not the pen's colour at %1,%2"_s.arg(x).arg(y)));
            }
        }
        QVERIFY(pixels > 0);
    }
};

QTEST_MAIN(TstWorkedLinePainter)
#include "tst_workedlinepainter.moc"
