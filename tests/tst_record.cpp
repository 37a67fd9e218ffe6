#include "pupilrecord.h"
#include "recordtables.h"
#include "sampleevents.h"
#include "schema.h"
#include "transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace velorim {

// How a failing comparison shows an event.
char *toString(const PupilEvent &event)
{
    const RecordedExercise &exercise = event.exercise;
    return qstrdup(qPrintable(
        u"{%1 %2 type %3 %4 %5 %6 given %7 %8 sheet %9 line %10 outcome %11 \"%12\" [%13] %14 %15}"_s
            .arg(event.time.toString(Qt::ISODateWithMs), event.exerciseId)
            .arg(exercise.type)
            .arg(exercise.triangle)
            .arg(exercise.rightVertex.unicode())
            .arg(exercise.angleVertex.unicode())
            .arg(exercise.given[0])
            .arg(exercise.given[1])
            .arg(exercise.sheet
                     ? u"%1/%2"_s.arg(exercise.sheet->sheet).arg(exercise.sheet->exercise)
                     : u"none"_s)
            .arg(event.line)
            .arg(int(event.outcome))
            .arg(event.message, event.mistakes.join(u','))
            .arg(event.firstTry)
            .arg(event.helpShown)));
}

} // namespace velorim

namespace {

// A connection of the test's own, to look into a database file as another program would.
class Probe
{
public:
    explicit Probe(const QString &path, const QString &options = QString())
        : m_name(u"probe-%1"_s.arg(++s_count))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        database.setDatabaseName(path);
        database.setConnectOptions(options);
        database.open();
    }
    ~Probe() { QSqlDatabase::removeDatabase(m_name); }
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    bool run(const QString &statement) const
    {
        QSqlQuery query(database());
        return query.exec(statement);
    }
    // \return the first value that \a statement gives, or an invalid value.
    QVariant value(const QString &statement) const
    {
        QSqlQuery query(database());
        return query.exec(statement) && query.next() ? query.value(0) : QVariant();
    }

private:
    static inline int s_count = 0;
    QString m_name;
};

// \return the parts of the digest of the record that \a probe looks into.
QList<QByteArray> DigestOf(const Probe &probe)
{
    QList<QByteArray> parts;
    QSqlQuery query(probe.database());
    query.exec(u"SELECT data FROM digest ORDER BY part"_s);
    while (query.next())
        parts.append(query.value(0).toByteArray());
    return parts;
}

QString RecordIn(const QString &folder)
{
    return QDir(folder).filePath(PupilRecord::fileName());
}

QList<PupilEvent> SampleEvents(int first, int count, qint64 start = 1'767'225'600'000)
{
    QList<PupilEvent> events;
    for (int n = first; n < first + count; ++n)
        events.append(sampleevents::Event(n, start));
    return events;
}

// Writes \a events into the record in \a folder, as the trainer does.
void Write(const QString &folder, const QList<PupilEvent> &events)
{
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder);
    for (const PupilEvent &event : events)
        QVERIFY(record->append(event));
}

