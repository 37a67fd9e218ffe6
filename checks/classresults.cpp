/*
 * Turns the files of a class into one report per pupil, a list of files set aside with their
 * reasons, and the texts, means and CSV drawn from them. AddReportFiles lists the paths, reserves
 * bytes for them, reads them on several threads, then merges the readings one at a time and works
 * out the doubts anew. CorrectIdentifier and KeepReport change a list of corrections and leave the
 * results as they are. A correction acts when a report is merged, so it must stand in
 * ClassResults::corrections before its file is read.
 */
#include "classresults.h"

#include "nametext.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace velorim {

namespace {

QString quoted(const QString &text)
{
    return QStringLiteral("« ") + text + QStringLiteral(" »");
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString pupilKey(const QString &text)
{
    // Two texts with one key count as the same: "  LÉA   Dupont" and "Léa dupont" both give "léa
    // dupont". Accents stay, so "Lea" and "Léa" differ.
    return text.normalized(QString::NormalizationForm_KC).simplified().toCaseFolded();
}

// \return the pupil of a report as the reasons name them: "Léa Dupont, 3e B".
QString pupilText(const PupilReport &report)
{
    return report.group.isEmpty() ? report.name : report.name + QStringLiteral(", ") + report.group;
}

// \return whether the report \a candidate goes further than \a kept.
bool goesFurther(const PupilReport &candidate, const PupilReport &kept)
{
    // The end decides first and the time of writing breaks a tie. Equal on both gives false, so
    // the report merged earlier keeps its place.
    if (candidate.to != kept.to)
        return candidate.to > kept.to;
    return candidate.written > kept.written;
}

// \return whether \a path was read already, into the pupils or set aside.
bool alreadyRead(const ClassResults &results, const QString &path)
{
    // Paths are compared as text, in the absolute form that listFiles gives them. A file set aside
    // counts too: adding it again to the same results does not read it again.
    return std::any_of(results.pupils.begin(), results.pupils.end(),
                       [&](const ReportFile &f) { return f.path == path; }) ||
           std::any_of(results.setAside.begin(), results.setAside.end(),
                       [&](const SetAsideFile &f) { return f.path == path; });
}

// \return the French text of a decimal number with \a decimals decimals.
QString frenchNumber(double value, int decimals)
{
    // QString::number writes a point whatever the system's language, and no thousands separator,
    // so replacing the point is enough: 85.6 gives "85,6".
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

// What reading one file gave: its report, or why it is set aside.
struct FileReading
{
    QString path;
    QString reason; // empty when read
    // Left at its default when there is a reason; addReading returns before looking at it then.
    PupilReport report;
};

// Reads one file, which is not a folder, and checks its report against the clock \a now.
FileReading readFile(const QString &path, const QDateTime &now)
{
    FileReading read{path, {}, {}};
    const QFileInfo info(path);
    // The tests go from the cheapest to the opening. A link whose target is gone counts as not
    // existing, and a named pipe stops at isFile, since opening one could block the thread.
    if (!info.exists()) {
        read.reason = QStringLiteral("ce fichier n'existe pas");
    } else if (!info.isFile()) {
        read.reason = QStringLiteral("ce n'est pas un fichier ordinaire");
    } else if (info.size() > MaxReportBytes) {
        // The division is in floating point to keep a decimal: 5767168 bytes give "5,5".
        read.reason = QStringLiteral("fichier trop gros pour un bilan (%1 Mo)")
                          .arg(frenchNumber(info.size() / (1024.0 * 1024.0), 1));
    } else {
        // The size is asked again once the file is open, and one byte more is requested. A file
        // that grew past the limit since the first test thus reaches ReadReport as MaxReportBytes
        // + 1 bytes, not cut to a length that looks allowed.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            read.reason =
                QStringLiteral("impossible d'ouvrir ce fichier (la lecture n'est pas permise)");
            return read;
        }
        // A file may grow while it is read: never more than a report may hold.
        ReportReading reading = ReadReport(file.read(std::min(file.size(), MaxReportBytes) + 1));
        if (reading.fault != ReportFault::None) {
            read.reason = FaultReason(reading);
        } else if (const QString impossible = ReportImpossibility(reading.report, now);
                   !impossible.isEmpty()) {
            read.reason = QStringLiteral("bilan impossible : ") + impossible;
        } else {
            read.report = std::move(reading.report);
        }
    }
    return read;
}

// \return whether \a correction is for the reports that give \a name, \a group and
// \a identifier.
bool correctionFor(const IdentifierCorrection &correction, const QString &name,
                   const QString &group, const QString &identifier)
{
    // The identifier compared is the one the file gives, before any correction. Name and class
    // must match as well, so that correcting one of two pupils who share an identifier leaves the
    // other alone.
    return pupilKey(correction.name) == pupilKey(name) &&
           pupilKey(correction.group) == pupilKey(group) &&
           pupilKey(correction.identifier) == pupilKey(identifier);
}

// Adds what reading a file gave to the results, corrected by the teacher: the report of a pupil
// not read yet, the more recent of two reports of one pupil.
void addReading(ClassResults &results, FileReading &&read)
{
    if (!read.reason.isEmpty()) {
        results.setAside.push_back({read.path, read.reason});
        return;
    }
    QString given;
    // The first correction that matches settles the matter: the corrected identifier is not looked
    // up again, so corrections do not chain.
    for (const IdentifierCorrection &correction : results.corrections) {
        if (!correctionFor(correction, read.report.name, read.report.group, read.report.identifier))
            continue;
        if (correction.leftOut) {
            results.setAside.push_back(
                {read.path, QStringLiteral("écarté par vous : un autre bilan compte pour "
                                           "l'identifiant %1")
                                .arg(quoted(read.report.identifier))});
            return;
        }
        // Must be saved before the next line overwrites it: later corrections are matched against
        // what the file gives.
        given = read.report.identifier;
        read.report.identifier = correction.corrected;
        break;
    }
    // Comes after the correction, so that a corrected identifier decides which pupil this is. The
    // new report is weighed against the first kept one that matches.
    for (ReportFile &kept : results.pupils) {
        if (!SamePupil(kept.report, read.report))
            continue;
        // Built before the report is moved from below.
        const QString pupil = pupilText(read.report);
        if (goesFurther(read.report, kept.report)) {
            // The path of the report that loses is noted before the new one takes its slot in the
            // vector.
            results.setAside.push_back(
                {kept.path, QStringLiteral("même élève (%1) que %2, dont le bilan va plus loin")
                                .arg(pupil, quoted(fileName(read.path)))});
            // Building a new ReportFile also recomputes its evidence from the new report;
            // assigning the report alone would leave the evidence of the old one. The constructor
            // does not take givenIdentifier, hence the line after.
            kept = {read.path, std::move(read.report)};
            kept.givenIdentifier = given;
        } else {
            results.setAside.push_back(
                {read.path, QStringLiteral("même élève (%1) que %2, dont le bilan va aussi loin "
                                           "ou plus loin")
                                .arg(pupil, quoted(fileName(kept.path)))});
        }
        return;
    }
    results.pupils.push_back({read.path, std::move(read.report), {}});
    results.pupils.back().givenIdentifier = given;
}

// Gives each report whose identifier another report gives under another name its doubt, and
// the others none.
void markConflicts(ClassResults &results)
{
    // The reports of each identifier, with their names.
    QHash<QString, std::vector<std::size_t>> byIdentifier;
    // Keys of the names, at the same indices as results.pupils, so that each is computed once
    // rather than for each pair.
    std::vector<QString> names;
    for (std::size_t i = 0; i < results.pupils.size(); ++i) {
        const PupilReport &report = results.pupils[i].report;
        names.push_back(pupilKey(report.name));
        // Reports without an identifier share nothing and must not be grouped under the empty key.
        if (!report.identifier.isEmpty())
            byIdentifier[pupilKey(report.identifier)].push_back(i);
    }
    // The others named in one doubt, at most; the rest are counted.
    constexpr qsizetype MostNamed = 3;
    // Old doubts go first: a report merged since may have replaced the one that caused them.
    for (ReportFile &file : results.pupils)
        file.doubt.clear();
    // The order of a hash is arbitrary, but a report stands in one list only, so its doubt does
    // not depend on it. Inside a list, the indices follow the order of the pupils.
    for (const std::vector<std::size_t> &same : std::as_const(byIdentifier)) {
        for (std::size_t i : same) {
            QStringList others;
            qsizetype unnamed = 0;
            for (std::size_t j : same) {
                // This also skips the report itself, whose name equals its own.
                if (names[j] == names[i])
                    continue;
                const ReportFile &other = results.pupils[j];
                if (others.size() < MostNamed)
                    others << quoted(fileName(other.path)) + QStringLiteral(" (") +
                                  pupilText(other.report) + u')';
                else
                    ++unnamed;
            }
            if (others.isEmpty())
                continue;
            // With six reports of one identifier under six names, each has five others: three are
            // named and the text ends with "2 autres".
            if (unnamed > 0)
                others << QStringLiteral("%1 autre%2").arg(unnamed).arg(unnamed > 1 ? "s" : "");
            ReportFile &file = results.pupils[i];
            // Both texts go into one call of arg, which replaces its markers in a single pass: a
            // "%2" in an identifier or a file name stays as it is.
            file.doubt =
                QStringLiteral("même identifiant %1 que %2, sous un autre nom : à vérifier")
                    .arg(quoted(file.report.identifier), others.join(QStringLiteral(", ")));
        }
    }
}

// Adds \a paths, and the files of the folders among them, to \a files, leaving out those read
// already or listed.
void listFiles(const ClassResults &results, const QStringList &paths, QStringList &files)
{
    for (const QString &given : paths) {
        const QFileInfo info(given);
        // Makes a relative path and its absolute form one entry. Links are not resolved: a file
        // reached through a link has a path of its own and is listed again.
        const QString path = info.absoluteFilePath();
        if (info.isDir())
            listFiles(results, ReportFilesIn(path), files);
        else if (!alreadyRead(results, path) && !files.contains(path))
            files << path;
    }
}

} // namespace

std::vector<const ReportFile *> FilesByName(const ClassResults &results)
{
    // The pointers lead into results.pupils and hold until that vector is changed.
    std::vector<const ReportFile *> files;
    for (const ReportFile &file : results.pupils)
        files.push_back(&file);
    // The locale is fixed so that the order is the French one on a system set to another language.
    QCollator collator{QLocale(QLocale::French)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(files.begin(), files.end(), [&](const ReportFile *a, const ReportFile *b) {
        // Names that differ by case alone compare equal, and the class then decides. On equal
        // classes the stable sort keeps the order of results.pupils.
        const int byName = collator.compare(a->report.name, b->report.name);
        return byName != 0 ? byName < 0 : collator.compare(a->report.group, b->report.group) < 0;
    });
    return files;
}

QString FaultReason(const ReportReading &reading)
{
    // There is no default case, so a compiler that warns about unhandled values points here when a
    // ReportFault is added.
    switch (reading.fault) {
    case ReportFault::None:
        break;
    case ReportFault::Empty:
        return QStringLiteral("fichier vide");
    case ReportFault::TooLarge:
        return QStringLiteral("fichier trop gros pour un bilan");
    case ReportFault::NotAReport:
        return QStringLiteral("ce n'est pas un bilan Velorim");
    case ReportFault::NewerVersion:
        return QStringLiteral("bilan d'une version plus récente de Velorim (format %1) : "
                              "mettez Velorim à jour pour le lire")
            .arg(reading.version);
    case ReportFault::CutShort:
        return QStringLiteral("bilan incomplet : le fichier a été coupé avant la fin");
    case ReportFault::Damaged:
        return QStringLiteral("bilan endommagé : son contenu ne correspond plus à sa somme de "
                              "contrôle");
    case ReportFault::Invalid:
        // The problem is filled in last, so a "%1" inside its text is not taken for a marker.
        return QStringLiteral("bilan illisible à la ligne %1 : %2")
            .arg(reading.line)
            .arg(reading.problem);
    }
    return {};
}

QStringList ReportFilesIn(const QString &folder)
{
    // QDir::System adds entries such as pipes and broken links, which readFile then sets aside
    // with a reason instead of their vanishing silently. A folder that cannot be listed gives no
    // paths and no error.
    const QDir dir(folder);
    QStringList paths;
    for (const QString &name :
         dir.entryList(QDir::Files | QDir::System, QDir::Name | QDir::LocaleAware)) {
        // A name that begins with a dot is hidden on every system, as another one's left-overs
        // on a USB stick (".DS_Store") are.
        if (!name.startsWith(u'.'))
            paths << dir.filePath(name);
    }
    return paths;
}

void AddReportFiles(ClassResults &results, const QStringList &paths, const QDateTime &now)
{
    QStringList files;
    listFiles(results, paths, files);
    // The files are read side by side, then taken in their order; those beyond the class's
    // bytes are not read.
    std::vector<FileReading> readings(std::size_t(files.size()));
    // Written before the tasks start and read by the calling thread alone. The elements of a
    // vector<bool> share bytes, so tasks could not write theirs side by side.
    std::vector<bool> toRead(std::size_t(files.size()), true);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QFileInfo info(files[i]);
        // Such a file reserves no bytes but is still handed to readFile, which gives the reason.
        if (!info.isFile() || info.size() > MaxReportBytes)
            continue;
        // A refused file adds nothing to the total, so a smaller one after it may still fit. The
        // limit is 104857600 bytes: with 104800000 reserved, a file of 60000 is refused and a
        // later one of 50000 is taken.
        if (results.bytesRead + info.size() > MaxClassBytes) {
            readings[std::size_t(i)] = {
                files[i],
                QStringLiteral("trop de bilans à la fois : ceux déjà lus font %1 Mo, le "
                               "plus qu'une classe puisse tenir ; ouvrez les classes une à une")
                    .arg(MaxClassBytes / (1024 * 1024)),
                {}};
            toRead[std::size_t(i)] = false;
            continue;
        }
        // Reserved before reading, in the order of the list, so the files refused do not depend on
        // the timing of threads. The bytes stay counted when the report turns out faulty, and they
        // add up over successive calls.
        results.bytesRead += info.size();
    }
    // A pool of its own, so that waitForDone waits for these tasks and no others.
    QThreadPool pool;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!toRead[std::size_t(i)])
            continue;
        // Each task writes its own element of readings, which is not resized meanwhile, so no lock
        // is needed. The index is captured by value because the loop changes it.
        pool.start(
            [&readings, &files, &now, i] { readings[std::size_t(i)] = readFile(files[i], now); });
    }
    // The tasks hold references to local variables, and the merge below reads what they wrote:
    // nothing may use readings before this returns.
    pool.waitForDone();
    for (FileReading &read : readings)
        addReading(results, std::move(read));
    // Runs over all pupils, including those of earlier calls, since a new report can put an old
    // one in doubt or end its doubt.
    markConflicts(results);
}

