#include "samplereports.h"
#include "sheet.h"
#include "workedsolution.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace velorim;

namespace {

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
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A private runtime folder, so that Qt has nothing to say about a missing one.
    const QString runtime = folder + QStringLiteral("/.runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELORIM_FICHE), arguments);
    Run run;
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
    return QDir(folder)
        .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)
        .filter(QRegularExpression(QStringLiteral("^(?!\\.runtime$)")));
}

// \return the text of each page of a PDF, as pdftotext reads it.
QStringList pdfPages(const QString &pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {QStringLiteral("<pdftotext (poppler-utils) is not installed>")};
    QProcess process;
    process.start(pdftotext,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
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
        for (const char *option :
             {"--exercices N", "--numero N", "--types LISTE", "--sortie FICHIER",
              "nombre d'exercices, de 1 à 40", "--classe DOSSIER", "--csv FICHIER", "--pdf FICHIER",
              "Codes de retour : 0"})
            QVERIFY2(run.output.contains(QString::fromUtf8(option)), option);
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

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
        QTest::addRow("no-exercise")
            << QStringList{"--exercices", "0"}
            << "le nombre d'exercices doit être un entier de 1 à 40, pas « 0 »";
        QTest::addRow("too-many-exercises")
            << QStringList{"--exercices=41"}
            << "le nombre d'exercices doit être un entier de 1 à 40, pas « 41 »";
        QTest::addRow("exercises-not-a-number")
            << QStringList{"--exercices", "douze"}
            << "le nombre d'exercices doit être un entier de 1 à 40, pas « douze »";
        QTest::addRow("negative-number")
            << QStringList{"--numero", "-1"}
            << "le numéro de la fiche doit être un entier de 0 à 999999999, pas « -1 »";
        QTest::addRow("number-too-large")
            << QStringList{"--numero", "1000000000"}
            << "le numéro de la fiche doit être un entier de 0 à 999999999, pas « 1000000000 »";
        QTest::addRow("unknown-kind") << QStringList{"--types", "cos,cotangente"}
                                      << "types d'exercices inconnus « cos,cotangente » : "
                                         "choisissez parmi cos, sin, tan, angle, cote, séparés "
                                         "par des virgules";
        QTest::addRow("no-kind") << QStringList{"--types="}
                                 << "types d'exercices inconnus «  » : choisissez parmi cos, "
                                    "sin, tan, angle, cote, séparés par des virgules";
        const QString printed = SheetNumberText({2026, 12, KindChoice()});
        QString mistyped = printed;
        mistyped[mistyped.size() - 1] = mistyped.back() == u'0' ? u'1' : u'0';
        QTest::addRow("printed-number-mistyped")
            << QStringList{"--numero", mistyped}
            << "« " + mistyped +
                   " » n'est pas un numéro imprimé sur une fiche : un chiffre est "
                   "peut-être faux";
        QTest::addRow("printed-number-and-kinds")
            << QStringList{"--numero", printed, "--types", "sin"}
            << "le numéro « " + printed +
                   " » donne déjà le nombre et les types des exercices : "
                   "retirez --exercices et --types";
        QTest::addRow("csv-without-class")
            << QStringList{"--csv", "c.csv"} << "l'option --csv va avec --classe DOSSIER";
        QTest::addRow("class-without-output")
            << QStringList{"--classe", "."}
            << "l'option --classe demande --csv FICHIER, --pdf FICHIER ou les deux";
        QTest::addRow("class-and-sheet")
            << QStringList{"--numero", "5", "--classe", ".", "--csv", "c.csv"}
            << "les options --numero et --classe ne vont pas ensemble : une fiche ou les "
               "résultats de la classe, pas les deux";
        QTest::addRow("class-folder-missing") << QStringList{"--classe", "absent", "--pdf", "c.pdf"}
                                              << "le dossier « absent » n'existe pas";
        QTest::addRow("empty-output")
            << QStringList{"--sortie", ""} << "l'option --sortie attend un nom de fichier";
    }

    // One French line, a non-zero exit, and no file.
    void wrongOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const Run run = runFiche(arguments, folder.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errors, QStringLiteral("velorim-fiche : ") + message + QStringLiteral(".\n"));
        QCOMPARE(run.output, QString());
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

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
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("dossier")));
        const Run run = runFiche({QStringLiteral("--sortie"), output}, folder.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errors, QStringLiteral("velorim-fiche : impossible d'écrire la fiche : ") +
                                 QString(reason).replace(QStringLiteral("%1"), folder.path()) +
                                 QStringLiteral(".\n"));
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("dossier")});
        QCOMPARE(QDir(folder.filePath(QStringLiteral("dossier")))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // The class's results from a folder of reports: what was read and set aside is said, the
    // CSV table and the one-page PDF summary are written.
    void classResults()
    {
        QTemporaryDir folder;
        QDir dir(folder.path());
        QVERIFY(dir.mkdir(QStringLiteral("bilans")));
        const QStringList names = {QStringLiteral("Léa Dupont"), QStringLiteral("Tom Petit"),
                                   QStringLiteral("Zoé N'Diaye")};
        for (qsizetype i = 0; i < names.size(); ++i) {
            QFile file(dir.filePath(QStringLiteral("bilans/%1.txt").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(WriteReport(samplereports::Report(names[i], QStringLiteral("3e B"), 40,
                                                         quint32(i), {Skill::CosOperation})));
        }
        QFile notes(dir.filePath(QStringLiteral("bilans/notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("Rendre les bilans jeudi.\n") > 0);
        notes.close();

        const Run run =
            runFiche({QStringLiteral("--classe"), QStringLiteral("bilans"), QStringLiteral("--csv"),
                      QStringLiteral("classe.csv"), QStringLiteral("--pdf=classe.pdf")},
                     folder.path());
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
        QVERIFY(table.startsWith("\xef\xbb\xbfIdentifiant;Nom;Classe;"));
        QCOMPARE(table.count("\r\n"), 4);

        const QStringList pages = pdfPages(dir.filePath(QStringLiteral("classe.pdf")));
        QCOMPARE(pages.size(), 1);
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
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("bilans")));
        const Run run =
            runFiche(QStringList{QStringLiteral("--classe"), QStringLiteral("bilans")} + outputs,
                     folder.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errors, QStringLiteral("velorim-fiche : ") +
                                 QString(error).replace(QStringLiteral("%1"), folder.path()) +
                                 QStringLiteral(".\n"));
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("bilans")});
    }

    void sheetInPdf_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("number");
        QTest::addColumn<QString>("kinds");
        QTest::addRow("one") << 1 << 5u << "cos,sin,tan,angle,cote";
        QTest::addRow("twelve-all-kinds") << 12 << 2026u << "cos,sin,tan,angle,cote";
        QTest::addRow("forty-sides-of-sine") << 40 << 999999999u << "sin,cote";
        QTest::addRow("forty-angles") << 40 << 0u << "angle";
    }

    // pdftotext finds, on one page before "Corrigé", every exercise's number and statement, and
    // after it every exercise's number and result; the same options give the same sheet.
    void sheetInPdf()
    {
        QFETCH(int, count);
        QFETCH(quint32, number);
        QFETCH(QString, kinds);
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
        QVERIFY2(run.output.startsWith(
                     QStringLiteral("Fiche n° %1 : %2 exercice").arg(printed).arg(count)),
                 qPrintable(run.output));
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("f.pdf")});

        const QStringList pages = pdfPages(folder.filePath(QStringLiteral("f.pdf")));
        QVERIFY(!pages.isEmpty());
        QVERIFY(pages.first().contains(QStringLiteral("Trigonométrie")));
        QVERIFY(pages.first().contains(QStringLiteral("Fiche n° %1").arg(printed)));
        QVERIFY(pages.first().contains(SheetCheckLine(sheetId)));
        qsizetype key = 0;
        while (key < pages.size() && !pages[key].contains(QStringLiteral("Corrigé")))
            ++key;
        QVERIFY(key > 0 && key < pages.size());

        const std::vector<SheetExercise> sheet = DrawSheet(number, count, *ParseKindChoice(kinds));
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            const SheetExercise &exercise = sheet[i];
            const QString title = QStringLiteral("Exercice %1\n").arg(i + 1);
            const QStringList statement = {title, exercise.Consigne.text, exercise.donnees.text,
                                           exercise.question.text, exercise.reminder};
            const auto holds = [](const QString &page, const QStringList &texts) {
                return std::all_of(texts.begin(), texts.end(),
                                   [&](const QString &t) { return page.contains(t); });
            };
            QVERIFY2(std::any_of(pages.begin(), pages.begin() + key,
                                 [&](const QString &page) { return holds(page, statement); }),
                     qPrintable(statement.join(u'|')));
            const QStringList result = {title, SolveExercise(exercise.state).back().plainText()};
            QVERIFY2(std::any_of(pages.begin() + key, pages.end(),
                                 [&](const QString &page) { return holds(page, result); }),
                     qPrintable(result.join(u'|')));
        }

        QVERIFY(QFile::rename(folder.filePath(QStringLiteral("f.pdf")),
                              folder.filePath(QStringLiteral("first.pdf"))));
        QCOMPARE(runFiche(arguments, folder.path()).exitCode, 0);
        // The same pages, but for the date, which may change between the two runs.
        const QRegularExpression date(QStringLiteral("\\n\\d{1,2} \\S+ \\d{4}\\n"));
        QStringList again = pdfPages(folder.filePath(QStringLiteral("f.pdf")));
        QStringList first = pages;
        QCOMPARE(again.size(), first.size());
        QVERIFY(first.first().contains(date));
        first.first().replace(date, QStringLiteral("\n"));
        again.first().replace(date, QStringLiteral("\n"));
        QCOMPARE(again, first);

        // The printed number alone makes the same sheet again.
        QCOMPARE(runFiche({QStringLiteral("--numero"), printed, QStringLiteral("--sortie"),
                           QStringLiteral("f.pdf")},
                          folder.path())
                     .exitCode,
                 0);
        QStringList fromPrinted = pdfPages(folder.filePath(QStringLiteral("f.pdf")));
        QCOMPARE(fromPrinted.size(), first.size());
        fromPrinted.first().replace(date, QStringLiteral("\n"));
        QCOMPARE(fromPrinted, first);
    }
};

QTEST_GUILESS_MAIN(TstFiche)
#include "tst_fiche.moc"