// \return a hash of each file's bytes under \a folder (a folder's name stands for it), sorted:
// what must all still be there, under whatever names, after the record has been opened.
QStringList Contents(const QString &folder)
{
    QStringList contents;
    QDirIterator files(folder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (file.isDir()) {
            contents.append(u"a folder"_s);
            continue;
        }
        QFile bytes(file.filePath());
        contents.append(
            bytes.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(bytes.readAll(), QCryptographicHash::Sha1).toHex()
                : u"unreadable "_s + file.fileName());
    }
    contents.sort();
    return contents;
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a script run on a small disk of its own (OnOwnDisk) came to.
struct OwnDiskRun
{
    QString skipped; // why the machine allowed no such disk; empty when the script ran
    bool succeeded = false;
    QByteArray errors;
};

// Runs \a script with sh in a user and mount namespace of its own, so that it may mount a small
// tmpfs (exiting with 77 where it cannot): $1 is \a disk, the folder to mount it on, $2 the
// scripted pupil \a pupil, $3 \a out, a folder for what it leaves, then \a more.
OwnDiskRun OnOwnDisk(const QString &script, const QString &disk, const QString &pupil,
                     const QString &out, const QStringList &more = {})
{
    OwnDiskRun result;
    if (!QFileInfo(pupil).isExecutable()) {
        result.skipped = u"the scripted pupil cannot be started by the user the test became"_s;
        return result;
    }
    const QStringList unshare = {u"--user"_s, u"--map-root-user"_s, u"--mount"_s};
    if (QProcess::execute(u"unshare"_s, unshare + QStringList{u"true"_s}) != 0) {
        result.skipped =
            u"this machine lets the test make no mount namespace (unshare) for a disk of its own"_s;
        return result;
    }
    QProcess run;
    run.start(u"unshare"_s,
              unshare + QStringList{u"sh"_s, u"-c"_s, script, u"sh"_s, disk, pupil, out} + more);
    const bool ended = run.waitForFinished(120000);
    if (ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 77) {
        result.skipped =
            u"this machine lets the test mount no tmpfs, even in a namespace of its own"_s;
        return result;
    }
    result.succeeded = ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    result.errors = run.readAllStandardError();
    return result;
}

void Put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Files keep their permissions from the test: every file and folder under \a folder is made
// readable and writable again.
void AllowEverything(const QString &folder)
{
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(folder, all);
    QDirIterator files(folder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        QFile::setPermissions(files.next(), all);
}

// Permissions do not apply to root: the tests that need them run as the user nobody, given
// \a files first: each is copied into \a shared, a folder of that user's, where it can reach them
// wherever the build is (the build may be in a folder that only root can enter). \a files then
// holds the copies' paths.
bool BecomeOrdinaryUser(const QString &shared, QStringList &files)
{
    if (geteuid() != 0)
        return true;
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        return false;
    const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto runnable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!QFile::setPermissions(shared, readable | runnable | QFileDevice::WriteOwner) ||
        chown(QFile::encodeName(shared).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
        return false;
    for (QString &file : files) {
        const QString copy = QDir(shared).filePath(QFileInfo(file).fileName());
        const auto permissions = QFileInfo(file).isExecutable() ? readable | runnable : readable;
        if (!QFile::copy(file, copy) || !QFile::setPermissions(copy, permissions) ||
            chown(QFile::encodeName(copy).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
            return false;
        file = copy;
    }
    if (setgroups(0, nullptr) != 0 ||
        setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
        setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0)
        return false;
    // Changing user makes the process one that no other may trace, the leak sanitizer included.
    prctl(PR_SET_DUMPABLE, 1);
    return true;
}

enum class Damage
{
    RandomBytes,
    CutShort,
    Empty,
    OtherDatabase,
    Folder,
    LoneJournal,
    NotReadable,
    NotWritable,
    Locked,
    FolderNotWritable,
    Newer,
    ExtraNotNullColumn,
    MissingColumn,
    OtherColumnType,
};

// Makes the event table of the record at \a path anew by \a create, with its rows, given
// \a extraValues for the columns that \a create adds after the current ones.
void RemakeEventTable(const QString &path, const QString &create,
                      const QString &extraValues = QString())
{
    const Probe probe(path);
    QVERIFY(probe.run(u"ALTER TABLE event RENAME TO old_event"_s));
    QVERIFY2(probe.run(create), qPrintable(create));
    QVERIFY(probe.run(u"INSERT INTO event SELECT *%1 FROM old_event"_s.arg(extraValues)));
    QVERIFY(probe.run(u"DROP TABLE old_event"_s));
}

// The statement that makes the event table, as the current layout has it.
QString EventTable()
{
    for (const SchemaStep &step : SchemaSteps()) {
        for (const QString &statement : step.statements) {
            if (statement.startsWith(u"CREATE TABLE event "))
                return statement;
        }
    }
    return QString();
}

// What becomes of the record's file while the trainer has it open.
enum class Gone
{
    Deleted,            // its journal files left as they are
    DeletedWithJournal, // its journal files too
    ReplacedByRecord,   // another record renamed over it
    ReplacedByFolder,
};

// What keeps the record from taking the answers.
enum class Obstacle
{
    FullAtOpening,
    FullDuringSession,
    LockedDuringSession,
};

// When the record takes the answers again.
enum class RoomBack
{
    AtNextAnswer,
    AtFlush,
    AtEnd,
};

} // namespace

class TestRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void oldestFirst();
    void newRecord();
    void digest();
    void masteryOfItsEvents_data();
    void masteryOfItsEvents();
    void transactionRollsBackUnlessCommitted();
    void migratesFromEachVersion_data();
    void migratesFromEachVersion();
    void opensFirstVersion();
    void failedStepChangesNothing();
    void damaged_data();
    void damaged();
    void heldAnswers_data();
    void heldAnswers();
    void realFullDisk_data();
    void realFullDisk();
    void realFullDiskWithoutRecord();
    void heldAnswersWrittenTogether();
    void leftScratchRemoved();
    void goneWhileOpen_data();
    void goneWhileOpen();
    void realFullDiskLittleRoomBack_data();
    void realFullDiskLittleRoomBack();
    void twoTrainersInOneProgram();
    void twoTrainersAtOnce();

private:
    QTemporaryDir m_shared;
    QString m_firstVersion = QStringLiteral(VELORIM_TEST_DATA "/record-v1.sql");
    QString m_pupil = QStringLiteral(VELORIM_RECORD_PUPIL);
    bool m_ordinaryUser = false;
};

void TestRecord::initTestCase()
{
    QStringList files = {m_firstVersion, m_pupil};
    m_ordinaryUser = m_shared.isValid() && BecomeOrdinaryUser(m_shared.path(), files);
    if (m_ordinaryUser) {
        m_firstVersion = files.at(0);
        m_pupil = files.at(1);
    }
}

void TestRecord::roundTrip_data()
{
    QTest::addColumn<QList<PupilEvent>>("events");

    QTest::addRow("a pupil's work") << SampleEvents(0, 66);
    QTest::addRow("nothing filled in") << QList<PupilEvent>{PupilEvent()};

    QList<PupilEvent> outcomes;
    for (LineOutcome outcome : {LineOutcome::Accepted, LineOutcome::Refused, LineOutcome::Solved,
                                LineOutcome::Wrong, LineOutcome::Shown}) {
        PupilEvent event = sampleevents::Event(int(outcomes.size()));
        event.outcome = outcome;
        outcomes.append(event);
    }
    QTest::addRow("every outcome") << outcomes;

    PupilEvent limits;
    limits.time = QDateTime(QDate(1, 1, 1), QTime(0, 0, 0, 1), Qt::UTC);
    limits.exerciseId = u"l'exercice \"1\"; DROP TABLE event; --"_s;
    limits.exercise.type = 255;
    limits.exercise.triangle = u"ÀÉΩ"_s;
    limits.exercise.rightVertex = QChar(0xd800); // half of a surrogate pair
    limits.exercise.angleVertex = QChar(0xffff);
    limits.exercise.given = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    limits.exercise.sheet = SheetPlace{std::numeric_limits<quint64>::max(), -1};
    limits.line = std::numeric_limits<int>::min();
    limits.outcome = LineOutcome::Wrong;
    limits.message = u"deux\nlignes\tet un ' et un \""_s;
    limits.mistakes = {QString(), u"a,b"_s, u"[\"x\"]"_s, u"é"_s, u"radians"_s};
    limits.firstTry = true;
    limits.helpShown = true;
    PupilEvent later = limits;
    later.time = QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    later.exercise.sheet = SheetPlace{0, 0};
    later.line = std::numeric_limits<int>::max();
    later.mistakes = {};
    QTest::addRow("values at their limits") << QList<PupilEvent>{limits, later};

    QList<PupilEvent> changed = SampleEvents(0, 2);
    changed[1].exercise.given[0] += 1; // the same exercise's name with other values
    changed.append(sampleevents::Event(2));
    changed[2].exercise.sheet.reset();
    QTest::addRow("one exercise's name with other values") << changed;

    PupilEvent elsewhere = sampleevents::Event(0);
    elsewhere.time = elsewhere.time.toOffsetFromUtc(2 * 3600);
    QTest::addRow("a time given in another zone") << QList<PupilEvent>{elsewhere};
}

void TestRecord::roundTrip()
{
    QFETCH(QList<PupilEvent>, events);

    QTemporaryDir folder;
    {
        const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
        QVERIFY(!record->isInMemory());
        QCOMPARE(record->notice(), QString());
        for (const PupilEvent &event : std::as_const(events))
            QVERIFY(record->append(event));
        QCOMPARE(record->events(), events);
    }
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
    const QList<PupilEvent> read = record->events();
    QCOMPARE(read, events);
    for (const PupilEvent &event : read)
        QVERIFY(!event.time.isValid() || event.time.timeSpec() == Qt::UTC);

    // The same, through the digest of the events.
    const Probe probe(RecordIn(folder.path()));
    QList<PupilEvent> digested;
    QVERIFY(!ReadEvents(probe.database(), digested, 1).isValid());
    QVERIFY(!DigestOf(probe).isEmpty());
    digested.clear();
    QVERIFY(!ReadEvents(probe.database(), digested).isValid());
    QCOMPARE(digested, events);
}

void TestRecord::oldestFirst()
{
    QList<PupilEvent> written = SampleEvents(0, 5);
    std::swap(written[0], written[3]);
    written[4].time = written[1].time; // two at the same time: in the order written
    written[4].line = 99;
    const QList<PupilEvent> oldestFirst = {written[3], written[1], written[4], written[2],
                                           written[0]};

    QTemporaryDir folder;
    Write(folder.path(), written);
    QCOMPARE(PupilRecord::open(folder.path())->events(), oldestFirst);
}

void TestRecord::newRecord()
{
    QTemporaryDir base;
    const QString folder = base.filePath(u"Velorim/Velorim"_s);
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder);
    QCOMPARE(record->filePath(), RecordIn(folder));
    QVERIFY(!record->isInMemory());
    QCOMPARE(record->notice(), QString());
    QVERIFY(record->events().isEmpty());

    const Probe probe(record->filePath());
    QCOMPARE(probe.value(u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
    QCOMPARE(probe.value(u"PRAGMA user_version"_s).toInt(), CurrentSchemaVersion());
    // Nothing but the record: it was made under another name, then renamed.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList({PupilRecord::fileName(), PupilRecord::fileName() + u"-shm"_s,
                          PupilRecord::fileName() + u"-wal"_s}));
}

void TestRecord::digest()
{
    QTemporaryDir folder;
    // Faster than one transaction an event.
    const auto writeAtOnce = [&](const QList<PupilEvent> &events) {
        const Probe probe(RecordIn(folder.path()));
        Transaction transaction(probe.database());
        EventWriter writer(probe.database());
        QVERIFY(writer.isReady());
        for (const PupilEvent &event : events)
            QVERIFY(writer.write(event));
        QVERIFY(transaction.commit());
    };
    QList<PupilEvent> events = SampleEvents(0, 2500);
    Write(folder.path(), events.mid(0, 10));
    writeAtOnce(events.mid(10));

    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
    const Probe probe(record->filePath());
    QVERIFY(DigestOf(probe).isEmpty());
    QCOMPARE(record->events(), events); // 2500 events after the digest: one is written
    const QList<QByteArray> digest = DigestOf(probe);
    QCOMPARE(digest.size(), 3); // its head and two parts of events

    const QList<PupilEvent> few = SampleEvents(2500, 3);
    for (const PupilEvent &event : few)
        QVERIFY(record->append(event));
    events += few;
    QCOMPARE(record->events(), events);
    QCOMPARE(DigestOf(probe), digest); // still in use

    // 1000 events after the digest: a part of them is added.
    const QList<PupilEvent> many = SampleEvents(2503, 1000);
    writeAtOnce(many);
    events += many;
    QCOMPARE(record->events(), events);
    const QList<QByteArray> grown = DigestOf(probe);
    QCOMPARE(grown.size(), 4);
    QCOMPARE(grown.mid(1, 2), digest.mid(1, 2));
    QCOMPARE(record->events(), events);

    // Rows taken out by hand: the digest is left aside, and made again.
    QVERIFY(probe.run(u"DELETE FROM event WHERE id = 3"_s));
    events.removeAt(2);
    QCOMPARE(record->events(), events);
    QVERIFY(DigestOf(probe) != grown);
    QCOMPARE(record->events(), events);

    // A digest that cannot be read is left aside.
    QVERIFY(probe.run(u"UPDATE digest SET data = substr(data, 1, 100) WHERE part = 1"_s));
    QCOMPARE(record->events(), events);
    QVERIFY(probe.run(u"UPDATE digest SET data = x'0100000000' WHERE part = 0"_s));
    QCOMPARE(record->events(), events);
}

void TestRecord::masteryOfItsEvents_data()
{
    QTest::addColumn<QList<PupilEvent>>("events");
    QTest::addColumn<int>("digestSpan"); // 0 for none written

    QTest::addRow("a pupil's work") << SampleEvents(0, 66) << 0;
    QTest::addRow("through the digest") << SampleEvents(0, 66) << 30;

    // Out of the order of their times, as after the clock went back: the mastery takes them in
    // that order.
    QList<PupilEvent> backwards = SampleEvents(0, 24);
    for (qsizetype i = 0; i < backwards.size(); i += 2)
        backwards[i].time = backwards[i].time.addDays(-1);
    QTest::addRow("out of order") << backwards << 0;
    QTest::addRow("out of order, through the digest") << backwards << 10;

    // An event without a time, and one of a line that no exercise has.
    QList<PupilEvent> odd = SampleEvents(0, 12);
    odd[7].time = QDateTime();
    odd[9].line = 7;
    QTest::addRow("odd events") << odd << 0;
}

void TestRecord::masteryOfItsEvents()
{
    QFETCH(QList<PupilEvent>, events);
    QFETCH(int, digestSpan);

    QTemporaryDir folder;
    Write(folder.path(), events);
    if (digestSpan > 0) {
        const Probe probe(RecordIn(folder.path()));
        QList<PupilEvent> read;
        QVERIFY(!ReadEvents(probe.database(), read, digestSpan).isValid());
        QVERIFY(!DigestOf(probe).isEmpty());
    }
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
    Mastery expected;
    for (const PupilEvent &event : record->events())
        expected.add(event);
    QVERIFY(expected.exercises() > 0);
    QVERIFY(record->mastery() == expected);

    // With an event of this run held in memory while another program writes.
    if (digestSpan == 0 && events.size() == 66) {
        const Probe probe(RecordIn(folder.path()));
        QVERIFY(probe.run(u"BEGIN EXCLUSIVE"_s));
        PupilEvent latest = events.constLast();
        latest.exerciseId = u"held"_s;
        latest.line = 1;
        latest.firstTry = true;
        QVERIFY(!record->append(latest));
        QVERIFY(probe.run(u"COMMIT"_s));
        const int before = expected.exercises();
        expected.add(latest);
        QCOMPARE(expected.exercises(), before + 1);
        QVERIFY(record->mastery() == expected);
    }
}

void TestRecord::transactionRollsBackUnlessCommitted()
{
    QTemporaryDir folder;
    const Probe probe(folder.filePath(u"base.sqlite"_s));
    QVERIFY(probe.run(u"CREATE TABLE t (x INTEGER)"_s));
    {
        Transaction transaction(probe.database());
        QVERIFY(transaction.isActive());
        QVERIFY(probe.run(u"INSERT INTO t VALUES (1)"_s));
    }
    QCOMPARE(probe.value(u"SELECT count(*) FROM t"_s).toInt(), 0);
    {
        Transaction transaction(probe.database());
        QVERIFY(probe.run(u"INSERT INTO t VALUES (2)"_s));
        QVERIFY(transaction.commit());
        QVERIFY(!transaction.isActive());
        QVERIFY(!transaction.commit());
    }
    QCOMPARE(probe.value(u"SELECT x FROM t"_s).toInt(), 2);
}

void TestRecord::migratesFromEachVersion_data()
{
    QTest::addColumn<int>("version");
    for (int version = 0; version < CurrentSchemaVersion(); ++version)
        QTest::addRow("from version %d", version) << version;
}

void TestRecord::migratesFromEachVersion()
{
    QFETCH(int, version);

    // The layout that every step from nothing gives.
    QTemporaryDir folder;
    const auto layout = [](const Probe &probe) {
        QStringList statements;
        QSqlQuery query(probe.database());
        query.exec(u"SELECT sql FROM sqlite_schema ORDER BY name"_s);
        while (query.next())
            statements.append(query.value(0).toString());
        return statements;
    };
    const Probe fresh(folder.filePath(u"fresh.sqlite"_s));
    QVERIFY(!Migrate(fresh.database()).isValid());

    const Probe old(folder.filePath(u"old.sqlite"_s));
    QVERIFY(!Migrate(old.database(), SchemaSteps().mid(0, version)).isValid());
    QCOMPARE(SchemaVersion(old.database()).value_or(-1), version);
    QVERIFY(!Migrate(old.database()).isValid());
    QCOMPARE(SchemaVersion(old.database()).value_or(-1), CurrentSchemaVersion());
    QCOMPARE(layout(old), layout(fresh));
    QVERIFY(!Migrate(old.database()).isValid()); // nothing left to do
    QCOMPARE(layout(old), layout(fresh));
}

void TestRecord::opensFirstVersion()
{
    // A record as the first version wrote it, kept as the statements that make it.
    if (!QFileInfo(m_firstVersion).isReadable())
        QSKIP("the record's first version cannot be read by the user the test became");
    QTemporaryDir folder;
    {
        QFile statements(m_firstVersion);
        QVERIFY(statements.open(QIODevice::ReadOnly | QIODevice::Text));
        const Probe probe(RecordIn(folder.path()));
        while (!statements.atEnd()) {
            const QString statement = QString::fromUtf8(statements.readLine()).trimmed();
            if (!statement.isEmpty() && !statement.startsWith(u"--"))
                QVERIFY2(probe.run(statement), qPrintable(statement));
        }
    }
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
    QCOMPARE(record->notice(), QString());
    QCOMPARE(record->events(), SampleEvents(0, 36));
}

void TestRecord::failedStepChangesNothing()
{
    QTemporaryDir folder;
    const Probe probe(folder.filePath(u"base.sqlite"_s));
    const QList<SchemaStep> steps = {
        {1, {u"CREATE TABLE a (x INTEGER)"_s}},
        {2, {u"CREATE TABLE b (x INTEGER)"_s, u"INSERT INTO a VALUES (1)"_s, u"NOT SQL"_s}},
        {3, {u"CREATE TABLE c (x INTEGER)"_s}},
    };
    QVERIFY(Migrate(probe.database(), steps).isValid());
    QCOMPARE(SchemaVersion(probe.database()).value_or(-1), 1);
    QCOMPARE(probe.value(u"SELECT group_concat(name) FROM sqlite_schema"_s).toString(), u"a"_s);
    QCOMPARE(probe.value(u"SELECT count(*) FROM a"_s).toInt(), 0);
}

void TestRecord::damaged_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("said");     // what the sentence to the pupil tells
    QTest::addColumn<bool>("setAside");    // the file is renamed and a new record made
    QTest::addColumn<bool>("inMemory");    // this run's events are kept in memory only
    QTest::addColumn<bool>("keepsEvents"); // the events written before are still read

    const QString damaged =
        u"Votre carnet de progrès était abîmé\u00a0: il est gardé sous le nom"_s;
    const QString unreadable =
        u"Votre carnet de progrès ne pouvait pas être lu\u00a0: il est gardé sous le nom"_s;
    QTest::addRow("random bytes") << Damage::RandomBytes << damaged << true << false << false;
    QTest::addRow("cut short") << Damage::CutShort << damaged << true << false << false;
    QTest::addRow("empty") << Damage::Empty << damaged << true << false << false;
    QTest::addRow("another program's database")
        << Damage::OtherDatabase << damaged << true << false << false;
    QTest::addRow("a folder in its place")
        << Damage::Folder << unreadable << true << false << false;
    QTest::addRow("a journal without its record")
        << Damage::LoneJournal << damaged << true << false << false;
    QTest::addRow("not readable") << Damage::NotReadable << unreadable << true << false << false;
    QTest::addRow("not writable")
        << Damage::NotWritable
        << u"Votre carnet de progrès ne pouvait pas être modifié\u00a0: il est gardé sous le nom"_s
        << true << false << true;
    QTest::addRow("locked by another program")
        << Damage::Locked
        << u"Votre carnet de progrès est ouvert par un autre programme\u00a0: vos progrès de cette "
           u"séance y seront écrits dès qu'il sera libre."_s
        << false << true << false;
    QTest::addRow("folder not writable")
        << Damage::FolderNotWritable
        << u"ne peut pas être modifié\u00a0: vos progrès de cette séance ne seront pas "
           u"enregistrés."_s
        << false << true << true;
    QTest::addRow("a newer version's record")
        << Damage::Newer
        << u"Votre carnet de progrès vient d'une version plus récente de Velorim\u00a0: il reste "
           u"tel quel et vos progrès de cette séance ne seront pas enregistrés."_s
        << false << true << false;
    // Tables other than those of its version: caught at opening, not at the first answer.
    QTest::addRow("an extra NOT NULL column")
        << Damage::ExtraNotNullColumn << damaged << true << false << false;
    QTest::addRow("a missing column") << Damage::MissingColumn << damaged << true << false << false;
    QTest::addRow("a column of another type")
        << Damage::OtherColumnType << damaged << true << false << false;
}

