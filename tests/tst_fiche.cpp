/*
 * Runs the velorim-fiche program as a separate process and checks what a user would see: the exit
 * code, the two output streams, the files left in the folder and the text of the PDFs. Each test
 * works in a temporary folder of its own, runs the program there through runFiche, lists the
 * result with filesIn and reads PDFs with pdfPages. Expected numbers, exercises and results come
 * from calling the sheet code directly, with the same sheet identity as the program was given.
 * Wrong options and unusable lists must exit with 1, failed writing with 2, success with 0.
 */
#include "samplereports.h"
#include "sheet.h"
#include "sheetset.h"
#include "workedsolution.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace velorim;

namespace {

// The exit code stays at -1 when the program did not start, crashed or ran out of time, so such a
// run matches none of the codes the tests expect.
struct Run
{
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs velorim-fiche in \a folder with \a arguments, as CTest runs the tests: offscreen.
Run runFiche(const QStringList &arguments, const QString &folder)
{
    QProcess process;
    // Relative names in the arguments are resolved here, which keeps the files inside the test's
    // folder and lets the expected messages quote short names such as f.pdf.
    process.setWorkingDirectory(folder);
    // Starts from the caller's environment, so that search paths still work, and replaces just the
    // two variables below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A private runtime folder, so that Qt has nothing to say about a missing one.
    const QString runtime = folder + QStringLiteral("/.runtime");
    QDir().mkpath(runtime);
    // Qt warns on standard error about a runtime folder that others can enter. Many tests compare
    // that stream exactly, so such a warning would fail them.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELORIM_FICHE), arguments);
    Run run;
    // Also false when the program could not be started. On a timeout the process is still running
    // here; the QProcess destructor kills it as the function returns.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// \return the files of \a folder, the runtime folder left out.
QStringList filesIn(const QString &folder)
{
    // Folders and hidden entries count too, so a stray temporary file shows up. The pattern drops
    // only the exact name .runtime. The list comes sorted by name, and expected lists must follow
    // that order: f-corrige.pdf stands before f.pdf because the hyphen sorts before the dot.
    return QDir(folder)
        .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)
        .filter(QRegularExpression(QStringLiteral("^(?!\\.runtime$)")));
}

// \return the text of each page of a PDF, as pdftotext reads it.
QStringList pdfPages(const QString &pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without the tool one made-up page comes back, so a check on a page's content fails and does
    // not pass unnoticed.
    if (pdftotext.isEmpty())
        return {QStringLiteral("<pdftotext (poppler-utils) is not installed>")};
    QProcess process;
    // The final hyphen sends the text to standard output, and UTF-8 is asked for so that accented
    // French text compares equal.
    process.start(pdftotext,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    // pdftotext ends each page with a form feed, so three pages split into four pieces, the last
    // one empty. Only that last piece is dropped: an empty page in the middle keeps its place, and
    // page indexes stay right.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

class TstFiche : public QObject
{
    Q_OBJECT

private slots:
    void help()
    {
        QTemporaryDir folder;
        const Run run = runFiche({QStringLiteral("--help")}, folder.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errors, QString());
        QVERIFY(run.output.startsWith(QStringLiteral("Utilisation : velorim-fiche [options]\n")));
        // The help is tied to these pieces only; the text around them can change without breaking
        // the test. A missing piece is printed by the check below.
        for (const char *option :
             {"--exercices N", "--numero N", "--types LISTE", "--sortie FICHIER",
              "nombre d'exercices, de 1 à 40", "--par-page N", "--lignes", "--recto-verso",
              "--sans-corrige", "--serie N", "--eleves FICHIER", "FICHIER-corrige.pdf", "--classe DOSSIER", "--csv FICHIER", "--pdf FICHIER",
              "--moodle FICHIER", "--niveaux FICHIER", "Codes de retour : 0"})
            QVERIFY2(run.output.contains(QString::fromUtf8(option)), option);
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // Each row holds the arguments and the message without the program's name in front or the full
    // stop behind, both of which wrongOptions adds. The rows run in an empty folder, so any file
    // they name is missing.
    void wrongOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addRow("unknown-option")
            << QStringList{"--pages", "3"}
            << "option inconnue « --pages » (voir velorim-fiche --help)";
        QTest::addRow("argument-without-option")
            << QStringList{"fiche.pdf"}
            << "argument inattendu « fiche.pdf » (voir velorim-fiche --help)";
        QTest::addRow("no-value") << QStringList{"--exercices"}
                                  << "l'option --exercices attend une valeur";
        // This row and the next stand just outside the accepted range of 1 to 40. The next also
        // uses the joined form with an equals sign.
        QTest::addRow("no-exercise")
            << QStringList{"--exercices", "0"}
            << "le nombre d'exercices doit être un entier de 1 à 40, pas « 0 »";
        QTest::addRow("too-many-exercises")
            << QStringList{"--exercices=41"}
            << "le nombre d'exercices doit être un entier de 1 à 40, pas « 41 »";
        QTest::addRow("exercises-not-a-number")
            << QStringList{"--exercices", "douze"}
            << "le nombre d'exercices doit être un entier de 1 à 40, pas « douze »";
        // The value starts with a hyphen, yet it has to be taken as the value of --numero and
        // refused for its range, not reported as an unknown option.
        QTest::addRow("negative-number")
            << QStringList{"--numero", "-1"}
            << "le numéro de la fiche doit être un entier de 0 à 999999999, pas « -1 »";
        QTest::addRow("number-too-large")
            << QStringList{"--numero", "1000000000"}
            << "le numéro de la fiche doit être un entier de 0 à 999999999, pas « 1000000000 »";
        // One unknown kind refuses the whole list, even though cos is known, and the message
        // quotes the list as typed.
        QTest::addRow("unknown-kind") << QStringList{"--types", "cos,cotangente"}
                                      << "types d'exercices inconnus « cos,cotangente » : "
                                         "choisissez parmi cos, sin, tan, angle, cote, séparés "
                                         "par des virgules";
        // An empty value after the equals sign is a value all the same: it gets the message about
        // kinds, not the one about a missing value.
        QTest::addRow("no-kind") << QStringList{"--types="}
                                 << "types d'exercices inconnus «  » : choisissez parmi cos, "
                                    "sin, tan, angle, cote, séparés par des virgules";
        const QString printed = SheetNumberText({2026, 12, KindChoice()});
        QString mistyped = printed;
        // Changes the last character and nothing else: 0 becomes 1, and anything else becomes 0.
        // The result therefore always differs from the real number, whatever SheetNumberText gave.
        mistyped[mistyped.size() - 1] = mistyped.back() == u'0' ? u'1' : u'0';
        QTest::addRow("printed-number-mistyped")
            << QStringList{"--numero", mistyped}
            << "« " + mistyped +
                   " » n'est pas un numéro imprimé sur une fiche : un chiffre est "
                   "peut-être faux";
        // The printed number already carries the count and the kinds, so giving --types beside it
        // is refused even when the number itself is right.
        QTest::addRow("printed-number-and-kinds")
            << QStringList{"--numero", printed, "--types", "sin"}
            << "le numéro « " + printed +
                   " » donne déjà le nombre et les types des exercices : "
                   "retirez --exercices et --types";
        QTest::addRow("csv-without-class")
            << QStringList{"--csv", "c.csv"} << "l'option --csv va avec --classe DOSSIER";
        QTest::addRow("class-without-output")
            << QStringList{"--classe", "."}
            << "l'option --classe demande au moins un fichier à écrire : --csv, --moodle, --pdf "
               "ou --niveaux FICHIER";
        QTest::addRow("class-and-sheet")
            << QStringList{"--numero", "5", "--classe", ".", "--csv", "c.csv"}
            << "les options --numero et --classe ne vont pas ensemble : une fiche ou les "
               "résultats de la classe, pas les deux";
        QTest::addRow("class-folder-missing") << QStringList{"--classe", "absent", "--pdf", "c.pdf"}
                                              << "le dossier « absent » n'existe pas";
        // An empty name is refused while the options are read, with exit code 1, unlike an
        // unwritable name, which exits with 2.
        QTest::addRow("empty-output")
            << QStringList{"--sortie", ""} << "l'option --sortie attend un nom de fichier";
        QTest::addRow("seven-a-page")
            << QStringList{"--par-page", "7"}
            << "le nombre d'exercices par page doit être un entier de 1 à 6, pas « 7 »";
        QTest::addRow("none-a-page")
            << QStringList{"--par-page", "0"}
            << "le nombre d'exercices par page doit être un entier de 1 à 6, pas « 0 »";
        // Three a page is accepted by itself; it is --lignes that lowers the limit to 2, so the
        // two options have to be checked together.
        QTest::addRow("three-a-page-with-rows")
            << QStringList{"--par-page", "3", "--lignes"}
            << "avec --lignes, une page tient 2 exercices au plus, pas 3";
        QTest::addRow("flag-with-value") << QStringList{"--lignes=oui"}
                                         << "l'option --lignes ne prend pas de valeur";
        QTest::addRow("no-sheet-in-set")
            << QStringList{"--serie", "0"}
            << "le nombre de fiches de la série doit être un entier de 1 à 200, pas « 0 »";
        QTest::addRow("too-many-sheets")
            << QStringList{"--serie=201"}
            << "le nombre de fiches de la série doit être un entier de 1 à 200, pas « 201 »";
        QTest::addRow("no-list") << QStringList{"--eleves", ""}
                                 << "l'option --eleves attend un nom de fichier";
        QTest::addRow("list-missing")
            << QStringList{"--eleves", "3eB.csv"}
            << "impossible de lire la liste « 3eB.csv » : ce fichier n'existe pas";
        // The same rule as for --numero above: an option that makes sheets cannot be mixed with
        // --classe, and the message names the option that clashes.
        QTest::addRow("set-and-class")
            << QStringList{"--serie", "3", "--classe", ".", "--csv", "c.csv"}
            << "les options --serie et --classe ne vont pas ensemble : une fiche ou les "
               "résultats de la classe, pas les deux";
    }

    // One French line, a non-zero exit, and no file.
    void wrongOptions()
    {
        // Runs once for each row of wrongOptions_data.
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const Run run = runFiche(arguments, folder.path());
        QCOMPARE(run.exitCode, 1);
        // Compared whole, so a second line or a stray Qt warning on standard error fails the test
        // too.
        QCOMPARE(run.errors, QStringLiteral("velorim-fiche : ") + message + QStringLiteral(".\n"));
        QCOMPARE(run.output, QString());
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // In a reason, %1 stands for the temporary folder, whose path is known only when the test
    // runs. The second row has no %1, because that message quotes the name as it was typed.
    void unwritableOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("reason");
        QTest::addRow("absent-folder") << "absent/fiche.pdf"
                                       << "le dossier « %1/absent » n'existe pas";
        QTest::addRow("a-folder") << "dossier"
                                  << "« dossier » est un dossier";
    }

    // Reported, a non-zero exit, and nothing left behind.
    void unwritableOutput()
    {
        QFETCH(QString, output);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        // Made for both rows, though only the second one writes to it; this is why the final
        // listing expects it in either case.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("dossier")));
        const Run run = runFiche({QStringLiteral("--sortie"), output}, folder.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errors, QStringLiteral("velorim-fiche : impossible d'écrire la fiche : ") +
                                 QString(reason).replace(QStringLiteral("%1"), folder.path()) +
                                 QStringLiteral(".\n"));
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("dossier")});
        // Looks inside the folder as well, since a temporary file written there before the failure
        // would not show in the listing above.
        QCOMPARE(QDir(folder.filePath(QStringLiteral("dossier")))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // The class's results from a folder of reports: what was read and set aside is said, the
    // CSV table and the one-page PDF summary are written.
    void classResults()
    {
        // Three reports and one unrelated text file go in.
        QTemporaryDir folder;
        QDir dir(folder.path());
        QVERIFY(dir.mkdir(QStringLiteral("bilans")));
        const QStringList names = {QStringLiteral("Léa Dupont"), QStringLiteral("Tom Petit"),
                                   QStringLiteral("Zoé N'Diaye")};
        for (qsizetype i = 0; i < names.size(); ++i) {
            // The files are 0.txt to 2.txt. Each QFile is local to the loop body, so it is flushed
            // and closed before the program reads the folder.
            QFile file(dir.filePath(QStringLiteral("bilans/%1.txt").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(WriteReport(samplereports::Report(names[i], QStringLiteral("3e B"), 40,
                                                         quint32(i), {Skill::CosOperation})));
        }
        // A text file that is not a report: it must be named in the output and counted as set
        // aside, without making the run fail.
        QFile notes(dir.filePath(QStringLiteral("bilans/notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("Rendre les bilans jeudi.\n") > 0);
        // This file object lives until the end of the test, so it is closed by hand; otherwise its
        // text could still be in the buffer while the program runs.
        notes.close();

        // Gives --csv its value as a separate argument and --pdf its value after an equals sign:
        // both forms have to work in one command.
        const Run run =
            runFiche({QStringLiteral("--classe"), QStringLiteral("bilans"), QStringLiteral("--csv"),
                      QStringLiteral("classe.csv"), QStringLiteral("--pdf=classe.pdf")},
                     folder.path());
        // Compared before the exit code, so that a failing run shows its message and not just a
        // number.
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output,
                 QStringLiteral("3 bilans lus dans « bilans », 1 fichier mis de côté :\n"
                                "  notes.txt : ce n'est pas un bilan Velorim.\n"
                                "Tableau écrit dans classe.csv\n"
                                "Synthèse écrite dans classe.pdf\n"));
        QCOMPARE(filesIn(folder.path()), (QStringList{"bilans", "classe.csv", "classe.pdf"}));

        QFile csv(dir.filePath(QStringLiteral("classe.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray table = csv.readAll();
        // The table opens with the UTF-8 byte order mark, then the headings, separated by
        // semicolons.
        QVERIFY(table.startsWith("\xef\xbb\xbfIdentifiant;Nom;Classe;"));
        // One line end for the headings and one for each of the three pupils.
        QCOMPARE(table.count("\r\n"), 4);

        const QStringList pages = pdfPages(dir.filePath(QStringLiteral("classe.pdf")));
        QCOMPARE(pages.size(), 1);
        // The last text follows from the Skill::CosOperation given to every report above: all
        // three pupils are listed under that skill, shortened to the first name and an initial.
        // The names variable checks that the full names are printed as well.
        for (const QString &text :
             names + QStringList{QStringLiteral("Résultats de la classe – 3e B"),
                                 QStringLiteral("3 élèves"),
                                 QStringLiteral("1 fichier mis de côté"),
                                 QStringLiteral("Moyenne de la classe"),
                                 QStringLiteral("À revoir avec le professeur"),
                                 QStringLiteral("cos, le produit ou le quotient : Léa D., Tom P., "
                                                "Zoé N.")})
            QVERIFY2(pages.first().contains(text), qPrintable(text));
    }

    // The Moodle file and the levels' sheet from the terminal; the pupil without an identifier
    // is named apart.
    void classForTheSchool()
    {
        QTemporaryDir folder;
        QDir dir(folder.path());
        QVERIFY(dir.mkdir(QStringLiteral("bilans")));
        PupilReport lea =
            samplereports::Report(QStringLiteral("Léa Dupont"), QStringLiteral("3e B"), 40, 1);
        PupilReport tom =
            samplereports::Report(QStringLiteral("Tom Petit"), QStringLiteral("3e B"), 40, 2);
        // Cleared after the report is built and before it is written, so the file on disk has no
        // identifier. Only Tom is left out of the --moodle file; the levels' sheet, which goes by
        // name, must still show him.
        tom.identifier.clear();
        // Both reports are written and closed here, each under its pupil's name, before the
        // program starts.
        for (const PupilReport &report : {lea, tom}) {
            QFile file(
                dir.filePath(QStringLiteral("bilans/") + report.name + QStringLiteral(".txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(WriteReport(report));
        }
        const Run run = runFiche({QStringLiteral("--classe"), QStringLiteral("bilans"),
                                  QStringLiteral("--moodle"), QStringLiteral("moodle.csv"),
                                  QStringLiteral("--niveaux=niveaux.pdf")},
                                 folder.path());
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        // The left-out pupil is told on standard output with his class, not on standard error, and
        // the exit code stays 0: this is a notice, not a failure.
        QCOMPARE(run.output,
                 QStringLiteral("2 bilans lus dans « bilans »\n"
                                "Fichier pour Moodle écrit dans moodle.csv\n"
                                "1 élève sans identifiant n'est pas dans le fichier pour Moodle, "
                                "qui ne saurait pas à qui donner ses notes : Tom Petit (3e B).\n"
                                "Fiche des niveaux écrite dans niveaux.pdf\n"));
        QFile moodle(dir.filePath(QStringLiteral("moodle.csv")));
        QVERIFY(moodle.open(QIODevice::ReadOnly));
        // Every line ends with a line feed, so two lines split into three pieces, the last one
        // empty.
        const QList<QByteArray> lines = moodle.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // the headings, Léa, and the end of the last line
        QVERIFY(lines[0].startsWith("identifiant,phrase,cos rapport,"));
        QVERIFY(lines[1].startsWith(lea.identifier.toUtf8() + ','));
        // Sixteen commas make seventeen fields. The count works only while no field of this line
        // holds a comma of its own, so a change to the wording of the sentence can break it.
        QCOMPARE(lines[1].count(','), 16);
        const QStringList pages = pdfPages(dir.filePath(QStringLiteral("niveaux.pdf")));
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().contains(QStringLiteral("Niveaux de maîtrise – 3e B")));
        QVERIFY(pages.first().contains(QStringLiteral("Tom Petit")));
    }

    // As in unwritableOutput_data, %1 is replaced by the temporary folder. The second row aims the
    // PDF at the folder of reports itself.
    void classUnwritable_data()
    {
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QString>("error");
        QTest::addRow("csv-in-absent-folder")
            << QStringList{"--csv", "absent/c.csv"}
            << "impossible d'écrire le tableau : le dossier « %1/absent » n'existe pas";
        QTest::addRow("pdf-on-a-folder") << QStringList{"--pdf", "bilans"}
                                         << "impossible d'écrire la synthèse : « bilans » est un "
                                            "dossier";
    }

    // Said, exit 2, and no file written.
    void classUnwritable()
    {
        QFETCH(QStringList, outputs);
        QFETCH(QString, error);
        QTemporaryDir folder;
        // The folder is left empty: with no report at all the program must still get as far as
        // writing, and fail there with exit code 2.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("bilans")));
        const Run run =
            runFiche(QStringList{QStringLiteral("--classe"), QStringLiteral("bilans")} + outputs,
                     folder.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errors, QStringLiteral("velorim-fiche : ") +
                                 QString(error).replace(QStringLiteral("%1"), folder.path()) +
                                 QStringLiteral(".\n"));
        // The folder of reports must still be there, and it must be the only entry.
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("bilans")});
    }

    // The key written beside the sheet when the sheet's folder already holds a folder of the
    // key's name: the sheet is written, the key's failure is told, and the exit is non-zero.
    void keyUnwritable()
    {
        QTemporaryDir folder;
        // The key's name comes from the sheet's, with -corrige put before the extension: f.pdf
        // gives f-corrige.pdf. A folder of that name blocks the key but not the sheet.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("f-corrige.pdf")));
        const Run run = runFiche({QStringLiteral("--sortie"), QStringLiteral("f.pdf")}, folder.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errors, QStringLiteral("velorim-fiche : impossible d'écrire le corrigé : "
                                            "« f-corrige.pdf » est un dossier.\n"));
        QCOMPARE(filesIn(folder.path()),
                 (QStringList{QStringLiteral("f-corrige.pdf"), QStringLiteral("f.pdf")}));
        // The folder must not have been replaced by a file of the same name, which the listing
        // above could not tell.
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("f-corrige.pdf"))).isDir());
    }

    // Pages are the count divided by 4, rounded up: 1 gives 1, 12 gives 3, 40 gives 10. The rows
    // also touch both ends of the accepted ranges, 1 and 40 exercises, numbers 0 and 999999999.
    void sheetInPdf_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("number");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("pages");
        QTest::addRow("one") << 1 << 5u << "cos,sin,tan,angle,cote" << 1;
        QTest::addRow("twelve-all-kinds") << 12 << 2026u << "cos,sin,tan,angle,cote" << 3;
        QTest::addRow("forty-sides-of-sine") << 40 << 999999999u << "sin,cote" << 10;
        QTest::addRow("forty-angles") << 40 << 0u << "angle" << 10;
    }

    // pdftotext finds in the sheet, four exercises a page, every exercise's number and
    // statement, and in the key, a file of its own, every exercise's number and result; the
    // same options give the same sheet and key.
    void sheetInPdf()
    {
        QFETCH(int, count);
        QFETCH(quint32, number);
        QFETCH(QString, kinds);
        QFETCH(int, pages);
        QTemporaryDir folder;
        const QStringList arguments = {QStringLiteral("--exercices"), QString::number(count),
                                       QStringLiteral("--numero"),    QString::number(number),
                                       QStringLiteral("--types"),     kinds,
                                       QStringLiteral("--sortie"),    QStringLiteral("f.pdf")};
        const Run run = runFiche(arguments, folder.path());
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        // The printed number holds the count and the kinds after the chosen number.
        const SheetId sheetId{number, count, *ParseKindChoice(kinds)};
        const QString printed = SheetNumberText(sheetId);
        const QString pagesWord = pages > 1 ? QStringLiteral("pages") : QStringLiteral("page");
        // The marker %3 stands twice and one call fills both, so the plural goes on the noun and
        // the participle together: 12 gives "12 exercices" and "écrits", 1 gives "1 exercice" and
        // "écrit".
        QCOMPARE(run.output, QStringLiteral("Fiche n° %1 : %2 exercice%3 sur %4 %5, écrit%3 dans "
                                            "f.pdf\nCorrigé écrit dans f-corrige.pdf\n")
                                 .arg(printed)
                                 .arg(count)
                                 .arg(count > 1 ? QStringLiteral("s") : QString())
                                 .arg(pages)
                                 .arg(pagesWord));
        QCOMPARE(filesIn(folder.path()),
                 (QStringList{QStringLiteral("f-corrige.pdf"), QStringLiteral("f.pdf")}));

        const QStringList sheetPages = pdfPages(folder.filePath(QStringLiteral("f.pdf")));
        const QStringList keyPages = pdfPages(folder.filePath(QStringLiteral("f-corrige.pdf")));
        // Checked before the loop below, which indexes the pages by exercise. The key's length is
        // not fixed here, as its layout does not follow four a page.
        QCOMPARE(sheetPages.size(), pages);
        QVERIFY(sheetPages.first().contains(QStringLiteral("Trigonométrie")));
        QVERIFY(sheetPages.first().contains(QStringLiteral("Fiche n° %1").arg(printed)));
        QVERIFY(sheetPages.first().contains(
            QStringLiteral("%1, sur %2 %3. Écrivez vos solutions sur votre copie.")
                .arg(count > 1 ? QStringLiteral("Exercices 1 à %1").arg(count)
                               : QStringLiteral("Exercice 1"))
                .arg(pages)
                .arg(pagesWord)));
        QVERIFY(sheetPages.first().contains(SheetCheckLine(sheetId)));
        QVERIFY(keyPages.first().contains(QStringLiteral("Corrigé")));
        QVERIFY(keyPages.first().contains(
            QStringLiteral("%1 de la fiche n° %2")
                .arg(count > 1 ? QStringLiteral("Réponses des exercices 1 à %1").arg(count)
                               : QStringLiteral("Réponse de l'exercice 1"))
                .arg(printed)));
        // The answers must stay out of the sheet, so the heading of the key may not appear on any
        // of its pages.
        for (const QString &page : sheetPages)
            QVERIFY(!page.contains(QStringLiteral("Corrigé")));

        // Drawn here from the same identity as the program used. This can serve as the expected
        // sheet only because the identity alone settles every exercise.
        const std::vector<SheetExercise> sheet = DrawSheet(sheetId);
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            const SheetExercise &exercise = sheet[i];
            // The line end belongs to the title: without it, "Exercice 1" would also be found in
            // "Exercice 12".
            const QString title = QStringLiteral("Exercice %1\n").arg(i + 1);
            const QStringList statement = {title, exercise.Consigne.text, exercise.donnees.text,
                                           exercise.question.text, exercise.reminder};
            // Four exercises a page, in order.
            const QString &page = sheetPages[qsizetype(i / 4)];
            // Every part of the statement has to be on the one page that the index gives: index 7,
            // the eighth exercise, is on the second page, since 7 / 4 is 1. A part broken over two
            // lines in the PDF would not be found.
            QVERIFY2(std::all_of(statement.begin(), statement.end(),
                                 [&](const QString &t) { return page.contains(t); }),
                     qPrintable(statement.join(u'|')));
            // The result is the last line of the worked solution. Title and result must share a
            // page, but any page of the key will do.
            const QStringList result = {title, SolveExercise(exercise.state).back().plainText()};
            QVERIFY2(std::any_of(keyPages.begin(), keyPages.end(),
                                 [&](const QString &key) {
                                     return key.contains(result[0]) && key.contains(result[1]);
                                 }),
                     qPrintable(result.join(u'|')));
        }

        // Moved away so that the second run has to write f.pdf afresh. The key is left in place,
        // so that run must also replace an existing file and still exit with 0.
        QVERIFY(QFile::rename(folder.filePath(QStringLiteral("f.pdf")),
                              folder.filePath(QStringLiteral("first.pdf"))));
        QCOMPARE(runFiche(arguments, folder.path()).exitCode, 0);
        // The same pages, but for the date, which may change between the two runs.
        const QRegularExpression date(QStringLiteral("\\n\\d{1,2}(er)? \\S+ \\d{4}\\n"));
        // The pattern takes a whole line made of a day, perhaps followed by "er", a month's name
        // and a four-digit year, along with both its line ends. One line end is put back, so the
        // neighbouring lines stay apart.
        QStringList again = pdfPages(folder.filePath(QStringLiteral("f.pdf")));
        QStringList first = sheetPages;
        QCOMPARE(again.size(), first.size());
        // If the date were not found, the replacements would do nothing, and the comparison would
        // fail only when the day changed between the runs.
        QVERIFY(first.first().contains(date));
        first.first().replace(date, QStringLiteral("\n"));
        again.first().replace(date, QStringLiteral("\n"));
        QCOMPARE(again, first);
        // Compared as it stands, with no date cut out: the key must print nothing that changes
        // from one run to the next.
        QCOMPARE(pdfPages(folder.filePath(QStringLiteral("f-corrige.pdf"))), keyPages);

        // The printed number alone makes the same sheet again.
        QCOMPARE(runFiche({QStringLiteral("--numero"), printed, QStringLiteral("--sortie"),
                           QStringLiteral("f.pdf")},
                          folder.path())
                     .exitCode,
                 0);
        // This run was given neither --exercices nor --types, so equal pages show that both were
        // read back from the printed number. The variable first already had its date removed
        // above.
        QStringList fromPrinted = pdfPages(folder.filePath(QStringLiteral("f.pdf")));
        QCOMPARE(fromPrinted.size(), first.size());
        fromPrinted.first().replace(date, QStringLiteral("\n"));
        QCOMPARE(fromPrinted, first);
    }

    void layouts_data()
    {
        // Every row lays out 12 exercises. The pages column counts the pages of the PDF, a closing
        // blank one included, and is 12 over perPage, rounded up: five a page gives 3. With
        // --lignes alone, perPage falls from 4 to 2.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("blankLast");
        QTest::addColumn<bool>("key");
        QTest::addRow("compact") << QStringList() << 4 << 3 << false << true;
        QTest::addRow("six-a-page") << QStringList{"--par-page", "6"} << 6 << 2 << false << true;
        QTest::addRow("five-a-page") << QStringList{"--par-page=5"} << 5 << 3 << false << true;
        QTest::addRow("one-a-page") << QStringList{"--par-page", "1"} << 1 << 12 << false << true;
        QTest::addRow("rows") << QStringList{"--lignes"} << 2 << 6 << false << true;
        QTest::addRow("rows-one-a-page")
            << QStringList{"--par-page", "1", "--lignes"} << 1 << 12 << false << true;
        // Twelve exercises at four a page fill 3 pages, and a blank fourth completes the second
        // sheet of paper. At six a page there are 2 pages already, so the next row expects no
        // blank.
        QTest::addRow("double-sided") << QStringList{"--recto-verso"} << 4 << 4 << true << true;
        QTest::addRow("double-sided-even")
            << QStringList{"--recto-verso", "--par-page", "6"} << 6 << 2 << false << true;
        QTest::addRow("no-key") << QStringList{"--sans-corrige"} << 4 << 3 << false << false;
    }

    // Each layout puts its count of exercises on every page, in order; the header says how many
    // pages the sheet has and where to write; a double-sided sheet of an odd count closes on a
    // blank page; the key is left out on request.
    void layouts()
    {
        QFETCH(QStringList, options);
        QFETCH(int, perPage);
        QFETCH(int, pages);
        QFETCH(bool, blankLast);
        QFETCH(bool, key);
        QTemporaryDir folder;
        const Run run = runFiche(QStringList{"--exercices", "12", "--numero", "77", "--sortie",
                                             "f.pdf"} +
                                     options,
                                 folder.path());
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        // Compared with key and not merely looked for, so the line must be absent when
        // --sans-corrige is given.
        QCOMPARE(run.output.contains(QStringLiteral("Corrigé écrit dans f-corrige.pdf")), key);
        QStringList files = {QStringLiteral("f.pdf")};
        // Put in front to match the sorted order of filesIn.
        if (key)
            files.prepend(QStringLiteral("f-corrige.pdf"));
        QCOMPARE(filesIn(folder.path()), files);
        const QStringList sheetPages = pdfPages(folder.filePath(QStringLiteral("f.pdf")));
        QCOMPARE(sheetPages.size(), pages);
        // The blank page is in the PDF but not in the totals printed in the header and at the
        // foot: a double-sided sheet of 4 pages says 3.
        const int printedPages = blankLast ? pages - 1 : pages;
        const bool rows = options.contains(QStringLiteral("--lignes"));
        QVERIFY2(sheetPages.first().contains(
                     QStringLiteral("Exercices 1 à 12, sur %1 pages. %2")
                         .arg(printedPages)
                         .arg(rows ? QStringLiteral("Écrivez vos solutions sous chaque exercice.")
                                   : QStringLiteral("Écrivez vos solutions sur votre copie."))),
                 qPrintable(sheetPages.first()));
        for (int page = 0; page < printedPages; ++page) {
            for (int exercise = 1; exercise <= 12; ++exercise) {
                // Exercise 6 at five a page gives 5 / 5, so it belongs to page index 1. As the
                // comparison covers each pair of page and exercise, it also proves that no
                // exercise is printed twice or on a wrong page.
                const bool here = (exercise - 1) / perPage == page;
                QCOMPARE(sheetPages[page].contains(QStringLiteral("Exercice %1\n").arg(exercise)),
                         here);
            }
            QVERIFY(sheetPages[page].contains(QStringLiteral("page %1 / %2").arg(page + 1).arg(
                printedPages)));
        }
        if (blankLast)
            QCOMPARE(sheetPages.last().trimmed(), QStringLiteral("Page laissée blanche"));
    }

    // A class set: one PDF of different sheets, each with its own number, its own exercises and
    // a line for the name, each double-sided sheet from a new sheet of paper; one key booklet
    // with each sheet's key under its number, in the same order.
    void classSet()
    {
        // With no --sortie given, the program chooses the names itself, after the number of the
        // first sheet.
        QTemporaryDir folder;
        const Run run =
            runFiche({"--exercices", "12", "--numero", "2026", "--serie", "30", "--recto-verso"},
                     folder.path());
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        // The expected sheets in their order; everything below is looked up from them.
        const std::vector<SheetId> sheets = SheetSet({2026, 12, KindChoice()}, 30);
        const QString first = SheetNumberText(sheets.front());
        // Each sheet has 12 / 4 = 3 printed pages and a blank one, so 30 sheets make 120 pages.
        QCOMPARE(run.output,
                 QStringLiteral("30 fiches différentes, n° %1 à %2 : 12 exercices sur 4 pages "
                                "chacune, 120 pages écrites dans fiches-%1.pdf\nCorrigés des 30 "
                                "fiches, dans le même ordre, écrits dans fiches-%1-corrige.pdf\n")
                     .arg(first, SheetNumberText(sheets.back())));
        const QStringList sheetPages =
            pdfPages(folder.filePath(QStringLiteral("fiches-%1.pdf").arg(first)));
        const QStringList keyPages =
            pdfPages(folder.filePath(QStringLiteral("fiches-%1-corrige.pdf").arg(first)));
        QCOMPARE(sheetPages.size(), 120);
        // Kept across the sheets and only ever moved forward, so a key that came before the
        // previous sheet's would not be found: this is what checks the order of the booklet.
        qsizetype key = 0;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const QString number = SheetNumberText(sheets[i]);
            // Four pages a sheet, so sheet i starts at page index 4 * i. Its last page, at 4 * i +
            // 3, is the blank one.
            const QString &page = sheetPages[qsizetype(i) * 4];
            QVERIFY2(page.contains(QStringLiteral("Fiche n° %1\n").arg(number)),
                     qPrintable(number));
            QVERIFY(page.contains(QStringLiteral("Nom : ....")));
            QVERIFY(page.contains(SheetCheckLine(sheets[i])));
            QVERIFY(sheetPages[qsizetype(i) * 4 + 1].contains(number));
            QCOMPARE(sheetPages[qsizetype(i) * 4 + 3].trimmed(),
                     QStringLiteral("Page laissée blanche"));
            // The sheet's own exercises, as the trainer finds them by the printed number.
            for (int exercise : {1, 4, 5, 12}) {
                // Exercises 1 and 4 are the first and last of the first page, 5 opens the second
                // and 12 closes the third, since (12 - 1) / 4 is 2.
                const SheetLookup lookup = FindSheetExercise(number, QString::number(exercise));
                QVERIFY(lookup.exercise);
                QVERIFY(sheetPages[qsizetype(i) * 4 + (exercise - 1) / 4].contains(
                    lookup.exercise->donnees.text));
            }
            // Its key, after the previous sheet's.
            while (key < keyPages.size() &&
                   !keyPages[key].contains(QStringLiteral("de la fiche n° %1").arg(number)))
                ++key;
            // The search ran off the end of the booklet if this fails, meaning that the key is
            // missing or out of order.
            QVERIFY2(key < keyPages.size(), qPrintable(number));
            const SheetExercise last = DrawSheet(sheets[i]).back();
            const QString result = SolveExercise(last.state).back().plainText();
            // A key may run over to the following page, so the last exercise's result is accepted
            // on either of the two.
            QVERIFY(keyPages[key].contains(result) ||
                    (key + 1 < keyPages.size() && keyPages[key + 1].contains(result)));
        }
    }

    // A school's list: one sheet a pupil, in the list's order, each with the pupil's name on
    // every page and on its key and the class on the sheet, and nothing else of the list.
    void namedSet()
    {
        QTemporaryDir folder;
        QFile list(folder.filePath(QStringLiteral("3e B.csv")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // The sample list mixes what a school's export may hold: a byte order mark, semicolons, an
        // apostrophe, a quoted name with a comma in it and a column the sheets do not need.
        list.write("\xEF\xBB\xBFNom;Prénom;Classe;Date de naissance\r\n"
                   "Durand;Léa;3eB;14/02/2011\r\nN'Diaye;Aïssatou;3eB;01/03/2011\r\n"
                   "\"Martin, fils\";Jean;3eB;30/12/2011\r\n");
        // Closed by hand because the object outlives the run; the program must find the whole list
        // on disk.
        list.close();
        const Run run = runFiche({"--exercices", "6", "--numero", "12", "--eleves", "3e B.csv",
                                  "--par-page", "3", "--sortie", "3eB.pdf"},
                                 folder.path());
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.startsWith(QStringLiteral(
                     "Liste « 3e B.csv » : 3 élèves, colonnes Nom et Prénom ; classe 3eB ; colonne "
                     "ignorée : Date de naissance\n3 fiches différentes, n° 12-")),
                 qPrintable(run.output));
        // The family name comes first, then the first name, and the quotes around the third name
        // are gone.
        const QStringList names = {QStringLiteral("Durand Léa"), QStringLiteral("N'Diaye Aïssatou"),
                                   QStringLiteral("Martin, fils Jean")};
        const QStringList sheetPages = pdfPages(folder.filePath(QStringLiteral("3eB.pdf")));
        const QStringList keyPages = pdfPages(folder.filePath(QStringLiteral("3eB-corrige.pdf")));
        // Six exercises at three a page give 2 pages a pupil, so three pupils have 6 pages, and
        // one page of key each.
        QCOMPARE(sheetPages.size(), 6);
        QCOMPARE(keyPages.size(), 3);
        for (qsizetype i = 0; i < names.size(); ++i) {
            // The chosen number goes up by one from pupil to pupil: 12, 13, 14.
            const QString number = SheetNumberText({12 + quint32(i), 6, KindChoice()});
            QVERIFY2(sheetPages[2 * i].contains(QStringLiteral("Nom : ") + names[i]) &&
                         sheetPages[2 * i].contains(QStringLiteral("Classe : 3eB\n")),
                     qPrintable(sheetPages[2 * i]));
            // The second page has no name field like the first: the name follows the sheet's
            // number there, as it does on the key.
            QVERIFY(sheetPages[2 * i + 1].contains(
                QStringLiteral("Fiche n° %1 – %2").arg(number, names[i])));
            QVERIFY2(keyPages[i].contains(
                         QStringLiteral("de la fiche n° %1 – %2").arg(number, names[i])),
                     qPrintable(keyPages[i]));
        }
        // A birth date or a column heading on any page would mean that more of the list was
        // printed than the name and the class.
        for (const QString &page : sheetPages + keyPages)
            QVERIFY2(!page.contains(QStringLiteral("2011")) &&
                         !page.contains(QStringLiteral("Prénom")),
                     qPrintable(page));
    }

    // A name of sixty wide capitals, and its class, stay whole inside the page's margins on the
    // sheet's pages and on the key, clear of the texts beside them.
    void longNameInsidePage()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Asked for at once, since this test also runs the tool itself further down, outside
        // pdfPages.
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is not installed");
        QTemporaryDir folder;
        // Four letters fifteen times make sixty, without a space, so pdftotext reports the name as
        // a single word with a single box.
        const QString name = QStringLiteral("WŒMW").repeated(15);
        QFile list(folder.filePath(QStringLiteral("l.csv")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Nom;Classe\n" + name.toUtf8() + ";3eB\n");
        list.close();
        const Run run = runFiche({"--exercices", "6", "--numero", "12", "--eleves", "l.csv",
                                  "--par-page", "3", "--sortie", "l.pdf"},
                                 folder.path());
        QCOMPARE(run.exitCode, 0);
        // The page's margins, 15 mm on either side, in points.
        constexpr qreal Margin = 15 / 25.4 * 72;
        // With -bbox, pdftotext writes the page sizes and a box for each word, in points like
        // Margin, which comes to about 42.5. The word pattern captures the left edge, the top, the
        // right edge and the text, in that order.
        const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\""));
        const QRegularExpression word(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                           "yMax=\"[0-9.]+\">([^<]*)<"));
        for (const QString &pdf : {QStringLiteral("l.pdf"), QStringLiteral("l-corrige.pdf")}) {
            const QStringList pages = pdfPages(folder.filePath(pdf));
            // The name must be on every page in one piece: broken over two lines or cut short, it
            // would not be found.
            for (const QString &text : pages)
                QVERIFY2(text.contains(name), qPrintable(text));
            QProcess process;
            process.start(pdftotext,
                          {QStringLiteral("-bbox"), folder.filePath(pdf), QStringLiteral("-")});
            QVERIFY(process.waitForFinished(60000));
            const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
            // Takes the width of the first page and applies it to all of them.
            const QRegularExpressionMatch size = page.match(boxes);
            QVERIFY(size.hasMatch());
            // Half a point is allowed for rounding, here and on the left. On a page 595 points
            // wide, a word may end at about 553.
            const qreal right = size.captured(1).toDouble() - Margin + 0.5;
            // The words on the name's lines, by their line.
            QList<std::pair<qreal, std::pair<qreal, qreal>>> lineWords;
            QList<qreal> nameLines;
            for (const QRegularExpressionMatch &m : word.globalMatch(boxes)) {
                const qreal left = m.captured(1).toDouble();
                const qreal top = m.captured(2).toDouble();
                const qreal end = m.captured(3).toDouble();
                // Holds for every word of the PDF, not only the name, so a class or a number
                // pushed outwards by the long name is caught too.
                QVERIFY2(left >= Margin - 0.5 && end <= right, qPrintable(m.captured(4)));
                lineWords.append({top, {left, end}});
                if (m.captured(4) == name)
                    nameLines << top;
            }
            // The sheet has 6 / 3 = 2 pages with the name once on each; the key has it once.
            QCOMPARE(nameLines.size(), pdf == QStringLiteral("l.pdf") ? 2 : 1);
            for (const qreal line : nameLines) {
                QList<std::pair<qreal, qreal>> spans;
                for (const auto &[top, span] : lineWords) {
                    // Tops less than 2 points apart count as one line, as texts of different sizes
                    // on a line need not have equal tops.
                    if (qAbs(top - line) < 2)
                        spans << span;
                }
                // Sorted by left edge, so comparing neighbours is enough: each word must end
                // before the next begins, with a tenth of a point for rounding.
                std::sort(spans.begin(), spans.end());
                for (qsizetype i = 1; i < spans.size(); ++i)
                    QVERIFY(spans[i - 1].second <= spans[i].first + 0.1);
            }
        }
    }

    void wrongList_data()
    {
        // The lists are raw bytes, so that rows can hold text that is not valid UTF-8. The
        // literals are split after some escapes because a hexadecimal escape runs on as long as it
        // meets hex digits: the letter a or e that follows would be swallowed.
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::addRow("broken-unicode")
            << QByteArray("\xEF\xBB\xBFL\xE9" "a\n") << QStringList()
            << "impossible de lire la liste « l.txt » : la liste commence comme un texte Unicode "
               "mais n'en est pas un : enregistrez-la de nouveau et recommencez";
        // The bytes after Martin are valid UTF-8, so the file decodes well and it is the character
        // itself that is refused. The message gives the line, 2, but does not print the character.
        QTest::addRow("hidden-character")
            << QByteArray("L\xC3\xA9" "a\nMartin\xE2\x80\xAE" "eoZ\n") << QStringList()
            << "impossible de lire la liste « l.txt » : la ligne 2 de la liste contient un "
               "caractère invisible ou de contrôle";
        // The number of sheets follows from the names, so a --serie of 3 contradicts a list of 2.
        QTest::addRow("set-of-another-size")
            << QByteArray("Léa\nJean\n") << QStringList{"--serie", "3"}
            << "--serie 3 ne va pas avec les 2 noms de « l.txt » : une fiche par élève ; retirez "
               "--serie";
    }

    // A list that cannot be used is told, naming it, and no sheet is written.
    void wrongList()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        QTemporaryDir folder;
        // Always l.txt, the name quoted in the expected messages.
        QFile file(folder.filePath(QStringLiteral("l.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(list);
        file.close();
        const Run run = runFiche(QStringList{"--eleves", "l.txt"} + options, folder.path());
        // Exit code 1, as for a wrong option: an unusable list is a fault in what was given, not
        // in the writing.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errors, QStringLiteral("velorim-fiche : ") + message + QStringLiteral(".\n"));
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("l.txt")});
    }
};

// Creates an application object without a GUI, so this process needs no display; the PDFs are
// drawn by the program it starts. Code called directly here, such as DrawSheet and SolveExercise,
// has to work without a GUI application.
QTEST_GUILESS_MAIN(TstFiche)
#include "tst_fiche.moc"