void CorrectIdentifier(std::vector<IdentifierCorrection> &corrections, const ReportFile &file,
                       const QString &identifier)
{
    const PupilReport &report = file.report;
    const QString &given = file.identifierGiven();
    // Drops the earlier correction of these reports, so that the new one replaces it. Entries that
    // leave a report out are not touched.
    std::erase_if(corrections, [&](const IdentifierCorrection &c) {
        return !c.leftOut && correctionFor(c, report.name, report.group, given);
    });
    // A blank text becomes an empty identifier, and SamePupil then goes by name and class.
    const QString corrected = identifier.simplified();
    // The exact texts are compared, not their keys, so a change of case alone is recorded. Giving
    // back the report's own identifier records nothing.
    if (corrected != given)
        corrections.push_back({report.name, report.group, given, corrected, false});
}

void KeepReport(std::vector<IdentifierCorrection> &corrections, const ClassResults &results,
                const ReportFile &kept, bool keep)
{
    const QString key = pupilKey(kept.identifierGiven());
    if (!keep) {
        // Entries go by identifier whatever their name, so all the reports left out for it come
        // back at the next reading.
        std::erase_if(corrections, [&](const IdentifierCorrection &c) {
            return c.leftOut && pupilKey(c.identifier) == key;
        });
        return;
    }
    // Relies on the doubts that markConflicts set. If Léa Dupont is kept and Léa Martin gives the
    // same identifier, an entry is made for Martin; it cannot match Dupont's report, because
    // correctionFor compares names.
    for (const ReportFile &other : results.pupils) {
        if (&other == &kept || other.doubt.isEmpty() ||
            !IdentifierConflict(other.report, kept.report))
            continue;
        const IdentifierCorrection leftOut{
            other.report.name, other.report.group, other.identifierGiven(), {}, true};
        // Equality covers all five fields, so keeping the same report twice adds no second entry.
        if (std::find(corrections.begin(), corrections.end(), leftOut) == corrections.end())
            corrections.push_back(leftOut);
    }
}