void TestRecord::damaged()
{
    QFETCH(Damage, damage);
    QFETCH(QString, said);
    QFETCH(bool, setAside);
    QFETCH(bool, inMemory);
    QFETCH(bool, keepsEvents);

    const bool needsPermissions = damage == Damage::NotReadable || damage == Damage::NotWritable ||
                                  damage == Damage::FolderNotWritable;
    if (needsPermissions && !m_ordinaryUser)
        QSKIP("permissions do not apply to root, and the test could not run as another user");

    QTemporaryDir base;
    const QString folder = base.filePath(u"Velorim"_s);
    const QString path = RecordIn(folder);
    const QList<PupilEvent> before = SampleEvents(0, 30);
    Write(folder, before);

    // What the file holds is damaged first, then what the record may do with it.
    switch (damage) {
    case Damage::RandomBytes: {
        QByteArray bytes(20000, '\0');
        for (char &byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        Put(path, bytes);
        break;
    }
    case Damage::CutShort: {
        Write(folder, SampleEvents(30, 3000)); // many pages
        const QByteArray bytes = Bytes(path);
        QVERIFY(bytes.size() > 60000);
        Put(path, bytes.first(bytes.size() / 2));
        break;
    }
    case Damage::Empty:
        Put(path, QByteArray());
        break;
    case Damage::OtherDatabase: {
        QVERIFY(QFile::remove(path));
        const Probe other(path);
        QVERIFY(other.run(u"CREATE TABLE notes (text TEXT)"_s));
        QVERIFY(other.run(u"PRAGMA user_version = 1"_s));
        break;
    }
    case Damage::Folder:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        Put(QDir(path).filePath(u"inside.txt"_s), "kept");
        break;
    case Damage::LoneJournal:
        QVERIFY(QFile::remove(path));
        Put(path + u"-wal"_s, "the end of another record");
        break;
    case Damage::Newer: {
        const Probe newer(path);
        QVERIFY(newer.run(u"PRAGMA user_version = %1"_s.arg(CurrentSchemaVersion() + 1)));
        break;
    }
    case Damage::ExtraNotNullColumn: {
        // Without a default: every insert of this program's would fail.
        QString create = EventTable();
        QVERIFY(create.endsWith(u')'));
        RemakeEventTable(path, create.insert(create.size() - 1, u", pupil TEXT NOT NULL"_s),
                         u", 'Léa'"_s);
        break;
    }
    case Damage::MissingColumn: {
        const Probe probe(path);
        QVERIFY(probe.run(u"ALTER TABLE event DROP COLUMN help_shown"_s));
        break;
    }
    case Damage::OtherColumnType: {
        QString create = EventTable();
        QVERIFY(create.contains(u"line INTEGER NOT NULL"));
        RemakeEventTable(path, create.replace(u"line INTEGER NOT NULL"_s, u"line TEXT NOT NULL"_s));
        break;
    }
    default:
        break;
    }
    const QStringList contents = Contents(folder);
    std::optional<Probe> locker;
    switch (damage) {
    case Damage::NotReadable:
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        break;
    case Damage::NotWritable:
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        break;
    case Damage::FolderNotWritable:
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        break;
    case Damage::Locked:
        locker.emplace(path);
        QVERIFY(locker->run(u"PRAGMA locking_mode = EXCLUSIVE"_s));
        QVERIFY(locker->run(u"BEGIN EXCLUSIVE"_s));
        QCOMPARE(locker->value(u"SELECT count(*) FROM event"_s).toInt(), before.size());
        break;
    default:
        break;
    }
    const QByteArray bytes = Bytes(path);

    const PupilEvent event = sampleevents::Event(100);
    {
        const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder);
        QVERIFY2(record->notice().contains(said), qPrintable(record->notice()));
        QCOMPARE(record->isInMemory(), inMemory);
        QCOMPARE(record->filePath(), path);
        if (setAside) {
            // Named in the sentence, by a dated name.
            QStringList asides = QDir(folder).entryList({u"suivi-*"_s});
            asides.replaceInStrings(QRegularExpression(u"-(wal|shm|journal)$"_s), QString());
            asides.removeDuplicates();
            QCOMPARE(asides.size(), 1);
            const QString aside = QDir(folder).filePath(asides.first());
            QVERIFY2(record->notice().contains(u"«\u00a0%1\u00a0»"_s.arg(aside)),
                     qPrintable(record->notice()));
            QVERIFY(QFileInfo::exists(path));
        }
        const QList<PupilEvent> kept = keepsEvents ? before : QList<PupilEvent>();
        QCOMPARE(record->events(), kept);
        // The trainer goes on.
        QCOMPARE(record->append(event), !inMemory);
        QCOMPARE(record->events(), kept + QList<PupilEvent>{event});
        if (!setAside)
            QCOMPARE(Bytes(path), bytes); // untouched
        locker.reset(); // the other program lets the record go: the event is written at the end
    }
    if (damage != Damage::Locked && !setAside)
        QCOMPARE(Bytes(path), bytes); // even after the record is closed
    AllowEverything(folder);

    // Nothing was deleted (a locked record is written once free, so its bytes change).
    const QStringList after = Contents(folder);
    if (damage != Damage::Locked)
        QVERIFY2(std::includes(after.cbegin(), after.cend(), contents.cbegin(), contents.cend()),
                 qPrintable(after.join(u' ') + u" lacks some of "_s + contents.join(u' ')));

    // What was written is there at the next start.
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder);
    if (damage == Damage::Locked) {
        QCOMPARE(record->notice(), QString());
        QCOMPARE(record->events(), before + QList<PupilEvent>{event});
    } else if (!inMemory) {
        QCOMPARE(record->notice(), QString());
        QCOMPARE(record->events(), (keepsEvents ? before : QList<PupilEvent>()) + QList{event});
    }
}

