#include "nameslist.h"
#include "sheetset.h"

#include <QStringEncoder>
#include <QTest>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

QByteArray utf16(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

class TstNamesList : public QObject
{
    Q_OBJECT

private slots:
    void pupilNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("className");
        // What the teacher is told was read, or why the list is refused.
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("error");
        QTest::addRow("text") << QByteArray("Léa Durand\nJean Martin\n")
                              << QStringList{"Léa Durand", "Jean Martin"} << ""
                              << "2 élèves"
                              << "";
        QTest::addRow("csv-with-headings-bom-crlf")
            << QByteArray("\xEF\xBB\xBFNom;Prénom\r\nDurand;Léa\r\n\r\n\"Martin; fils\";\"Jean "
                          "\"\"JB\"\"\"\r\n")
            << QStringList{"Durand Léa", "Martin; fils Jean \"JB\""} << ""
            << "2 élèves, colonnes Nom et Prénom"
            << "";
        QTest::addRow("tabs-and-blanks") << QByteArray("  Durand\t Léa  \n\t\nNguyen\tThi  Thu\n")
                                         << QStringList{"Durand Léa", "Nguyen Thi Thu"} << ""
                                         << "2 élèves"
                                         << "";
        QTest::addRow("commas") << QByteArray("Durand,Léa\nNguyen,Hà\n")
                                << QStringList{"Durand Léa", "Nguyen Hà"} << ""
                                << "2 élèves"
                                << "";
        QTest::addRow("a-name-like-a-heading-later-without-headings")
            << QByteArray("Durand;Léa\nNom;Prénom\n") << QStringList{"Durand Léa", "Nom Prénom"}
            << ""
            << "2 élèves"
            << "";
        QTest::addRow("headings-in-any-case-and-accent")
            << QByteArray("ÉLÈVE;Date de naissance;Option\nDurand Léa;14/02/2011;Latin\n")
            << QStringList{"Durand Léa"} << ""
            << "1 élève, colonne ÉLÈVE ; colonnes ignorées : Date de naissance, Option"
            << "";
        QTest::addRow("family-name-and-first-name")
            << QByteArray("N° INE;NOM DE FAMILLE;prenom;Classe\n"
                          "123456789AB;Martin;Jean;3eA\n")
            << QStringList{"Martin Jean"} << "3eA"
            << "1 élève, colonnes NOM DE FAMILLE et prenom ; classe 3eA ; colonne ignorée : "
               "N° INE"
            << "";
        QTest::addRow("several-classes-fill-none")
            << QByteArray("Nom;Prénom;Classe\nDurand;Léa;3eA\nMartin;Jean;3eB\nPetit;Paul;\n")
            << QStringList{"Durand Léa", "Martin Jean", "Petit Paul"} << ""
            << "3 élèves, colonnes Nom et Prénom ; colonne ignorée : Classe"
            << "";
        QTest::addRow("second-heading-line-is-no-pupil")
            << QByteArray("Nom;Prénom\nNOM;PRÉNOM\nDurand;Léa\n;\nnom;prénom\nMartin;Jean\n")
            << QStringList{"Durand Léa", "Martin Jean"} << ""
            << "2 élèves, colonnes Nom et Prénom"
            << "";
        QTest::addRow("no-headings-dates-and-numbers-are-no-name")
            << QByteArray("Durand;Léa;14/02/2011;12345\nMartin;Jean;2011-03-01;\n")
            << QStringList{"Durand Léa", "Martin Jean"} << ""
            << "2 élèves ; colonnes ignorées : colonne 3 (dates ou nombres), colonne 4 (dates "
               "ou nombres)"
            << "";
        QTest::addRow("beyond-the-basic-plane")
            << u"𠮷野;Léa\n"_s.toUtf8() << QStringList{u"𠮷野 Léa"_s} << ""
            << "1 élève"
            << "";
        QTest::addRow("sixty-characters-beyond-the-basic-plane")
            << u"𠮷"_s.repeated(60).toUtf8() << QStringList{u"𠮷"_s.repeated(60)} << ""
            << "1 élève"
            << "";
        QTest::addRow("utf-16-as-excel-unicode-text")
            << utf16(u"Nom\tPrénom\r\nCœur\tNgọc\r\n"_s) << QStringList{u"Cœur Ngọc"_s} << ""
            << "1 élève, colonnes Nom et Prénom"
            << "";
        QTest::addRow("windows-1252") << QByteArray("L\xE9"
                                                    "a \x8C"
                                                    "dipe D\x92"
                                                    "Arc\n")
                                      << QStringList{u"Léa Œdipe D’Arc"_s} << ""
                                      << "1 élève ; texte en Windows-1252"
                                      << "";
        QTest::addRow("a-hidden-character-in-an-ignored-column")
            << QByteArray("Nom;Re\xE2\x80\xAEmarque\nDurand;x\xE2\x80\x8By\n")
            << QStringList{"Durand"} << ""
            << "1 élève, colonne Nom ; colonne ignorée : colonne 2"
            << "";
        QTest::addRow("a-bom-on-broken-utf-8")
            << QByteArray("\xEF\xBB\xBFL\xE9"
                          "a\n")
            << QStringList() << ""
            << ""
            << "la liste commence comme un texte Unicode mais n'en est pas un : enregistrez-la "
               "de nouveau et recommencez";
        QTest::addRow("right-to-left-override")
            << QByteArray("Durand;Léa\nMartin\xE2\x80\xAE"
                          "eoZ\n")
            << QStringList() << ""
            << ""
            << "la ligne 2 de la liste contient un caractère invisible ou de contrôle";
        QTest::addRow("zero-width-space")
            << QByteArray("Dur\xE2\x80\x8B"
                          "and\n")
            << QStringList() << ""
            << ""
            << "la ligne 1 de la liste contient un caractère invisible ou de contrôle";
        QTest::addRow("control") << QByteArray("Durand\x07\n") << QStringList() << ""
                                 << ""
                                 << "la ligne 1 de la liste contient un caractère invisible ou "
                                    "de contrôle";
        QTest::addRow("no-break-space")
            << QByteArray("Nom;Prénom\nDurand;L\xC3\xA9"
                          "a\nLe\xC2\xA0"
                          "Goff;Yann\n")
            << QStringList() << ""
            << ""
            << "la ligne 3 de la liste contient une espace qui n'est pas l'espace ordinaire";
        QTest::addRow("a-hidden-character-in-the-class")
            << QByteArray("Nom;Classe\nDurand;3e\xE2\x80\x8B"
                          "B\n")
            << QStringList() << ""
            << ""
            << "la classe de la ligne 2 de la liste contient un caractère invisible ou de "
               "contrôle";
        QTest::addRow("too-long") << QByteArray("Léa\n") + QByteArray(61, 'a') << QStringList()
                                  << ""
                                  << ""
                                  << "le nom de la ligne 2 de la liste a plus de 60 caractères";
        QTest::addRow("sixty-is-fine")
            << QByteArray(60, 'a') << QStringList{QString(60, u'a')} << ""
            << "1 élève"
            << "";
        QTest::addRow("too-many-columns")
            << QByteArray("Durand") + QByteArray(MaxNamesListColumns, ';') << QStringList() << ""
            << ""
            << "la ligne 1 de la liste a plus de 100 colonnes";
        QTest::addRow("empty") << QByteArray("Nom;Prénom\n\n  \n") << QStringList() << ""
                               << ""
                               << "la liste ne contient aucun nom";
        QByteArray many;
        for (int i = 0; i <= MaxSheetSet; ++i)
            many += "Élève " + QByteArray::number(i) + '\n';
        QTest::addRow("too-many") << many << QStringList() << ""
                                  << ""
                                  << "la liste a plus de 200 noms : une fiche par élève, 200 au "
                                     "plus";
        QTest::addRow("too-many-lines-of-headings")
            << QByteArray("Nom\n").repeated(4 * MaxSheetSet + 2) << QStringList() << ""
            << ""
            << "la liste a plus de 200 noms : une fiche par élève, 200 au plus";
    }

    // A list of names gives one name a line, from the name columns only where headings name
    // them; what would print wrongly or unseen on a sheet is refused, naming the line.
    void pupilNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(QString, className);
        QFETCH(QString, told);
        QFETCH(QString, error);
        const PupilNames read = ReadPupilNames(bytes);
        QCOMPARE(read.error, error);
        QCOMPARE(read.names, names);
        QCOMPARE(read.className, className);
        if (error.isEmpty())
            QCOMPARE(NamesReadText(read), told);
    }

    void schoolFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QStringList>("someNames");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("told");
        // As a school's tools export it: BOM, ";", CRLF, the class and the birth date.
        QTest::addRow("school-export-utf-8")
            << "names-school.csv" << qsizetype(30)
            << QStringList{"ABDELKADER Yanis",   u"CŒURDEROY Inès"_s, u"D’ALMEIDA Noé"_s,
                           u"NGUYEN Thị Ngọc"_s, u"TRẦN Minh"_s,      u"ZÉRAÏA Sofiane"_s}
            << "3eB"
            << "30 élèves, colonnes Nom et Prénom ; classe 3eB ; colonne ignorée : Date de "
               "naissance";
        // As Excel saves a CSV in France: Windows-1252, ";", CRLF, no BOM.
        QTest::addRow("excel-windows-1252")
            << "names-excel-1252.csv" << qsizetype(5)
            << QStringList{u"CŒUR Léa"_s, u"D’ARC Jérôme"_s, u"GARÇON Œdipe"_s, u"LEFÈVRE Ève"_s,
                           u"DUPONT; dit \"Pépé\" Noël"_s}
            << "4eA"
            << "5 élèves, colonnes NOM et PRENOM ; classe 4eA ; colonne ignorée : ID ; texte en "
               "Windows-1252";
    }

    // A school's list gives its pupils' names and their class, and nothing else of its columns.
    void schoolFiles()
    {
        QFETCH(QString, file);
        QFETCH(qsizetype, count);
        QFETCH(QStringList, someNames);
        QFETCH(QString, className);
        QFETCH(QString, told);
        const PupilNames read = ReadPupilNamesFile(QStringLiteral(VELORIM_TEST_DATA "/") + file);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.names.size(), count);
        for (const QString &name : someNames)
            QVERIFY2(read.names.contains(name), qPrintable(name));
        QCOMPARE(read.names.first(), someNames.first());
        for (const QString &name : read.names)
            QVERIFY2(!name.contains(u'/') && !name.contains(className) &&
                         !name.contains(QStringLiteral("Nom")),
                     qPrintable(name));
        QCOMPARE(read.className, className);
        QCOMPARE(NamesReadText(read), told);
    }
};

QTEST_GUILESS_MAIN(TstNamesList)
#include "tst_nameslist.moc"
