// The trainer asked to end by SIGTERM, as the desktop does at logout: it ends as at a close, its
// record closed whole, instead of being killed where it stands.
#include "pupilrecord.h"
#include "sampleevents.h"
#include "termination.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace velorim;
using namespace Qt::StringLiterals;

class TestTerminate : public QObject
{
    Q_OBJECT

private slots:
    void quitsAtTheRequest();
    void trainerClosesItsRecord();
};

// SIGTERM no longer kills the program: it asks its event loop to quit.
void TestTerminate::quitsAtTheRequest()
{
    QuitOnTerminate();
    QTimer never; // a guard: the test fails rather than waits for ever
    never.setSingleShot(true);
    QObject::connect(&never, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    never.start(60000);
    QCOMPARE(std::raise(SIGTERM), 0);
    QCOMPARE(QCoreApplication::exec(), 0);
}

// The trainer started in a home of its own on a record of earlier work, then sent SIGTERM once
// the record is open: it ends by itself, and the record is left closed (its journal written into
// it and removed, as only a close does) with its events.
void TestTerminate::trainerClosesItsRecord()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QDir dir(home.path());
    for (const QString &folder : {u"home"_s, u"config"_s, u"data"_s, u"cache"_s, u"state"_s})
        QVERIFY(dir.mkdir(folder));
    QVERIFY(dir.mkdir(u"runtime"_s));
    QFile::setPermissions(dir.filePath(u"runtime"_s),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString folder = dir.filePath(u"data/velorim"_s);
    QList<PupilEvent> earlier;
    for (int n = 0; n < 20; ++n)
        earlier.append(sampleevents::Event(n));
    {
        const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder);
        for (const PupilEvent &event : std::as_const(earlier))
            QVERIFY(record->append(event));
    }
    const QString path = QDir(folder).filePath(PupilRecord::fileName());
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(path + u"-wal"_s)); // closed

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"HOME"_s, dir.filePath(u"home"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, dir.filePath(u"data"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, dir.filePath(u"cache"_s));
    environment.insert(u"XDG_STATE_HOME"_s, dir.filePath(u"state"_s));
    environment.insert(u"XDG_RUNTIME_DIR"_s, dir.filePath(u"runtime"_s));
    QProcess trainer;
    trainer.setProcessEnvironment(environment);
    trainer.start(QStringLiteral(VELORIM_TRAINER), {});
    QVERIFY(trainer.waitForStarted());
    // The record opens once the window is on screen: its journal is there while it is open.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo::exists(path + u"-wal"_s) || trainer.state() != QProcess::Running, 60000);
    QCOMPARE(trainer.state(), QProcess::Running);
    trainer.terminate(); // SIGTERM
    QVERIFY(trainer.waitForFinished(60000));
    QCOMPARE(trainer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(trainer.exitCode(), 0);

    QVERIFY2(!QFileInfo::exists(path + u"-wal"_s), "the record was left open");
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder);
    QCOMPARE(record->notice(), QString());
    QCOMPARE(record->events(), earlier);
}

QTEST_GUILESS_MAIN(TestTerminate)
#include "tst_terminate.moc"