namespace notices {

const QString FullAtOpening =
    u"Le disque est plein\u00a0: vos progrès déjà enregistrés sont gardés, et ceux de cette séance "
    u"le seront dès qu'il y aura de la place."_s;
const QString HeldOnFullDisk =
    u"Le disque est plein\u00a0: vos réponses sont gardées pour l'instant, mais pas encore "
    u"enregistrées dans votre carnet de progrès."_s;
const QString Saved = u"Vos réponses sont maintenant enregistrées dans votre carnet de progrès."_s;
const QString HeldWhileGone =
    u"Votre carnet de progrès a été supprimé ou remplacé pendant la séance\u00a0: vos réponses "
    u"sont gardées pour l'instant, mais pas encore enregistrées."_s;
const QString SavedInNew = u"Votre carnet de progrès a été supprimé pendant la séance\u00a0: vos "
                           u"réponses sont maintenant enregistrées dans un nouveau carnet."_s;
const QString SavedInReplacement =
    u"Votre carnet de progrès a été remplacé pendant la séance\u00a0: vos réponses sont "
    u"maintenant enregistrées dans le carnet qui a pris sa place."_s;
const QString FullWithoutRecord =
    u"Le disque est plein\u00a0: vos progrès de cette séance seront enregistrés dès qu'il y aura "
    u"de la place."_s;

} // namespace notices

