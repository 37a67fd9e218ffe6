#include "classresults.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    return text.simplified().toCaseFolded();
}

// \return whether the report \a candidate goes further than \a kept.
bool goesFurther(const PupilReport &candidate, const PupilReport &kept)
{
    if (candidate.to != kept.to)
        return candidate.to > kept.to;
    return candidate.written > kept.written;
}

// \return whether \a path was read already, into the pupils or set aside.
bool alreadyRead(const ClassResults &results, const QString &path)
{
    return std::any_of(results.pupils.begin(), results.pupils.end(),
                       [&](const ReportFile &f) { return f.path == path; }) ||
           std::any_of(results.setAside.begin(), results.setAside.end(),
                       [&](const SetAsideFile &f) { return f.path == path; });
}

// \return the French text of a decimal number with \a decimals decimals.
QString frenchNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

// \return a field of the CSV file: quoted when it holds the separator, a quote or a line break,
// and kept from being read as a formula by a spreadsheet.
QString csvField(QString text)
{
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()))
        text.prepend(u'\'');
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') ||
        text.contains(u'\r')) {
        text.replace(u'"', QStringLiteral("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}

// What reading one file gave: its report, or why it is set aside.
struct FileReading
{
    QString path;
    QString reason; // empty when read
    PupilReport report;
};

// Reads one file, which is not a folder.
FileReading readFile(const QString &path)
{
    FileReading read{path, {}, {}};
    const QFileInfo info(path);
    if (!info.exists()) {
        read.reason = QStringLiteral("ce fichier n'existe pas");
    } else if (!info.isFile()) {
        read.reason = QStringLiteral("ce n'est pas un fichier ordinaire");
    } else if (info.size() > MaxReportBytes) {
        read.reason = QStringLiteral("fichier trop gros pour un bilan (%1 Mo)")
                          .arg(frenchNumber(info.size() / (1024.0 * 1024.0), 1));
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            read.reason =
                QStringLiteral("impossible d'ouvrir ce fichier (la lecture n'est pas permise)");
            return read;
        }
        // A file may grow while it is read: never more than a report may hold.
        ReportReading reading = ReadReport(file.read(std::min(file.size(), MaxReportBytes) + 1));
        if (reading.fault != ReportFault::None)
            read.reason = FaultReason(reading);
        else
            read.report = std::move(reading.report);
    }
    return read;
}

// Adds what reading a file gave to the results: the report of a pupil not read yet, the more
// recent of two reports of one pupil.
void addReading(ClassResults &results, FileReading &&read)
{
    if (!read.reason.isEmpty()) {
        results.setAside.push_back({read.path, read.reason});
        return;
    }
    for (ReportFile &kept : results.pupils) {
        if (!SamePupil(kept.report, read.report))
            continue;
        const QString pupil = read.report.group.isEmpty()
                                  ? read.report.name
                                  : read.report.name + QStringLiteral(", ") + read.report.group;
        if (goesFurther(read.report, kept.report)) {
            results.setAside.push_back(
                {kept.path, QStringLiteral("même élève (%1) que %2, dont le bilan va plus loin")
                                .arg(pupil, quoted(fileName(read.path)))});
            kept = {read.path, std::move(read.report)};
        } else {
            results.setAside.push_back(
                {read.path, QStringLiteral("même élève (%1) que %2, dont le bilan va aussi loin "
                                           "ou plus loin")
                                .arg(pupil, quoted(fileName(kept.path)))});
        }
        return;
    }
    results.pupils.push_back({read.path, std::move(read.report)});
}

// Adds \a paths, and the files of the folders among them, to \a files, leaving out those read
// already or listed.
void listFiles(const ClassResults &results, const QStringList &paths, QStringList &files)
{
    for (const QString &given : paths) {
        const QFileInfo info(given);
        const QString path = info.absoluteFilePath();
        if (info.isDir())
            listFiles(results, ReportFilesIn(path), files);
        else if (!alreadyRead(results, path) && !files.contains(path))
            files << path;
    }
}

} // namespace

QString FaultReason(const ReportReading &reading)
{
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
        return QStringLiteral("bilan illisible à la ligne %1 : %2")
            .arg(reading.line)
            .arg(reading.problem);
    }
    return {};
}

