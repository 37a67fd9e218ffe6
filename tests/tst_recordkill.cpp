#include "pupilrecord.h"
#include "recordtables.h"
#include "sampleevents.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

// One run of the scripted pupil: its events are sampleevents::Event(0, start), (1, start) and on.
struct Run
{
    qint64 start = 0;
    int reported = 0; // the events it said were written before it was killed
};

// What another program finds in a record: SQLite's check of the whole file, and the events.
struct Found
{
    QString integrity;
    QList<PupilEvent> events;
};

Found Look(const QString &path)
{
    Found found;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"look"_s);
        database.setDatabaseName(path);
        QSqlQuery query(database);
        if (database.open() && query.exec(u"PRAGMA integrity_check"_s) && query.next())
            found.integrity = query.value(0).toString();
        query.finish();
        // Without writing a digest: the pupil's program writes them.
        if (ReadEvents(database, found.events, std::numeric_limits<int>::max()).isValid())
            found.integrity += u", and the events cannot be read"_s;
    }
    QSqlDatabase::removeDatabase(u"look"_s);
    return found;
}

} // namespace

class TestRecordKill : public QObject
{
    Q_OBJECT

private slots:
    void killedAtRandomMoments();
};

// The scripted pupil writes events as fast as it can and is killed (SIGKILL) at a random moment,
// again and again: half the times while it opens (or makes) the record, half the times once it
// is open, while it reads the events (and writes their digest) or writes. After each kill the
// record opens clean, SQLite finds it whole, and it holds every event the pupil reported written,
// and at most the one it was writing besides. Every tenth kill starts a new record, so that some
// kills fall while a record is being made.
void TestRecordKill::killedAtRandomMoments()
{
    const int kills = qEnvironmentVariableIsSet("VELORIM_KILLS")
                          ? qEnvironmentVariableIntValue("VELORIM_KILLS")
                          : 110;
    const quint32 seed = qEnvironmentVariableIsSet("VELORIM_KILL_SEED")
                             ? quint32(qEnvironmentVariableIntValue("VELORIM_KILL_SEED"))
                             : 20261218;
    QRandomGenerator random(seed);
    const QByteArray replay = "VELORIM_KILL_SEED=" + QByteArray::number(seed);
    // Milliseconds that opening the record takes, as learnt, and of writing before a kill.
    qint64 openingTime = 20;
    const int writingTime = 60;

    QTemporaryDir base;
    QString folder;
    QList<Run> runs;
    int duringOpening = 0, whileReading = 0, whileWriting = 0, written = 0;
    for (int kill = 0; kill < kills; ++kill) {
        if (kill % 10 == 0) {
            folder = base.filePath(QString::number(kill));
            runs.clear();
        }
        const Run run{1'767'225'600'000 + qint64(kill) * 1'000'000'000};
        QProcess pupil;
        pupil.start(QStringLiteral(VELORIM_RECORD_PUPIL),
                    {folder, u"0"_s, u"0"_s, QString::number(run.start)});
        QVERIFY(pupil.waitForStarted());
        QByteArray output;
        // Waits until the pupil has printed \a line, or \a milliseconds have passed when given.
        const auto waitFor = [&](const QByteArray &line, qint64 milliseconds = -1) {
            QElapsedTimer timer;
            timer.start();
            while (pupil.state() == QProcess::Running &&
                   (milliseconds < 0 ? !output.contains(line + '\n')
                                     : timer.elapsed() < milliseconds)) {
                pupil.waitForReadyRead(milliseconds < 0 ? 100
                                                        : int(milliseconds - timer.elapsed()));
                output += pupil.readAllStandardOutput();
            }
            return timer.elapsed();
        };
        waitFor("opening");
        if (random.bounded(2) == 0) {
            waitFor({}, random.bounded(openingTime + 1));
        } else {
            openingTime = (openingTime + waitFor("open") + 1) / 2;
            waitFor({}, random.bounded(writingTime + 1));
        }
        QVERIFY2(pupil.state() == QProcess::Running,
                 (pupil.readAllStandardError() + ' ' + replay).constData());
        pupil.kill();
        QVERIFY(pupil.waitForFinished());
        output += pupil.readAllStandardOutput();

        // Only whole lines were written before the kill.
        QList<QByteArray> lines = output.split('\n');
        lines.removeLast();
        if (lines.contains("read")) {
            ++whileWriting;
            runs.append({run.start, int(lines.size()) - 3});
            written += runs.constLast().reported;
        } else if (lines.contains("open")) {
            ++whileReading;
            runs.append({run.start, 0});
        } else {
            ++duringOpening;
        }

        const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder);
        QVERIFY2(record->notice().isEmpty() && !record->isInMemory(),
                 qPrintable(record->notice() + u' ' + QString::fromLatin1(replay)));
        // An unfinished record left by a kill while the record was made is gone.
        QVERIFY2(QDir(folder)
                     .entryList({u"suivi.sqlite.new-*"_s}, QDir::AllEntries | QDir::Hidden)
                     .isEmpty(),
                 replay.constData());
        const Found found = Look(record->filePath());
        QCOMPARE(found.integrity, u"ok"_s);
        const QList<PupilEvent> &events = found.events;
        qsizetype at = 0;
        for (const Run &earlier : std::as_const(runs)) {
            qsizetype count = 0;
            while (at + count < events.size() &&
                   events.at(at + count).time.toMSecsSinceEpoch() < earlier.start + 1'000'000'000)
                ++count;
            QVERIFY2(count == earlier.reported || count == earlier.reported + 1,
                     replay.constData());
            for (qsizetype n = 0; n < count; ++n)
                QVERIFY2(events.at(at + n) == sampleevents::Event(int(n), earlier.start),
                         replay.constData());
            at += count;
        }
        QVERIFY2(at == events.size(), replay.constData()); // nothing else
    }
    qInfo("%d kills: %d while the record was opened or made, %d while its events were read (and "
          "their digest written), %d while events were written; %d events reported written, all "
          "found (%s)",
          kills, duringOpening, whileReading, whileWriting, written, replay.constData());
    QVERIFY2(duringOpening >= kills / 10 && whileWriting >= kills / 10, replay.constData());
}

QTEST_GUILESS_MAIN(TestRecordKill)
#include "tst_recordkill.moc"