void TestRecord::heldAnswers_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<RoomBack>("roomBack");
    QTest::addColumn<QString>("said"); // when the first answer is held

    QTest::addRow("full at opening, room back at the next answer")
        << Obstacle::FullAtOpening << RoomBack::AtNextAnswer << notices::FullAtOpening;
    QTest::addRow("full at opening, room back at the end")
        << Obstacle::FullAtOpening << RoomBack::AtEnd << notices::FullAtOpening;
    QTest::addRow("full during a session, room back at flush")
        << Obstacle::FullDuringSession << RoomBack::AtFlush << notices::HeldOnFullDisk;
    QTest::addRow("full during a session, room back at the next answer")
        << Obstacle::FullDuringSession << RoomBack::AtNextAnswer << notices::HeldOnFullDisk;
    QTest::addRow("locked during a session, free at flush")
        << Obstacle::LockedDuringSession << RoomBack::AtFlush
        << u"Votre carnet de progrès est utilisé par un autre programme\u00a0: vos réponses sont "
           u"gardées pour l'instant, mais pas encore enregistrées."_s;
}

// Answers that cannot be written are held, told once, and written in order once the record takes
// them. A full disk on any machine: SQLite's page limit makes it answer SQLITE_FULL, as on a disk
// that holds no more than the record as it is.
void TestRecord::heldAnswers()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(RoomBack, roomBack);
    QFETCH(QString, said);

    QTemporaryDir folder;
    const QString path = RecordIn(folder.path());
    const QList<PupilEvent> before = SampleEvents(0, 30);
    Write(folder.path(), before);
    const QByteArray bytes = Bytes(path);
    const bool atOpening = obstacle == Obstacle::FullAtOpening;

    QList<PupilEvent> session; // this run's answers, in order
    int next = 100;
    const auto answer = [&] {
        session.append(sampleevents::Event(next++));
        return session.constLast();
    };
    std::optional<Probe> locker;
    {
        const std::unique_ptr<PupilRecord> record =
            PupilRecord::open(folder.path(), atOpening ? 1 : 0);
        switch (obstacle) {
        case Obstacle::FullAtOpening:
            QCOMPARE(record->notice(), said);
            QVERIFY(record->isInMemory());
            QCOMPARE(record->events(), before); // still read
            break;
        case Obstacle::FullDuringSession:
            QCOMPARE(record->notice(), QString());
            record->setPageLimit(1); // no page more than it has
            while (record->append(answer())) {
                QCOMPARE(record->notice(), QString());
                QVERIFY2(next < 1000, "the record never filled its pages");
            }
            QCOMPARE(record->notice(), said);
            break;
        case Obstacle::LockedDuringSession:
            QVERIFY(record->append(answer()));
            locker.emplace(path);
            QVERIFY(locker->run(u"BEGIN EXCLUSIVE"_s));
            QVERIFY(!record->append(answer()));
            QCOMPARE(record->notice(), said);
            break;
        }
        for (int n = 0; n < 3; ++n) {
            QVERIFY(!record->append(answer()));
            QCOMPARE(record->notice(), said); // told once
        }
        QVERIFY(!record->flush());
        QCOMPARE(record->heldCount(), atOpening ? 3 : 4);
        QCOMPARE(record->events(), before + session);
        if (atOpening)
            QCOMPARE(Bytes(path), bytes);                                       // untouched
        QCOMPARE(QDir(folder.path()).entryList({u"suivi-*"_s}), QStringList()); // nothing aside

        // Room again, or the other program done.
        record->setPageLimit(0);
        if (locker)
            QVERIFY(locker->run(u"COMMIT"_s));
        switch (roomBack) {
        case RoomBack::AtNextAnswer:
            QVERIFY(record->append(answer()));
            break;
        case RoomBack::AtFlush:
            QVERIFY(record->flush());
            break;
        case RoomBack::AtEnd:
            break;
        }
        if (roomBack != RoomBack::AtEnd) {
            QCOMPARE(record->heldCount(), 0);
            QCOMPARE(record->notice(), notices::Saved);
            QVERIFY(!record->isInMemory());
            QCOMPARE(record->events(), before + session);
        }
    }
    locker.reset();
    // Every answer, once, in order.
    QCOMPARE(PupilRecord::open(folder.path())->events(), before + session);
    QCOMPARE(QDir(folder.path()).entryList({u"suivi-*"_s}), QStringList());
}

