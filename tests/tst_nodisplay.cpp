// Both programs started where there is no display, as on a server or in a terminal over SSH:
// their windows end in one French line and an exit status, the worksheet's terminal mode works.
#include "windowsystem.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs each program as a child process in an environment stripped of display settings, then
// compares its exit status and its whole error output with what the row expects. start_data()
// supplies the rows and start() runs once per row, fetching the columns by name, so names and
// types must agree between the two. Each run gets its own temporary folder, which serves as
// working directory, holds the runtime folder and receives the worksheet.
class TstNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void start_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, unset when empty
        QTest::addColumn<QString>("display");  // DISPLAY, unset when empty
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errors");

        // Both macros must expand to string literals, because QStringLiteral works on a literal at
        // compile time.
        const QString trainer = QStringLiteral(VELORIM_TRAINER);
        const QString fiche = QStringLiteral(VELORIM_FICHE);
        const QString trainerLine =
            u"velorim : pas d'écran pour ouvrir la fenêtre ; lancez velorim "
            u"dans une session graphique.\n"_s;
        const QString ficheLine =
            u"velorim-fiche : pas d'écran pour ouvrir la fenêtre ; donnez des "
            u"options (voir velorim-fiche --help).\n"_s;
        // The output name is relative, so the sheet lands in the child's working directory, where
        // start() looks for it.
        const QStringList sheet = {u"--exercices"_s, u"2"_s,        u"--numero"_s,
                                   u"7"_s,           u"--sortie"_s, u"fiche.pdf"_s};
        // A display that no server answers.
        const QString nowhere = u":64999"_s;
        // Held as an int because Qt Test checks the type of each streamed value against its
        // column, and "status" is declared int.
        const int none = velorim::NoDisplayExitStatus;

        QTest::addRow("trainer") << trainer << QStringList() << QString() << QString() << none
                                 << trainerLine;
        QTest::addRow("trainer-xcb")
            << trainer << QStringList() << u"xcb"_s << QString() << none << trainerLine;
        QTest::addRow("trainer-unreachable")
            << trainer << QStringList() << QString() << nowhere << none << trainerLine;
        QTest::addRow("fiche-window")
            << fiche << QStringList() << QString() << QString() << none << ficheLine;
        QTest::addRow("fiche-window-xcb")
            << fiche << QStringList() << u"xcb"_s << QString() << none << ficheLine;
        QTest::addRow("fiche-window-unreachable")
            << fiche << QStringList() << u"xcb"_s << nowhere << none << ficheLine;
        QTest::addRow("fiche-terminal")
            << fiche << sheet << QString() << QString() << 0 << QString();
        // Naming xcb without a display must not matter here: the same arguments still give status
        // 0 and an empty error output.
        QTest::addRow("fiche-terminal-xcb")
            << fiche << sheet << u"xcb"_s << QString() << 0 << QString();
    }

    void start()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(int, status);
        QFETCH(QString, errors);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed before the row's own values go in; the other way round, this loop would erase
        // them. The rest of the environment is inherited.
        for (const char *name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QString::fromLatin1(name));
        if (!platform.isEmpty())
            environment.insert(u"QT_QPA_PLATFORM"_s, platform);
        if (!display.isEmpty())
            environment.insert(u"DISPLAY"_s, display);
        // A private runtime folder, so that Qt has nothing to say about a missing one.
        QVERIFY(QDir(folder.path()).mkdir(u"runtime"_s));
        // Owner-only access, since Qt also warns about a runtime folder with wider permissions,
        // and one extra line on standard error would fail the exact comparison below.
        QFile::setPermissions(folder.filePath(u"runtime"_s), QFileDevice::ReadOwner |
                                                                 QFileDevice::WriteOwner |
                                                                 QFileDevice::ExeOwner);
        environment.insert(u"XDG_RUNTIME_DIR"_s, folder.filePath(u"runtime"_s));

        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(program, arguments);
        // False after 60 seconds, and also when the program could not be started.
        QVERIFY(process.waitForFinished(60000));
        // Not killed by a signal: no abort, no core.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // Checked after exitStatus(), because an exit code means something only after a normal
        // exit.
        QCOMPARE(process.exitCode(), status);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), errors);
        // Only the "fiche-terminal" rows expect 0. QFileInfo gives size 0 for a missing file, so
        // this catches an absent sheet as well as an empty one.
        if (status == 0)
            QVERIFY(QFileInfo(folder.filePath(u"fiche.pdf"_s)).size() > 0);
    }
};

QTEST_MAIN(TstNoDisplay)
#include "tst_nodisplay.moc"