bool IsKeptReport(const std::vector<IdentifierCorrection> &corrections, const ReportFile &kept)
{
    const QString key = pupilKey(kept.identifierGiven());
    // An entry under another name means that the rival was left out. One under this report's own
    // name would mean that this report was, so it does not count.
    return !key.isEmpty() &&
           std::any_of(corrections.begin(), corrections.end(), [&](const IdentifierCorrection &c) {
               return c.leftOut && pupilKey(c.identifier) == key &&
                      pupilKey(c.name) != pupilKey(kept.report.name);
           });
}

bool SamePupil(const PupilReport &a, const PupilReport &b)
{
    // With both identifiers known the class is ignored, so a pupil who moves from 3e A to 3e B
    // stays one pupil.
    if (!a.identifier.isEmpty() && !b.identifier.isEmpty())
        return pupilKey(a.identifier) == pupilKey(b.identifier) &&
               pupilKey(a.name) == pupilKey(b.name);
    // The relation does not chain: a report without identifier matches two of the same name and
    // class whose identifiers differ, though those two do not match each other.
    return pupilKey(a.name) == pupilKey(b.name) && pupilKey(a.group) == pupilKey(b.group);
}

bool IdentifierConflict(const PupilReport &a, const PupilReport &b)
{
    // Two empty identifiers have equal keys, so without the first test all pupils lacking one
    // would conflict.
    return !a.identifier.isEmpty() && pupilKey(a.identifier) == pupilKey(b.identifier) &&
           pupilKey(a.name) != pupilKey(b.name);
}

