#include "recordaccess.h"
#include "sampleevents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

QList<PupilEvent> SampleEvents(int count)
{
    QList<PupilEvent> events;
    for (int n = 0; n < count; ++n)
        events.append(sampleevents::Event(n));
    return events;
}

} // namespace

class TestRecordAccess : public QObject
{
    Q_OBJECT

private slots:
    void throughTheModule();
    void withoutTheModule_data();
    void withoutTheModule();
};

void TestRecordAccess::throughTheModule()
{
    const QString module = QStringLiteral(VELORIM_RECORD_MODULE_FILE);
#ifndef Q_OS_WIN
    // The build's programs find it where the installed ones do, from their folder.
    QCOMPARE(QFileInfo(RecordModule()).canonicalFilePath(), QFileInfo(module).canonicalFilePath());
#endif
    QTemporaryDir folder;
    const QList<PupilEvent> events = SampleEvents(20);
    {
        const std::unique_ptr<RecordAccess> record = OpenRecord(folder.path(), module);
        QVERIFY(!record->isInMemory());
        QCOMPARE(record->notice(), QString());
        for (const PupilEvent &event : events)
            QVERIFY(record->append(event));
        QVERIFY(record->events() == events);
    }
    // Kept for the next run.
    const std::unique_ptr<RecordAccess> record = OpenRecord(folder.path(), module);
    QVERIFY(record->events() == events);
    QVERIFY(record->mastery() == MasteryOf(events));
    QVERIFY(record->mastery().exercises() > 0);
}

void TestRecordAccess::withoutTheModule_data()
{
    QTest::addColumn<QString>("module");

    QTest::addRow("missing") << u"velorim-absent.so"_s;
    QTest::addRow("not a library") << u"velorim-record.so"_s;
    QTest::addRow("a library without the opener")
        << QDir(QLibraryInfo::path(QLibraryInfo::LibrariesPath)).filePath(u"libQt6Core.so.6"_s);
}

void TestRecordAccess::withoutTheModule()
{
    QFETCH(QString, module);

    QTemporaryDir scratch;
    QFile text(scratch.filePath(u"velorim-record.so"_s));
    QVERIFY(text.open(QIODevice::WriteOnly));
    QVERIFY(text.write("pas une bibliothèque\n") > 0);
    text.close();
    if (QDir::isRelativePath(module))
        module = scratch.filePath(module);
    if (!QFile::exists(module) && !module.contains(u"absent"_s))
        QSKIP("Qt's library is not where Qt says");

    // The pupil is told once, and the run's events are kept in memory.
    QTemporaryDir folder;
    const std::unique_ptr<RecordAccess> record = OpenRecord(folder.path(), module);
    QVERIFY(record->isInMemory());
    QCOMPARE(record->notice(),
             u"Velorim ne peut pas ouvrir de carnet de progrès sur cet ordinateur\u00a0: vos "
             u"progrès de cette séance ne seront pas enregistrés."_s);
    const QList<PupilEvent> events = SampleEvents(12);
    for (const PupilEvent &event : events)
        QVERIFY(!record->append(event));
    QVERIFY(record->events() == events);
    QVERIFY(record->mastery() == MasteryOf(events));
    QVERIFY(record->mastery().exercises() > 0);
    QVERIFY(QDir(folder.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestRecordAccess)
#include "tst_recordaccess.moc"
