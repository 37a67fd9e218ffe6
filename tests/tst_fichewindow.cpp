/*
 * Drives a FicheWindow the way a teacher would, by clicking and setting the widgets it finds by
 * object name, then compares the labels, the button and the request the window builds from them.
 * Each test makes its own window, so no choice carries over from one test to the next, but within
 * a test the steps build on each other and their order matters. Labels are read straight after a
 * change, with no event loop run in between, so the window has to update them at once. Files go to
 * temporary folders, and an empty string from the window's file methods means success.
 */
#include "fichewindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QDir>
#include <QTest>

using velorim::FicheWindow;
using velorim::KindChoice;

namespace {

// Finds a widget by type and object name. A missing one ends the whole run through qFatal, so
// callers can use the pointer without checking it.
template<typename Widget>
Widget *child(const FicheWindow &window, const char *name)
{
    Widget *widget = window.findChild<Widget *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

} // namespace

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
        // A default KindChoice stands for every ratio and both things sought, which is why the
        // case below only has to switch one off.
        QVERIFY(window.kinds() == KindChoice());
        // The number the pupils will type follows the choices.
        const auto *printed = window.findChild<QLabel *>(QStringLiteral("printedNumber"));
        QVERIFY(printed);
        QCOMPARE(printed->text(), velorim::SheetNumberText({2026, 10, KindChoice()}));
        window.findChild<QSpinBox *>(QStringLiteral("exercises"))->setValue(12);
        window.findChild<QCheckBox *>(QStringLiteral("sine"))->click();
        KindChoice noSine;
        // Ratios are indexed cosine 0, sine 1, tangent 2, the order of the "chosen" column below
        // too.
        noSine.ratios[1] = false;
        QCOMPARE(printed->text(), velorim::SheetNumberText({2026, 12, noSine}));
    }

    void choice_data()
    {
        // Object names of the boxes to click, not labels. The boxes start ticked, so one click
        // each unticks them.
        QTest::addColumn<QStringList>("unchecked");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<bool>>("chosen"); // cos, sin, tan, angle, side
        QTest::addRow("no-sine") << QStringList{"sine"} << true
                                 << QList<bool>{true, false, true, true, true};
        // The smallest kind of choice that is still valid: one ratio and one thing sought.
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
        // isVisible() is false for any child of a window that isn't shown, so without this the
        // hint check would fail on the invalid rows.
        window.show();
        for (const QString &name : unchecked)
            window.findChild<QCheckBox *>(name)->click();
        const KindChoice kinds = window.kinds();
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE((QList<bool>{kinds.ratios[0], kinds.ratios[1], kinds.ratios[2], kinds.angleSought,
                              kinds.sideSought}),
                 chosen);
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("create"))->isEnabled(), valid);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("choiceHint"))->isVisible(), !valid);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("printedNumber"))->text().isEmpty(),
                 !valid);
    }

    // Four compact exercises a page by default, six at most; with rows to write, two at most;
    // the window tells the pages of a sheet and of the whole set before anything is written.
    void printing()
    {
        FicheWindow window(2026);
        auto *perPage = child<QSpinBox>(window, "perPage");
        auto *ruled = child<QCheckBox>(window, "ruled");
        auto *sheets = child<QSpinBox>(window, "sheets");
        auto *pages = child<QLabel>(window, "pages");
        auto *create = child<QPushButton>(window, "create");
        QCOMPARE(perPage->value(), 4);
        QCOMPARE(perPage->maximum(), 6);
        QCOMPARE(child<QComboBox>(window, "key")->currentText(),
                 QStringLiteral("dans un fichier à part"));
        QCOMPARE(sheets->value(), 1);
        // 10 exercises at 4 a page fill two pages and leave 2 for a third.
        QCOMPARE(pages->text(), QStringLiteral("3 pages"));
        QCOMPARE(create->text(), QStringLiteral("Créer la fiche…"));

        child<QSpinBox>(window, "exercises")->setValue(12);
        sheets->setValue(30);
        // 12 exercises at 4 a page make 3 pages, times 30 sheets is 90.
        QCOMPARE(pages->text(), QStringLiteral("3 pages par fiche, 90 en tout"));
        QCOMPARE(create->text(), QStringLiteral("Créer les 30 fiches…"));
        child<QCheckBox>(window, "doubleSided")->click();
        // Double-sided printing rounds each sheet up to an even number of pages, so that a pupil's
        // sheet starts on fresh paper: 3 becomes 4, and 30 × 4 = 120.
        QCOMPARE(pages->text(), QStringLiteral("4 pages par fiche, 120 en tout"));
        ruled->click();
        QCOMPARE(perPage->maximum(), 2);
        QCOMPARE(perPage->value(), 2);
        // 12 exercises at 2 a page make 6 pages, already even, so double-sided adds none: 30 × 6 =
        // 180.
        QCOMPARE(pages->text(), QStringLiteral("6 pages par fiche, 180 en tout"));
        ruled->click();
        QCOMPARE(perPage->maximum(), 6);
        // A spin box clamps its value when its maximum drops and doesn't restore it when the
        // maximum rises, so the window itself has to bring back the 4 chosen before the rows were
        // ticked.
        QCOMPARE(perPage->value(), 4);
        perPage->setValue(6);
        QCOMPARE(pages->text(), QStringLiteral("2 pages par fiche, 60 en tout"));
        const velorim::SheetRequest request = window.request();
        QCOMPARE(request.sheets, 30);
        QCOMPARE(request.layout.exercisesPerPage(), 6);
        QVERIFY(request.layout.doubleSided && !request.layout.ruled);
    }

    // A list of names sets one sheet a pupil, and their class, until it is taken away, and
    // says what was read of it; a list that cannot be used is told and changes nothing.
    void namesList()
    {
        QTemporaryDir folder;
        // The file is closed when the lambda returns, so its bytes are on disk before the window
        // reads the path.
        const auto write = [&](const char *name, const QByteArray &bytes) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        FicheWindow window(7);
        auto *sheets = child<QSpinBox>(window, "sheets");
        auto *names = child<QLabel>(window, "names");
        // The three escaped bytes are UTF-8 for U+200B, a zero-width space. The literal is split
        // after them because a hex escape would otherwise swallow the "a" of "and" as another
        // digit.
        const QString bad = write("bad.txt", "Dur\xE2\x80\x8B" "and\n");
        QCOMPARE(window.useNamesFile(bad),
                 QStringLiteral("La liste « %1 » ne peut pas servir : la ligne 1 de la liste "
                                "contient un caractère invisible ou de contrôle.")
                     .arg(QDir::toNativeSeparators(bad)));
        // The refused list leaves the sheet count editable and the request without names.
        QVERIFY(sheets->isEnabled());
        QCOMPARE(window.request().names, QStringList());

        QCOMPARE(window.useNamesFile(write("3eB.csv", "Nom;Prénom;Classe;Date de naissance\n"
                                                      "Durand;Léa;3eB;14/02/2011\n"
                                                      "Nguyen;Hà;3eB;01/03/2011\n")),
                 QString());
        // The heading line isn't counted: two pupils give two sheets, and the count is locked
        // while the list sets it.
        QCOMPARE(sheets->value(), 2);
        QVERIFY(!sheets->isEnabled());
        QCOMPARE(names->text(), QStringLiteral("« 3eB.csv » : 2 élèves, colonnes Nom et Prénom ; "
                                               "classe 3eB ; colonne ignorée : Date de naissance"));
        // Names join the Nom and Prénom columns in that order, and the class travels apart from
        // them.
        QCOMPARE(window.request().names,
                 (QStringList{QStringLiteral("Durand Léa"), QStringLiteral("Nguyen Hà")}));
        QCOMPARE(window.request().className, QStringLiteral("3eB"));
        child<QPushButton>(window, "clearNames")->click();
        QVERIFY(sheets->isEnabled());
        QCOMPARE(window.request().names, QStringList());
        QCOMPARE(window.request().className, QString());
    }

    // The sheets and their key, beside them, or the sheets alone when the key is left out.
    void writesKeyApart()
    {
        QTemporaryDir folder;
        FicheWindow window(7);
        const QString path = folder.filePath(QStringLiteral("fiche.pdf"));
        // The key goes to a second file by default, named after the first with "-corrige" before
        // the extension.
        QCOMPARE(window.writeSheets(path), QString());
        QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("fiche-corrige.pdf"))).size() > 0);

        // Index 1 is the choice that leaves the key out, so only the sheets' file may appear.
        child<QComboBox>(window, "key")->setCurrentIndex(1);
        const QString alone = folder.filePath(QStringLiteral("seule.pdf"));
        QCOMPARE(window.writeSheets(alone), QString());
        QVERIFY(QFileInfo::exists(alone));
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("seule-corrige.pdf"))));

        // A missing folder isn't created; the message names the folder, not the file, with the
        // platform's separators.
        QCOMPARE(window.writeSheets(folder.filePath(QStringLiteral("absent/f.pdf"))),
                 QStringLiteral("Impossible d'enregistrer la fiche : le dossier « %1 » n'existe "
                                "pas.")
                     .arg(QDir::toNativeSeparators(folder.filePath(QStringLiteral("absent")))));
    }
};

// Widgets need the application object this macro creates. The moc file is included after it
// because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(TstFicheWindow)
#include "tst_fichewindow.moc"
