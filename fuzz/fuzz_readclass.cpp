// libFuzzer target for the reading of a class's reports, a folder of them at a time.
//
// An input is cut into at most eight reports at each line "--8<--"; each is written to a file
// of its own, its last line replaced by the right checksum of what comes before it so that the
// fuzzer reaches the items behind the checksum, and the folder is read as the teacher's program
// reads a class, then written as its CSV file. Whatever the input, the reading must not fail
// (nor overflow, which the sanitizers catch); every file is either a pupil's or set aside, once;
// every report kept is one that a pupil's record can give; a report is in doubt exactly when
// another one gives its identifier under another name; the CSV file has one line per pupil, all
// of the same fields, and no identifier of a report in doubt outside its doubt.

#include "classresults.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, QByteArrayView input)
{
    std::fprintf(stderr, "class reading fault: %s; input of %lld bytes\n", what,
                 static_cast<long long>(input.size()));
    std::abort();
}

QByteArray Resealed(QByteArrayView input)
{
    QByteArray bytes = input.toByteArray();
    const qsizetype check = bytes.lastIndexOf("\ncontrole\t");
    if (check >= 0)
        bytes.truncate(check + 1);
    return bytes + "controle\tcrc32\t" +
           QByteArray::number(velorim::Crc32(bytes), 16).rightJustified(8, '0') + '\n';
}

// \return the fields of each line of \a csv (after its mark), as a spreadsheet reads them:
// ";" between fields, quoted fields with doubled quotes inside, CR LF after each line.
QList<QStringList> CsvLines(const QString &csv)
{
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        if (quoted) {
            if (c == u'"' && i + 1 < csv.size() && csv[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            fields << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < csv.size() && csv[i + 1] == u'\n') {
            fields << field;
            lines << fields;
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return lines;
}

} // namespace

// Qt keeps a collator for the sorting of names from its first use on: it is made before the
// inputs, so that it is not taken for a leak of one.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    QTemporaryDir folder;
    QFile(QDir(folder.path()).filePath(QStringLiteral("b"))).open(QIODevice::WriteOnly);
    QFile(QDir(folder.path()).filePath(QStringLiteral("a"))).open(QIODevice::WriteOnly);
    velorim::ClassResults results;
    velorim::AddReportFiles(results, {folder.path()}, QDateTime::currentDateTimeUtc());
    velorim::ClassCsv(results);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace velorim;
    const QByteArrayView input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    static QTemporaryDir folder;
    QDir dir(folder.path());
    for (const QString &old : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(old);

    QList<QByteArray> reports;
    qsizetype from = 0;
    while (reports.size() < 8) {
        const qsizetype cut = input.indexOf(QByteArrayView("\n--8<--\n"), from);
        reports << Resealed(input.sliced(from, (cut < 0 ? input.size() : cut) - from));
        if (cut < 0)
            break;
        from = cut + 8;
    }
    for (qsizetype i = 0; i < reports.size(); ++i) {
        QFile file(dir.filePath(QStringLiteral("bilan-%1.txt").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(reports[i]) != reports[i].size())
            Fail("a report could not be written to try it", input);
    }

    const QDateTime now(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC);
    ClassResults results;
    AddReportFiles(results, {folder.path()}, now);
    if (results.pupils.size() + results.setAside.size() != std::size_t(reports.size()))
        Fail("a file neither a pupil's nor set aside, or both", input);
    for (const ReportFile &file : results.pupils) {
        const PupilReport &report = file.report;
        if (!ReportImpossibility(report, now).isEmpty())
            Fail("a report kept that no record can give", input);
        const double rate = FirstTryRate(report);
        if (!(rate == -1 || (rate >= 0 && rate <= 1)))
            Fail("a rate of first tries out of its range", input);
        bool conflict = false;
        for (const ReportFile &other : results.pupils)
            conflict = conflict || IdentifierConflict(report, other.report);
        if (conflict == file.doubt.isEmpty())
            Fail("a report in doubt without a conflict, or a conflict without a doubt", input);
        if (ListedFileName(file.path).contains(u'\n'))
            Fail("a file's name on two lines", input);
    }

    const QByteArray csv = ClassCsv(results);
    if (!csv.startsWith("\xef\xbb\xbf"))
        Fail("a CSV file without its mark", input);
    const QList<QStringList> lines = CsvLines(QString::fromUtf8(csv.sliced(3)));
    if (lines.size() != qsizetype(results.pupils.size()) + 1)
        Fail("a CSV file without one line per pupil", input);
    for (const QStringList &line : lines) {
        if (line.size() != lines.first().size())
            Fail("a CSV line of another number of fields", input);
        if (!line.last().isEmpty() && !line.first().isEmpty() && &line != &lines.first())
            Fail("a pupil in doubt with an identifier in the CSV file", input);
    }
    return 0;
}