void TestRecord::realFullDisk_data()
{
    QTest::addColumn<bool>("atOpening"); // or during the session

    QTest::addRow("full at opening") << true;
    QTest::addRow("full during a session") << false;
}

// The scripted pupil on a small disk of its own (a tmpfs in a mount namespace), filled by another
// program: the earlier work is kept untouched, the answers are held, then written once there is
// room again.
void TestRecord::realFullDisk()
{
    QFETCH(bool, atOpening);

    QTemporaryDir base;
    const QString disk = base.filePath(u"disk"_s);
    const QString out = base.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(disk) && QDir().mkpath(out + u"/after"_s));
    const QString script = uR"(
        disk="$1" pupil="$2" out="$3" filler="$1/filler" start=1767225600000
        mount -t tmpfs -o size=256k tmpfs "$disk" || exit 77
        "$pupil" "$disk" 0 30 $start > /dev/null || exit 1
        cp "$disk/suivi.sqlite" "$out/before.sqlite"
        if [ "$4" = opening ]; then
            "$pupil" "$disk" 100 5 $start --hold --full -1 99 "$filler" > "$out/while-full.txt"
            cp "$disk/suivi.sqlite" "$out/while-full.sqlite"
            ls -A "$disk" > "$out/while-full-files.txt"
            "$pupil" "$disk" 200 10 $start --hold --full -1 3 "$filler" > "$out/run.txt"
        else
            "$pupil" "$disk" 200 20 $start --hold --full 3 12 "$filler" > "$out/run.txt"
        fi
        cp "$disk/suivi.sqlite" "$out/after/"
        ls -A "$disk" > "$out/files.txt"
    )"_s;
    const OwnDiskRun run =
        OnOwnDisk(script, disk, m_pupil, out, {atOpening ? u"opening"_s : u"session"_s});
    if (!run.skipped.isEmpty())
        QSKIP(qPrintable(run.skipped));
    QVERIFY2(run.succeeded, run.errors.constData());
    const auto lines = [&](const QString &name) {
        return QString::fromUtf8(Bytes(QDir(out).filePath(name))).split(u'\n', Qt::SkipEmptyParts);
    };

    if (atOpening) {
        // A whole run on the full disk: the record is left as it was, nothing is set aside, and
        // the run's answers are held to its end (the trainer then tells how many).
        const QStringList whileFull = lines(u"while-full.txt"_s);
        QVERIFY2(whileFull.contains(u"notice "_s + notices::FullAtOpening),
                 qPrintable(whileFull.join(u'|')));
        QVERIFY(whileFull.contains(u"earlier 30"_s));
        QCOMPARE(whileFull.constLast(), u"held 5"_s);
        QCOMPARE(lines(u"while-full-files.txt"_s).filter(u"suivi-"_s), QStringList());
        const QByteArray before = Bytes(QDir(out).filePath(u"before.sqlite"_s));
        QVERIFY(!before.isEmpty());
        QCOMPARE(Bytes(QDir(out).filePath(u"while-full.sqlite"_s)), before);
    }
    const QStringList told = lines(u"run.txt"_s);
    const QString said = told.join(u'|');
    QVERIFY2(told.contains(u"notice "_s +
                           (atOpening ? notices::FullAtOpening : notices::HeldOnFullDisk)),
             qPrintable(said));
    QVERIFY2(told.filter(u" held"_s).size() >= (atOpening ? 3 : 1), qPrintable(said));
    QVERIFY2(told.contains(u"notice "_s + notices::Saved), qPrintable(said));
    QCOMPARE(told.constLast(), u"held 0"_s);
    QCOMPARE(lines(u"files.txt"_s).filter(u"suivi-"_s), QStringList());

    // Every answer written once there was room, once, in order.
    QList<PupilEvent> expected = SampleEvents(0, 30);
    for (int n = 200; n < (atOpening ? 210 : 220); ++n)
        expected.append(sampleevents::Event(n));
    QCOMPARE(PupilRecord::open(out + u"/after"_s)->events(), expected);
}

