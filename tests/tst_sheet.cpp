#include "kinds.h"
#include "sheet.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

using namespace velorim;

namespace {

// \return the text of the label \a name in the trainer's window description.
QString formLabelText(const QString &name)
{
    QFile form(QStringLiteral(VELORIM_FORM));
    if (!form.open(QIODevice::ReadOnly))
        return QStringLiteral("<no form>");
    QXmlStreamReader xml(&form);
    bool inLabel = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"widget")
            inLabel = xml.attributes().value(QStringLiteral("name")) == name;
        else if (inLabel && xml.name() == u"property" &&
                 xml.attributes().value(QStringLiteral("name")) == u"text") {
            xml.readNextStartElement();
            return xml.readElementText();
        }
    }
    return QStringLiteral("<no label>");
}

QList<int> typesOf(const std::vector<SheetExercise> &sheet)
{
    QList<int> types;
    for (const SheetExercise &exercise : sheet)
        types << exercise.state.ExerciseType;
    return types;
}

} // namespace

class TstSheet : public QObject
{
    Q_OBJECT

private slots:
    void parseKindChoice_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("types"); // the exercise types admitted
        QTest::addRow("all") << "cos,sin,tan,angle,cote" << true
                             << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::addRow("one-ratio-both-sought") << "cos" << true << QList<int>{1, 2, 3};
        QTest::addRow("angle-every-ratio") << "angle" << true << QList<int>{1, 4, 7};
        QTest::addRow("sides-of-tangent") << "tan,cote" << true << QList<int>{8, 9};
        QTest::addRow("order-repeats-blanks") << " cote , sin,sin" << true << QList<int>{5, 6};
        QTest::addRow("two-ratios") << "sin,cos" << true << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::addRow("empty") << "" << false << QList<int>{};
        QTest::addRow("empty-word") << "cos,,sin" << false << QList<int>{};
        QTest::addRow("unknown-word") << "cos,tangente" << false << QList<int>{};
        QTest::addRow("capital") << "COS" << false << QList<int>{};
        QTest::addRow("accented") << "côté" << false << QList<int>{};
    }

    void parseKindChoice()
    {
        QFETCH(QString, list);
        QFETCH(bool, valid);
        QFETCH(QList<int>, types);
        const std::optional<KindChoice> choice = ParseKindChoice(list);
        QCOMPARE(choice.has_value(), valid);
        if (!choice)
            return;
        QVERIFY(choice->isValid());
        QList<int> admitted;
        for (int type = 1; type <= 9; ++type) {
            if (choice->admits(KindOfType(type)))
                admitted << type;
        }
        QCOMPARE(admitted, types);
    }

    void invalidChoice()
    {
        KindChoice noRatio;
        noRatio.ratios = {false, false, false};
        QVERIFY(!noRatio.isValid());
        KindChoice nothingSought;
        nothingSought.angleSought = nothingSought.sideSought = false;
        QVERIFY(!nothingSought.isValid());
        QVERIFY(KindChoice().isValid());
    }

    void sheetHoldsOnlyChosenKinds_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("types");
        QTest::addRow("all") << "cos" << QList<int>{1, 2, 3};
        QTest::addRow("angle") << "angle" << QList<int>{1, 4, 7};
        QTest::addRow("sin-cote") << "sin,cote" << QList<int>{5, 6};
        QTest::addRow("one-kind") << "tan,angle" << QList<int>{7};
    }

    // Over a few sheets of 40, every chosen type appears and no other.
    void sheetHoldsOnlyChosenKinds()
    {
        QFETCH(QString, list);
        QFETCH(QList<int>, types);
        QSet<int> seen;
        for (quint32 number = 1; number <= 5; ++number) {
            for (int type : typesOf(DrawSheet(number, 40, *ParseKindChoice(list))))
                seen.insert(type);
        }
        QList<int> sorted = seen.values();
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, types);
    }

    void sameNumberSameSheet()
    {
        const KindChoice kinds = *ParseKindChoice(QStringLiteral("sin,tan"));
        const std::vector<SheetExercise> first = DrawSheet(2026, 12, kinds);
        const std::vector<SheetExercise> again = DrawSheet(2026, 12, kinds);
        QCOMPARE(first.size(), std::size_t(12));
        QCOMPARE(again.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            QVERIFY(first[i].state == again[i].state);
            QCOMPARE(first[i].donnees, again[i].donnees);
            QCOMPARE(first[i].question, again[i].question);
        }
        // A shorter sheet of the same number is the beginning of the longer one.
        const std::vector<SheetExercise> shorter = DrawSheet(2026, 5, kinds);
        for (std::size_t i = 0; i < shorter.size(); ++i)
            QCOMPARE(shorter[i].question, first[i].question);

        const std::vector<SheetExercise> other = DrawSheet(2027, 12, kinds);
        bool differs = false;
        for (std::size_t i = 0; i < other.size(); ++i)
            differs = differs || other[i].donnees != first[i].donnees;
        QVERIFY(differs);
    }

    // The texts are those the trainer shows, with the angle's name marked where the trainer
    // puts its mark, and the reminder of the exercise's panel.
    void textsAndMarks()
    {
        for (const SheetExercise &exercise : DrawSheet(7, 40, KindChoice())) {
            const ExerciseState &s = exercise.state;
            QCOMPARE(exercise.Consigne.text,
                     s.TriangleName + QStringLiteral(" est rectangle en ") + s.RightVertex + u'.');
            QCOMPARE(exercise.Consigne.angleAt, -1);
            const MarkedText &marked = s.LengthMode ? exercise.donnees : exercise.question;
            const MarkedText &plain = s.LengthMode ? exercise.question : exercise.donnees;
            QVERIFY(marked.angleAt >= 0);
            QCOMPARE(marked.text.mid(marked.angleAt, 3), s.AngleName);
            QCOMPARE(plain.angleAt, -1);
            if (s.LengthMode) {
                QVERIFY(exercise.donnees.text.startsWith(s.AngleName + QStringLiteral(" = ")));
                QCOMPARE(exercise.reminder, formLabelText(QStringLiteral("Label20")));
            } else {
                QCOMPARE(exercise.question.text, QStringLiteral("Calculer l'angle ") + s.AngleName);
                QCOMPARE(exercise.reminder, formLabelText(QStringLiteral("Label21")));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstSheet)
#include "tst_sheet.moc"