std::vector<SetAsideFile> FilesInDoubt(const ClassResults &results)
{
    std::vector<SetAsideFile> files;
    // These reports are still among the pupils; SetAsideFile serves here just to pair a path with
    // its text.
    for (const ReportFile &file : results.pupils) {
        if (!file.doubt.isEmpty())
            files.push_back({file.path, file.doubt});
    }
    return files;
}

QString InDoubtText(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 bilan en doute")
                      : QStringLiteral("%1 bilans en doute").arg(count);
}

double MasteryTenths(double known)
{
    // The first division is between integers and drops the last digit, the second gives the
    // decimal: 8567 gives 856, then 85.6.
    return ChanceTenThousandths(known) / 10 / 10.0;
}

QString ListedFileName(const QString &path)
{
    const QString name = fileName(path);
    if (NameTextFault(name) != NameFault::Hidden)
        return name;
    QString listed = QStringLiteral("\"");
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A pair of surrogates is one character; a lone one is hidden.
        const bool pair =
            name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        // A pair is read as one code point, so that a hidden character beyond U+FFFF is tested
        // whole and written with eight digits, as in "\U000e0001".
        const char32_t c = pair ? QChar::surrogateToUcs4(name[i], name[i + 1]) : name[i].unicode();
        if (c == U'"' || c == U'\\')
            listed += QStringLiteral("\\") + QChar(c);
        else if (c == U'\n')
            listed += QStringLiteral("\\n");
        else if (c == U'\r')
            listed += QStringLiteral("\\r");
        else if (c == U'\t')
            listed += QStringLiteral("\\t");
        else if (IsHiddenCharacter(c))
            listed += c > 0xFFFF ? QStringLiteral("\\U%1").arg(quint32(c), 8, 16, QLatin1Char('0'))
                                 : QStringLiteral("\\u%1").arg(quint32(c), 4, 16, QLatin1Char('0'));
        else
            listed += QStringView(name).sliced(i, pair ? 2 : 1);
        // Steps over the second half of a pair, which was written with the first.
        i += pair ? 1 : 0;
    }
    return listed + u'"';
}

