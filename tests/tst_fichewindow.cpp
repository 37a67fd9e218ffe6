#include "fichewindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using velorim::FicheWindow;
using velorim::KindChoice;

class TstFicheWindow : public QObject
{
    Q_OBJECT

private slots:
    void startsWithEveryKind()
    {
        FicheWindow window(2026);
        const auto *exercises = window.findChild<QSpinBox *>(QStringLiteral("exercises"));
        const auto *number = window.findChild<QSpinBox *>(QStringLiteral("number"));
        const auto *create = window.findChild<QPushButton *>(QStringLiteral("create"));
        QVERIFY(exercises && number && create);
        QCOMPARE(exercises->value(), 10);
        QCOMPARE(exercises->minimum(), 1);
        QCOMPARE(exercises->maximum(), 40);
        QCOMPARE(number->value(), 2026);
        QCOMPARE(number->maximum(), 999999999);
        QCOMPARE(create->text(), QStringLiteral("Créer la fiche…"));
        QVERIFY(create->isEnabled());
        QVERIFY(window.kinds() == KindChoice());
        // The number the pupils will type follows the choices.
        const auto *printed = window.findChild<QLabel *>(QStringLiteral("printedNumber"));
        QVERIFY(printed);
        QCOMPARE(printed->text(), velorim::SheetNumberText({2026, 10, KindChoice()}));
        window.findChild<QSpinBox *>(QStringLiteral("exercises"))->setValue(12);
        window.findChild<QCheckBox *>(QStringLiteral("sine"))->click();
        KindChoice noSine;
        noSine.ratios[1] = false;
        QCOMPARE(printed->text(), velorim::SheetNumberText({2026, 12, noSine}));
    }

    void choice_data()
    {
        QTest::addColumn<QStringList>("unchecked");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<bool>>("chosen"); // cos, sin, tan, angle, side
        QTest::addRow("no-sine") << QStringList{"sine"} << true
                                 << QList<bool>{true, false, true, true, true};
        QTest::addRow("sides-of-tangent") << QStringList{"cosine", "sine", "angleSought"} << true
                                          << QList<bool>{false, false, true, false, true};
        QTest::addRow("no-ratio") << QStringList{"cosine", "sine", "tangent"} << false
                                  << QList<bool>{false, false, false, true, true};
        QTest::addRow("nothing-sought") << QStringList{"angleSought", "sideSought"} << false
                                        << QList<bool>{true, true, true, false, false};
    }

    // The boxes choose the kinds; with no ratio or nothing sought, the sheet cannot be made and
    // the window says why.
    void choice()
    {
        QFETCH(QStringList, unchecked);
        QFETCH(bool, valid);
        QFETCH(QList<bool>, chosen);
        FicheWindow window(1);
        window.show();
        for (const QString &name : unchecked)
            window.findChild<QCheckBox *>(name)->click();
        const KindChoice kinds = window.kinds();
        QCOMPARE((QList<bool>{kinds.ratios[0], kinds.ratios[1], kinds.ratios[2], kinds.angleSought,
                              kinds.sideSought}),
                 chosen);
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("create"))->isEnabled(), valid);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("choiceHint"))->isVisible(), !valid);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("printedNumber"))->text().isEmpty(),
                 !valid);
    }
};

QTEST_MAIN(TstFicheWindow)
#include "tst_fichewindow.moc"
