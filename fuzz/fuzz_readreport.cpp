// libFuzzer target for the reading of pupils' reports.
//
// Every input is read twice: as it is, and with its last line replaced by the right checksum of
// what comes before it, so that the fuzzer reaches the items behind the checksum. Whatever the
// input, the reader must not fail; a fault comes with its line and problem exactly when it is an
// invalid item; and a report read writes to a file that reads back to the same report, which
// writes to the same bytes again.

#include "report.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, QByteArrayView input)
{
    std::fprintf(stderr, "report reading fault: %s; input of %lld bytes\n", what,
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

void Check(QByteArrayView input)
{
    using velorim::ReportFault;
    const velorim::ReportReading reading = velorim::ReadReport(input);
    const bool invalid = reading.fault == ReportFault::Invalid;
    if (invalid != (reading.line >= 2) || invalid == reading.problem.isEmpty())
        Fail("a fault without its line and problem, or a line without a fault", input);
    if (reading.fault != ReportFault::None)
        return;
    // Every version up to this program's is read; a report read is written in this one.
    if (reading.version < 1 || reading.version > velorim::ReportVersion ||
        reading.report.name.isEmpty())
        Fail("a report read without its version or name", input);

    const QByteArray written = velorim::WriteReport(reading.report);
    const velorim::ReportReading again = velorim::ReadReport(written);
    if (again.fault != ReportFault::None)
        Fail("a report read does not read back once written", input);
    if (!(again.report == reading.report))
        Fail("a report read reads back to another report once written", input);
    if (velorim::WriteReport(again.report) != written)
        Fail("a report written twice gives two files", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    Check(input);
    Check(Resealed(input));
    return 0;
}
