#include "classresults.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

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

// Adds one file, which is not a folder, to the results.
void addFile(ClassResults &results, const QString &path)
{
    const QFileInfo info(path);
    const auto setAside = [&](const QString &reason) {
        results.setAside.push_back({path, reason});
    };
    if (!info.exists()) {
        setAside(QStringLiteral("ce fichier n'existe pas"));
        return;
    }
    if (!info.isFile()) {
        setAside(QStringLiteral("ce n'est pas un fichier ordinaire"));
        return;
    }
    if (info.size() > MaxReportBytes) {
        setAside(QStringLiteral("fichier trop gros pour un bilan (%1 Mo)")
                     .arg(frenchNumber(info.size() / (1024.0 * 1024.0), 1)));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setAside(QStringLiteral("impossible d'ouvrir ce fichier (la lecture n'est pas permise)"));
        return;
    }
    // A file may grow while it is read: never more than a report may hold.
    const QByteArray bytes = file.read(MaxReportBytes + 1);
    ReportReading reading = ReadReport(bytes);
    if (reading.fault != ReportFault::None) {
        setAside(FaultReason(reading));
        return;
    }

    for (ReportFile &kept : results.pupils) {
        if (!SamePupil(kept.report, reading.report))
            continue;
        const QString pupil =
            reading.report.group.isEmpty()
                ? reading.report.name
                : reading.report.name + QStringLiteral(", ") + reading.report.group;
        if (goesFurther(reading.report, kept.report)) {
            results.setAside.push_back(
                {kept.path, QStringLiteral("même élève (%1) que %2, dont le bilan va plus loin")
                                .arg(pupil, quoted(fileName(path)))});
            kept = {path, std::move(reading.report)};
        } else {
            setAside(QStringLiteral("même élève (%1) que %2, dont le bilan va aussi loin ou "
                                    "plus loin")
                         .arg(pupil, quoted(fileName(kept.path))));
        }
        return;
    }
    results.pupils.push_back({path, std::move(reading.report)});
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
         dir.entryList(QDir::Files | QDir::System, QDir::Name | QDir::LocaleAware))
        paths << dir.filePath(name);
    return paths;
}

void AddReportFiles(ClassResults &results, const QStringList &paths)
{
    for (const QString &given : paths) {
        const QFileInfo info(given);
        const QString path = info.absoluteFilePath();
        if (info.isDir()) {
            AddReportFiles(results, ReportFilesIn(path));
            continue;
        }
        if (!alreadyRead(results, path))
            addFile(results, path);
    }
}

bool SamePupil(const PupilReport &a, const PupilReport &b)
{
    if (!a.identifier.isEmpty() && !b.identifier.isEmpty())
        return pupilKey(a.identifier) == pupilKey(b.identifier);
    return pupilKey(a.name) == pupilKey(b.name) && pupilKey(a.group) == pupilKey(b.group);
}

int MasteryPercent(double known)
{
    // The chance is kept to four decimals: 0.95 is 95 %, whatever its binary form.
    return static_cast<int>(std::floor(known * 100 + 1e-7));
}

double MasteryTenths(double known)
{
    return std::floor(known * 1000 + 1e-7) / 10;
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
    headings << QStringLiteral("Exercices faits") << QStringLiteral("Premier essai (%)")
             << QStringLiteral("Temps (min)") << QStringLiteral("À revoir avec le professeur");
    return headings;
}

QByteArray ClassCsv(const ClassResults &results)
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
        fields << QString::number(pupil->exercises.size())
               << (rate >= 0 ? frenchNumber(std::floor(rate * 1000 + 1e-7) / 10, 1) : QString())
               << QString::number((pupil->seconds + 30) / 60) << toSee.join(QStringLiteral(" ; "));
        text += line(fields);
    }
    return "\xef\xbb\xbf" + text.toUtf8();
}

} // namespace velorim
