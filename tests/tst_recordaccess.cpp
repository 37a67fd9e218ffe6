#include "recordaccess.h"
#include "sampleevents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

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
    void initTestCase();
    void throughTheModule();
    void withoutTheModule_data();
    void withoutTheModule();
};

void TestRecordAccess::initTestCase()
{
    // The system's own words for a load error, which the rows below name, are its untranslated
    // ones whatever the user's locale (French: "Aucun fichier ou dossier de ce type").
#ifdef LC_MESSAGES
    std::setlocale(LC_MESSAGES, "C");
#endif
}

void TestRecordAccess::throughTheModule()
{
    const QString module = QStringLiteral(VELORIM_RECORD_MODULE_FILE);
    // Named after its version, so that a module of another version is not the one looked for.
    QVERIFY(QFileInfo(module).fileName().startsWith(u"velorim-record-%1."_s.arg(RecordModuleVersion)));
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
        QCOMPARE(ModuleError(*record), QString());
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
    // What the load error says of the cause, beyond the module's file name.
    QTest::addColumn<QString>("cause");

    const QString built = QFileInfo(QStringLiteral(VELORIM_RECORD_MODULE_FILE)).fileName();
#ifdef Q_OS_WIN
    // Windows' own words for a missing file and for one that is not a library.
    const QString missing, notALibrary;
#else
    const QString missing = u"No such file"_s, notALibrary = u"file too short"_s;
#endif
    QTest::addRow("missing") << u"velorim-record-absent.so"_s << missing;
    QTest::addRow("not a library") << built << notALibrary;
    QTest::addRow("another version")
        << QStringLiteral(VELORIM_OLDER_RECORD_MODULE_FILE)
        << u"is of version %1 instead of %2"_s.arg(RecordModuleVersion - 1)
               .arg(RecordModuleVersion);
    QTest::addRow("a library without the version")
        << QDir(QLibraryInfo::path(QLibraryInfo::LibrariesPath)).filePath(u"libQt6Core.so.6"_s)
        << QString::fromLatin1(RecordModuleVersionName);
}

void TestRecordAccess::withoutTheModule()
{
    QFETCH(QString, module);
    QFETCH(QString, cause);

    QTemporaryDir scratch;
    QFile text(scratch.filePath(QFileInfo(QStringLiteral(VELORIM_RECORD_MODULE_FILE)).fileName()));
    QVERIFY(text.open(QIODevice::WriteOnly));
    QVERIFY(text.write("pas une bibliothèque\n") > 0);
    text.close();
    if (QDir::isRelativePath(module))
        module = scratch.filePath(module);
    if (!QFile::exists(module) && !module.contains(u"absent"_s))
        QSKIP("Qt's library is not where Qt says");

    // The cause is logged, and kept for whoever asks.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"record's module cannot be used.*"_s
                                            + QRegularExpression::escape(cause)));
    QTemporaryDir folder;
    const std::unique_ptr<RecordAccess> record = OpenRecord(folder.path(), module);
    QVERIFY(record->isInMemory());
    const QString error = ModuleError(*record);
    QVERIFY2(error.contains(QFileInfo(module).fileName()) && error.contains(cause),
             qPrintable(error));
    // The pupil is told once, and the run's events are kept in memory.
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

    // The program's own module is still used after.
    const std::unique_ptr<RecordAccess> kept =
        OpenRecord(folder.path(), QStringLiteral(VELORIM_RECORD_MODULE_FILE));
    QVERIFY(!kept->isInMemory());
    QVERIFY(kept->append(events.first()));
}

QTEST_GUILESS_MAIN(TestRecordAccess)
#include "tst_recordaccess.moc"