QStringList ReportFilesIn(const QString &folder)
{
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

void AddReportFiles(ClassResults &results, const QStringList &paths)
{
    QStringList files;
    listFiles(results, paths, files);
    // The files are read side by side, then taken in their order.
    std::vector<FileReading> readings(std::size_t(files.size()));
    QThreadPool pool;
    for (qsizetype i = 0; i < files.size(); ++i)
        pool.start([&readings, &files, i] { readings[std::size_t(i)] = readFile(files[i]); });
    pool.waitForDone();
    for (FileReading &read : readings)
        addReading(results, std::move(read));
}

bool SamePupil(const PupilReport &a, const PupilReport &b)
{
    if (!a.identifier.isEmpty() && !b.identifier.isEmpty())
        return pupilKey(a.identifier) == pupilKey(b.identifier);
    return pupilKey(a.name) == pupilKey(b.name) && pupilKey(a.group) == pupilKey(b.group);
}

double MasteryTenths(double known)
{
    return ChanceTenThousandths(known) / 10 / 10.0;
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
    const int judged = report.judgedLines();
    return judged > 0 ? double(report.firstTries()) / judged : -1;
}

MasteryBand BandOf(const ReportSkill &skill)
{
    if (skill.exercises == 0)
        return MasteryBand::NotStarted;
    if (skill.state == SkillState::Mastered)
        return MasteryBand::Mastered;
    const int percent = MasteryPercent(skill.known);
    return percent < 40 ? MasteryBand::Low : percent < 70 ? MasteryBand::Middle : MasteryBand::High;
}

QStringList ClassCsvHeadings()
{
    QStringList headings = {QStringLiteral("Identifiant"), QStringLiteral("Nom"),
                            QStringLiteral("Classe")};
    for (const SkillInfo &skill : Skills)
        headings << skill.label.toString();
    headings << QStringLiteral("Exercices faits") << QStringLiteral("Exercices réussis")
             << QStringLiteral("Réussis du premier coup")
             << QStringLiteral("Réussis avec la correction") << QStringLiteral("Premier essai (%)")
             << QStringLiteral("Temps (min)") << Capitalized(InfoOf(SkillState::SeeTeacher).text);
    for (const SkillInfo &skill : Skills) {
        const QString heading = skill.heading.toString().replace(u'\n', u' ');
        headings << heading + QStringLiteral(" (niveau)")
                 << heading + QStringLiteral(" (maîtrise)");
    }
    return headings;
}

std::vector<const PupilReport *> PupilsByName(const ClassResults &results)
{
    std::vector<const PupilReport *> pupils;
    for (const ReportFile &file : results.pupils)
        pupils.push_back(&file.report);
    QCollator collator{QLocale(QLocale::French)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(pupils.begin(), pupils.end(), [&](const PupilReport *a, const PupilReport *b) {
        const int byName = collator.compare(a->name, b->name);
        return byName != 0 ? byName < 0 : collator.compare(a->group, b->group) < 0;
    });
    return pupils;
}

QByteArray ClassCsv(const ClassResults &results, const LevelThresholds &thresholds)
{
    const std::vector<const PupilReport *> pupils = PupilsByName(results);

    const auto line = [](const QStringList &fields) -> QString {
        QStringList written;
        for (const QString &field : fields)
            written << csvField(field);
        return written.join(u';') + QStringLiteral("\r\n");
    };
    QString text = line(ClassCsvHeadings());
    for (const PupilReport *pupil : pupils) {
        QStringList fields = {pupil->identifier, pupil->name, pupil->group};
        QStringList toSee;
        for (std::size_t i = 0; i < Skills.size(); ++i) {
            const ReportSkill &skill = pupil->skills[i];
            fields << (skill.exercises > 0 ? frenchNumber(MasteryTenths(skill.known), 1)
                                           : QString());
            if (skill.state == SkillState::SeeTeacher)
                toSee << Skills[i].label.toString();
        }
        const double rate = FirstTryRate(*pupil);
        const ExerciseTally tally = pupil->tally();
        fields << QString::number(tally.worked) << QString::number(tally.solved)
               << QString::number(tally.atFirstTry) << QString::number(tally.withCorrection)
               << (rate >= 0 ? frenchNumber(std::floor(rate * 1000 + 1e-7) / 10, 1) : QString())
               << QString::number((pupil->seconds + 30) / 60) << toSee.join(QStringLiteral(" ; "));
        for (const ReportSkill &skill : pupil->skills) {
            const LevelInfo &level = InfoOf(LevelOf(skill, thresholds));
            fields << (level.number > 0 ? QString::number(level.number) : QString())
                   << level.text.toString();
        }
        text += line(fields);
    }
    return "\xef\xbb\xbf" + text.toUtf8();
}

} // namespace velorim