QString ReportsReadText(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 bilan lu") : QStringLiteral("%1 bilans lus").arg(count);
}

QString SetAsideText(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 fichier mis de côté")
                      : QStringLiteral("%1 fichiers mis de côté").arg(count);
}

double FirstTryRate(const PupilReport &report)
{
    const qint64 judged = report.judgedLines();
    // The negative value stands for no rate and avoids a division by zero; ClassCsv leaves the
    // field empty for it.
    return judged > 0 ? double(report.firstTries()) / double(judged) : -1;
}

QString CsvField(QString text, QChar separator)
{
    // Done before the quoting, while the first character is still the text's own: =A1;"x" becomes
    // '=A1;"x" and then "'=A1;""x""".
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()))
        text.prepend(u'\'');
    // A comma calls for quotes even when the separator is a semicolon, so ClassCsv writes the
    // number 85,6 between quotes.
    if (text.contains(separator) || text.contains(u',') || text.contains(u'"') ||
        text.contains(u'\n') || text.contains(u'\r')) {
        // Inner quotes are doubled before the outer ones are added, which must stay single.
        text.replace(u'"', QStringLiteral("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}

std::optional<int> ClassMeanPercent(const ClassResults &results, Skill skill,
                                    const LevelThresholds &thresholds)
{
    qint64 sum = 0;
    qint64 assessed = 0;
    for (const ReportFile &file : results.pupils) {
        // A pupil not assessed is left out of the sum and the count, rather than counted as zero.
        if (file.level(skill, thresholds) == SkillLevel::NotAssessed)
            continue;
        sum += MasteryPercent(file.report.skills[std::size_t(skill)].known);
        ++assessed;
    }
    if (assessed == 0)
        return std::nullopt;
    // Rounded to the nearest, a half up.
    return int((2 * sum + assessed) / (2 * assessed));
}

QStringList ClassCsvHeadings()
{
    // The order must follow the fields that ClassCsv writes: three for the pupil, one per skill,
    // eight of totals, two per skill, then the doubt. A column added here needs its field there.
    QStringList headings = {QStringLiteral("Identifiant"), QStringLiteral("Nom"),
                            QStringLiteral("Classe")};
    for (const SkillInfo &skill : Skills)
        headings << skill.label.toString();
    headings << QStringLiteral("Exercices faits") << QStringLiteral("Exercices réussis")
             << QStringLiteral("Réussis du premier coup")
             << QStringLiteral("Réussis avec des exemples")
             << QStringLiteral("Réussis avec la correction") << QStringLiteral("Premier essai (%)")
             << QStringLiteral("Temps (min)") << Capitalized(InfoOf(SkillState::SeeTeacher).text);
    for (const SkillInfo &skill : Skills) {
        // A heading may hold a line break, which would split the heading line of the CSV over two
        // lines.
        const QString heading = skill.heading.toString().replace(u'\n', u' ');
        headings << heading + QStringLiteral(" (niveau)")
                 << heading + QStringLiteral(" (maîtrise)");
    }
    headings << QStringLiteral("À vérifier");
    return headings;
}

std::vector<const PupilReport *> PupilsByName(const ClassResults &results)
{
    std::vector<const PupilReport *> pupils;
    // The pointers lead into results, not into the temporary list, so they outlive this loop.
    for (const ReportFile *file : FilesByName(results))
        pupils.push_back(&file->report);
    return pupils;
}

QByteArray ClassCsv(const ClassResults &results, const LevelThresholds &thresholds)
{
    const std::vector<const ReportFile *> files = FilesByName(results);

    const auto line = [](const QStringList &fields) -> QString {
        QStringList written;
        for (const QString &field : fields)
            written << CsvField(field, u';');
        return written.join(u';') + QStringLiteral("\r\n");
    };
    QString text = line(ClassCsvHeadings());
    for (const ReportFile *file : files) {
        const PupilReport *pupil = &file->report;
        // A report in doubt gives its identifier only in its doubt.
        QStringList fields = {file->doubt.isEmpty() ? pupil->identifier : QString(), pupil->name,
                              pupil->group};
        QStringList toSee;
        for (std::size_t i = 0; i < Skills.size(); ++i) {
            const ReportSkill &skill = pupil->skills[i];
            // Without exercises the field is empty, so that an untouched skill is not read as a
            // mastery of zero.
            fields << (skill.exercises > 0 ? frenchNumber(MasteryTenths(skill.known), 1)
                                           : QString());
            if (skill.state == SkillState::SeeTeacher)
                toSee << Skills[i].label.toString();
        }
        const double rate = FirstTryRate(*pupil);
        const ExerciseTally tally = pupil->tally();
        // The rate is cut to a tenth of a percent: 2 of 3 gives 66,6. The 1e-7 makes up for a
        // product that lands just under a whole number, as 289.99999999999994 for 290. Minutes are
        // rounded to the nearest: 89 seconds give 1, 90 give 2.
        fields << QString::number(tally.worked) << QString::number(tally.solved)
               << QString::number(tally.atFirstTry) << QString::number(tally.withExamples)
               << QString::number(tally.withCorrection)
               << (rate >= 0 ? frenchNumber(std::floor(rate * 1000 + 1e-7) / 10, 1) : QString())
               << QString::number((pupil->seconds + 30) / 60) << toSee.join(QStringLiteral(" ; "));
        for (const SkillInfo &skill : Skills) {
            const LevelInfo &level = InfoOf(file->level(skill.skill, thresholds));
            fields << (level.number > 0 ? QString::number(level.number) : QString())
                   << level.text.toString();
        }
        fields << file->doubt;
        text += line(fields);
    }
    // The mark goes before the first heading, once for the file; spreadsheets recognise UTF-8 by
    // it.
    return "\xef\xbb\xbf" + text.toUtf8();
}

} // namespace velorim