// The first run on a disk already full: no record to keep, so the sentence speaks of this
// run's progress only; the record is made and the answers written once there is room.
void TestRecord::realFullDiskWithoutRecord()
{
    QTemporaryDir base;
    const QString disk = base.filePath(u"disk"_s);
    const QString out = base.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(disk) && QDir().mkpath(out));
    const QString script = uR"(
        disk="$1" pupil="$2" out="$3" start=1767225600000
        mount -t tmpfs -o size=256k tmpfs "$disk" || exit 77
        "$pupil" "$disk/velorim" 200 10 $start --hold --full -1 3 "$disk/filler" > "$out/run.txt"
        cp "$disk/velorim/suivi.sqlite" "$out/"
    )"_s;
    const OwnDiskRun run = OnOwnDisk(script, disk, m_pupil, out);
    if (!run.skipped.isEmpty())
        QSKIP(qPrintable(run.skipped));
    QVERIFY2(run.succeeded, run.errors.constData());
    const QStringList told =
        QString::fromUtf8(Bytes(QDir(out).filePath(u"run.txt"_s))).split(u'\n', Qt::SkipEmptyParts);
    const QString said = told.join(u'|');
    QVERIFY2(told.contains(u"notice "_s + notices::FullWithoutRecord), qPrintable(said));
    QVERIFY2(told.contains(u"notice "_s + notices::Saved), qPrintable(said));
    QCOMPARE(told.constLast(), u"held 0"_s);
    QList<PupilEvent> expected;
    for (int n = 200; n < 210; ++n)
        expected.append(sampleevents::Event(n));
    QCOMPARE(PupilRecord::open(out)->events(), expected);
}

// The answers held are written in one transaction: room for a page more than the record has is
// not enough for all of them, and then none is written, rather than as many as that page takes.
void TestRecord::heldAnswersWrittenTogether()
{
    QTemporaryDir folder;
    QList<PupilEvent> before = SampleEvents(0, 30);
    Write(folder.path(), before);
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
    record->setPageLimit(1); // no page more than it has: the last page takes a few answers more
    QList<PupilEvent> held;
    for (int n = 100; held.size() < 200; ++n) {
        QVERIFY2(n < 1000, "the record never filled its pages");
        (record->append(sampleevents::Event(n)) ? before : held).append(sampleevents::Event(n));
    }
    const Probe probe(RecordIn(folder.path()));
    const int pages = probe.value(u"PRAGMA page_count"_s).toInt();
    QVERIFY(pages > 1);

    // Two pages more: room for most of them, not for all.
    record->setPageLimit(pages + 2);
    QVERIFY(!record->flush());
    QCOMPARE(record->heldCount(), held.size());
    QCOMPARE(probe.value(u"SELECT count(*) FROM event"_s).toInt(), before.size());

    record->setPageLimit(0);
    QVERIFY(record->flush());
    QCOMPARE(record->heldCount(), 0);
    QCOMPARE(record->notice(), notices::Saved);
    QCOMPARE(probe.value(u"SELECT count(*) FROM event"_s).toInt(), before.size() + held.size());
    QCOMPARE(record->events(), before + held);
}

void TestRecord::realFullDiskLittleRoomBack_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("room"); // bytes given back

    QTest::addRow("100 held, 64 kB back") << 100 << 64 * 1024;
    QTest::addRow("200 held, 128 kB back") << 200 << 128 * 1024;
    QTest::addRow("200 held, 1 MB back") << 200 << 1024 * 1024;
}

// The scripted pupil's answers are held while its disk (a tmpfs of its own) is full, then a
// little room comes back: the held answers are all written at once, and the journal that held
// them is written into the record and emptied, leaving the disk the room it gave.
void TestRecord::realFullDiskLittleRoomBack()
{
    QFETCH(int, held);
    QFETCH(int, room);

    QTemporaryDir base;
    const QString disk = base.filePath(u"disk"_s);
    const QString out = base.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(disk) && QDir().mkpath(out + u"/after"_s));
    const QString script = uR"(
        disk="$1" pupil="$2" out="$3" held="$4" room="$5" start=1767225600000
        mount -t tmpfs -o size=2m tmpfs "$disk" || exit 77
        "$pupil" "$disk" 0 30 $start > /dev/null || exit 1
        "$pupil" "$disk" 200 $((held + 1)) $start --hold --full 0 $held "$disk/filler" \
            --room $room > "$out/run.txt" || exit 1
        df -B1 --output=avail "$disk" | tail -n 1 > "$out/room.txt"
        cp "$disk/suivi.sqlite" "$out/after/"
        ls -A "$disk" > "$out/files.txt"
    )"_s;
    const OwnDiskRun run =
        OnOwnDisk(script, disk, m_pupil, out, {QString::number(held), QString::number(room)});
    if (!run.skipped.isEmpty())
        QSKIP(qPrintable(run.skipped));
    QVERIFY2(run.succeeded, run.errors.constData());
    const auto text = [&](const QString &name) {
        return QString::fromUtf8(Bytes(QDir(out).filePath(name)));
    };
    const QStringList told = text(u"run.txt"_s).split(u'\n', Qt::SkipEmptyParts);
    const QString said = told.join(u'|');
    QCOMPARE(told.filter(QRegularExpression(u"^\\d+ held$"_s)).size(), held);
    QVERIFY2(told.contains(u"notice "_s + notices::HeldOnFullDisk), qPrintable(said));
    QVERIFY2(told.contains(u"notice "_s + notices::Saved), qPrintable(said));
    QCOMPARE(told.constLast(), u"held 0"_s); // none told lost at the end

    // No journal left beside the record, and the disk keeps most of the room it was given.
    const QStringList files = text(u"files.txt"_s).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(!files.contains(u"suivi.sqlite-wal"_s), qPrintable(files.join(u' ')));
    bool number = false;
    const qint64 left = text(u"room.txt"_s).trimmed().toLongLong(&number);
    QVERIFY(number);
    QVERIFY2(left >= room / 2, qPrintable(QString::number(left)));

    QList<PupilEvent> expected = SampleEvents(0, 30);
    for (int n = 200; n <= 200 + held; ++n)
        expected.append(sampleevents::Event(n));
    QCOMPARE(PupilRecord::open(out + u"/after"_s)->events(), expected);
}

