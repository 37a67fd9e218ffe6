// Every figure of a sheet stays readable in every layout the teacher can choose: the angle's
// label inside its angle, the triangle over at least 60 % of its box, no label under 9 points.

#include "figure.h"
#include "figurefaults.h"
#include "figurepainter.h"
#include "sheetwriter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTest>

using namespace velorim;

class TstSheetFigures : public QObject
{
    Q_OBJECT

private slots:
    void readable_data()
    {
        QTest::addColumn<bool>("ruled");
        QTest::addColumn<int>("perPage");
        for (int perPage = MinPerPage; perPage <= MaxCompactPerPage; ++perPage)
            QTest::addRow("compact-%d", perPage) << false << perPage;
        for (int perPage = MinPerPage; perPage <= MaxRuledPerPage; ++perPage)
            QTest::addRow("rows-%d", perPage) << true << perPage;
    }

    void readable()
    {
        QFETCH(bool, ruled);
        QFETCH(int, perPage);
        // A set of three sheets of 40 exercises of every kind, numbered from 1: the side-sought
        // exercises at 75 to 89 degrees among them.
        SheetRequest request;
        request.number = 1;
        request.exercises = MaxExercises;
        request.sheets = 3;
        request.date = QDate(2026, 12, 18);
        request.layout.ruled = ruled;
        request.layout.perPage = perPage;
        QBuffer pdf;
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        QPdfWriter writer(&pdf);
        SetUpSheetWriter(writer, QStringLiteral("Figures"));
        const std::vector<QRectF> boxes = PaintSheets(writer, request);
        QCOMPARE(boxes.size(), std::size_t(3 * MaxExercises));

        QFont font;
        font.setFamilies({QStringLiteral("Comic Neue"), QStringLiteral("Comic Sans MS"),
                          QStringLiteral("DejaVu Sans")});
        font.setPointSizeF(10);
        const double line = QFontMetricsF(font, &writer).height();
        std::size_t box = 0;
        for (const SheetId &sheet : request.sheetIds()) {
            const std::vector<SheetExercise> exercises = DrawSheet(sheet);
            for (std::size_t i = 0; i < exercises.size(); ++i) {
                const SheetExercise &exercise = exercises[i];
                const QRectF &area = boxes[box++];
                const FigureModel figure = BuildFigure(exercise.state);
                const FigureLayout layout = LayOutFigure(figure, area, font, &writer);
                const FigureFaults faults = FaultsOf(figure, layout, area, line);
                const QString where = QStringLiteral("sheet %1, exercise %2: %3")
                                          .arg(SheetNumberText(sheet))
                                          .arg(i + 1)
                                          .arg(faults.text());
                QVERIFY2(!faults.angleLabelOutside, qPrintable(where));
                QVERIFY2(faults.span >= 0.60, qPrintable(where));
                // Each label as it is drawn: written smaller where the layout had to.
                for (const FigureLabel &label : figure.labels) {
                    const double scale =
                        layout.textScale *
                        (label.role == LabelRole::AngleValue ? layout.angleTextScale : 1.0);
                    QVERIFY2(FigureLabelFont(font, label).pointSizeF() * scale >= 9 - 1e-9,
                             qPrintable(where));
                }
            }
        }
    }
};

QTEST_MAIN(TstSheetFigures)
#include "tst_sheetfigures.moc"
