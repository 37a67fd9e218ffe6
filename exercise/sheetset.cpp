#include "sheetset.h"

#include "nametext.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#include <algorithm>

namespace velorim {

namespace {

// \return the fields of \a line separated by \a separator, double quotes taken off (a doubled
// quote inside them is one quote).
QStringList fieldsOf(QStringView line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// \return the separator of the list's fields: ";" or a tab where a line has one, else ",".
QChar separatorOf(const QStringList &lines)
{
    for (const QChar candidate : {QChar(u';'), QChar(u'\t')}) {
        if (std::any_of(lines.begin(), lines.end(),
                        [&](const QString &line) { return line.contains(candidate); }))
            return candidate;
    }
    return u',';
}

// \return whether every field of \a fields is a column's heading rather than a name.
bool isHeading(const QStringList &fields)
{
    static const QStringList headings = {
        QStringLiteral("nom"),    QStringLiteral("noms"),      QStringLiteral("prénom"),
        QStringLiteral("prenom"), QStringLiteral("prénoms"),   QStringLiteral("élève"),
        QStringLiteral("eleve"),  QStringLiteral("élèves"),    QStringLiteral("classe"),
        QStringLiteral("name"),   QStringLiteral("last name"), QStringLiteral("first name")};
    bool any = false;
    for (const QString &field : fields) {
        const QString word = field.simplified().toLower();
        if (word.isEmpty())
            continue;
        if (!headings.contains(word))
            return false;
        any = true;
    }
    return any;
}

} // namespace

std::vector<SheetId> SheetSet(const SheetId &first, int count)
{
    std::vector<SheetId> sheets;
    sheets.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        SheetId sheet = first;
        sheet.number = static_cast<quint32>((quint64(first.number) + quint64(i)) %
                                            (quint64(MaxSheetNumber) + 1));
        sheets.push_back(sheet);
    }
    return sheets;
}

PupilNames ReadPupilNames(const QByteArray &bytes)
{
    PupilNames result;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        result.error = QStringLiteral("la liste n'est pas un texte en UTF-8 : enregistrez-la en "
                                      "UTF-8 et recommencez");
        return result;
    }
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    const QChar separator = separatorOf(lines);
    bool first = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = fieldsOf(lines[i], separator);
        if (first && isHeading(fields)) {
            first = false;
            continue;
        }
        QStringList parts;
        for (const QString &field : fields) {
            if (std::any_of(field.begin(), field.end(), [&](QChar c) {
                    // Each half of a surrogate pair is hidden.
                    return c != separator && IsHiddenCharacter(c.unicode());
                })) {
                result.error = QStringLiteral("la ligne %1 de la liste contient un caractère "
                                              "invisible ou de contrôle")
                                   .arg(i + 1);
                result.names.clear();
                return result;
            }
            if (const QString part = field.simplified(); !part.isEmpty())
                parts << part;
        }
        if (parts.isEmpty())
            continue;
        first = false;
        const QString name = parts.join(u' ');
        if (name.size() > MaxPupilNameLength) {
            result.error = QStringLiteral("le nom de la ligne %1 de la liste a plus de %2 "
                                          "caractères")
                               .arg(i + 1)
                               .arg(MaxPupilNameLength);
            result.names.clear();
            return result;
        }
        result.names << name;
        if (result.names.size() > MaxSheetSet) {
            result.error =
                QStringLiteral("la liste a plus de %1 noms : une fiche par élève, %1 au plus")
                    .arg(MaxSheetSet);
            result.names.clear();
            return result;
        }
    }
    if (result.names.isEmpty())
        result.error = QStringLiteral("la liste ne contient aucun nom");
    return result;
}

PupilNames ReadPupilNamesFile(const QString &path)
{
    constexpr qint64 Largest = 1 << 20;
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("ce fichier n'existe pas")};
    if (!info.isFile())
        return {{}, QStringLiteral("ce n'est pas un fichier")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("ce fichier ne peut pas être lu")};
    const QByteArray bytes = file.read(Largest + 1);
    if (bytes.size() > Largest)
        return {{}, QStringLiteral("ce fichier est trop grand pour une liste d'élèves")};
    return ReadPupilNames(bytes);
}

} // namespace velorim