// A creation of the record killed half-way leaves its unfinished record under a name of its own,
// after its process: removed at the next start, with its journal files, once that process has
// ended; nothing else is, neither the record nor a file of another name nor a folder.
void TestRecord::leftScratchRemoved()
{
    QProcess ended;
    ended.start(u"true"_s, {});
    QVERIFY(ended.waitForStarted());
    const QString gone = QString::number(ended.processId());
    QVERIFY(ended.waitForFinished());
    const QString running = QString::number(getppid());

    QTemporaryDir folder;
    const QList<PupilEvent> before = SampleEvents(0, 5);
    Write(folder.path(), before);
    const QDir dir(folder.path());
    const QString scratch = u"suivi.sqlite.new-"_s;
    for (const QString &suffix : {u""_s, u"-wal"_s, u"-shm"_s, u"-journal"_s})
        Put(dir.filePath(scratch + gone + suffix), "unfinished");
    const QStringList kept = {
        u"autre.sqlite.new-"_s + gone,
        scratch + running,
        scratch + running + u"-wal"_s,
        scratch + gone + u".copie"_s,
        scratch + u"12a"_s,
        u"suivi.sqlite.new"_s,
        u"suivi.sqlite"_s,
    };
    for (const QString &name : kept) {
        if (!dir.exists(name))
            Put(dir.filePath(name), "kept");
    }
    QVERIFY(dir.mkdir(scratch + u"1"_s)); // a folder: not a file this program makes

    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
    QCOMPARE(record->notice(), QString());
    QCOMPARE(record->events(), before);
    QStringList left = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.removeAll(u"suivi.sqlite-wal"_s);
    left.removeAll(u"suivi.sqlite-shm"_s);
    QStringList expected = kept + QStringList{scratch + u"1"_s};
    expected.sort();
    QCOMPARE(left, expected);
}

void TestRecord::goneWhileOpen_data()
{
    QTest::addColumn<Gone>("gone");

    QTest::addRow("deleted") << Gone::Deleted;
    QTest::addRow("deleted with its journal") << Gone::DeletedWithJournal;
    QTest::addRow("replaced by a record") << Gone::ReplacedByRecord;
    QTest::addRow("replaced by a folder") << Gone::ReplacedByFolder;
}

// The record's file deleted or replaced while the trainer has it open: noticed at the next answer,
// which is never written into the file gone nor its journal. A new record is made in its place,
// or the record put there takes it; where something else is there, the answers are held, told,
// and written once a record can be made there.
void TestRecord::goneWhileOpen()
{
    QFETCH(Gone, gone);

    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString path = RecordIn(folder.path());
    const QList<PupilEvent> other = SampleEvents(50, 3);
    Write(elsewhere.path(), other);
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
    for (const PupilEvent &event : SampleEvents(0, 5))
        QVERIFY(record->append(event));
    QVERIFY(QFileInfo::exists(path + u"-wal"_s)); // the latest answers are in the journal

    switch (gone) {
    case Gone::Deleted:
        QVERIFY(QFile::remove(path));
        break;
    case Gone::DeletedWithJournal:
        for (const QString &suffix : {u""_s, u"-wal"_s, u"-shm"_s})
            QVERIFY(QFile::remove(path + suffix));
        break;
    case Gone::ReplacedByRecord:
        QVERIFY(std::rename(QFile::encodeName(RecordIn(elsewhere.path())).constData(),
                            QFile::encodeName(path).constData()) == 0);
        break;
    case Gone::ReplacedByFolder:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        break;
    }
    QList<PupilEvent> after = SampleEvents(100, 1);
    if (gone == Gone::ReplacedByFolder) {
        QVERIFY(!record->append(after.constLast()));
        QCOMPARE(record->notice(), notices::HeldWhileGone);
        after.append(sampleevents::Event(101));
        QVERIFY(!record->append(after.constLast()));
        QCOMPARE(record->heldCount(), 2);
        QVERIFY(QFileInfo(path).isDir()); // left as it is
        QVERIFY(QDir().rmdir(path));
        QVERIFY(record->flush());
    } else {
        QVERIFY(record->append(after.constLast()));
    }
    QCOMPARE(record->heldCount(), 0);
    QCOMPARE(record->notice(),
             gone == Gone::ReplacedByRecord ? notices::SavedInReplacement : notices::SavedInNew);
    const QList<PupilEvent> expected = gone == Gone::ReplacedByRecord ? other + after : after;
    QCOMPARE(record->events(), expected);
    // The answers after go on into the record there now.
    after.append(sampleevents::Event(102));
    QVERIFY(record->append(after.constLast()));
    const Probe probe(path);
    QCOMPARE(probe.value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    QCOMPARE(PupilRecord::open(folder.path())->events(),
             (gone == Gone::ReplacedByRecord ? other : QList<PupilEvent>()) + after);
}

void TestRecord::twoTrainersInOneProgram()
{
    QTemporaryDir folder;
    const std::unique_ptr<PupilRecord> first = PupilRecord::open(folder.path());
    const std::unique_ptr<PupilRecord> second = PupilRecord::open(folder.path());
    const QList<PupilEvent> events = SampleEvents(0, 100);
    for (qsizetype n = 0; n < events.size(); ++n)
        QVERIFY((n % 3 ? first : second)->append(events.at(n)));
    QCOMPARE(first->events(), events);
    QCOMPARE(second->events(), events);
}

void TestRecord::twoTrainersAtOnce()
{
    // Another program writes its events while this one writes its own, into the same record.
    if (!QFileInfo(m_pupil).isExecutable())
        QSKIP("the scripted pupil cannot be started by the user the test became");
    QTemporaryDir folder;
    const qint64 otherStart = 1'767'225'600'005;
    QProcess other;
    other.start(m_pupil, {folder.path(), u"0"_s, u"300"_s, QString::number(otherStart)});
    QVERIFY(other.waitForStarted());
    const QList<PupilEvent> mine = SampleEvents(0, 300);
    {
        const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder.path());
        QVERIFY(!record->isInMemory());
        for (const PupilEvent &event : mine)
            QVERIFY(record->append(event));
    }
    QVERIFY(other.waitForFinished(60000));
    QCOMPARE(other.exitCode(), 0);

    QList<PupilEvent> all = mine + SampleEvents(0, 300, otherStart);
    std::stable_sort(all.begin(), all.end(),
                     [](const PupilEvent &a, const PupilEvent &b) { return a.time < b.time; });
    QCOMPARE(PupilRecord::open(folder.path())->events(), all);
    const Probe probe(RecordIn(folder.path()));
    QCOMPARE(probe.value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
}

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
