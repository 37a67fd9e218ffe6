#include "nameslist.h"

#include "nametext.h"
#include "sheetset.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

namespace velorim {

namespace {

// A heading longer than this is shown by its column's number.
constexpr int MaxShownHeading = 40;

// The characters of Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stay
// the control characters of the same number, which no name may hold.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(Windows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// \return the text of \a bytes, and sets \a windows1252 when it was read as Windows-1252; or
// nothing when a BOM announces a text that the bytes are not.
std::optional<QString> decoded(const QByteArray &bytes, bool &windows1252)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype bom = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bom = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        bom = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        bom = 2;
    }
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes).sliced(bom));
    if (!decoder.hasError())
        return text;
    if (bom > 0)
        return std::nullopt;
    windows1252 = true;
    return fromWindows1252(bytes);
}

// \return the fields of \a line separated by \a separator, double quotes taken off (a doubled
// quote inside them is one quote); past MaxNamesListColumns, only one more.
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
            if (fields.size() > MaxNamesListColumns)
                return fields;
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

// \return \a heading as headings are compared: in small letters, without accents, its
// apostrophes straight and its blanks simplified.
QString headingKey(const QString &heading)
{
    QString key;
    for (const QChar c : heading.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == u'’' || c == u'`')
            key += u'\'';
        else if (c == u'_' || c == u'-' || c == u'.' || c == u':')
            key += u' ';
        else
            key += c.toLower();
    }
    return key.simplified();
}

bool isNameHeading(const QString &field)
{
    static const std::set<QString> headings = {
        QStringLiteral("nom"),
        QStringLiteral("noms"),
        QStringLiteral("prenom"),
        QStringLiteral("prenoms"),
        QStringLiteral("prenom 1"),
        QStringLiteral("premier prenom"),
        QStringLiteral("prenom usuel"),
        QStringLiteral("nom de famille"),
        QStringLiteral("nom d'usage"),
        QStringLiteral("nom usuel"),
        QStringLiteral("nom complet"),
        QStringLiteral("nom et prenom"),
        QStringLiteral("nom et prenoms"),
        QStringLiteral("nom prenom"),
        QStringLiteral("prenom nom"),
        QStringLiteral("eleve"),
        QStringLiteral("eleves"),
        QStringLiteral("nom eleve"),
        QStringLiteral("prenom eleve"),
        QStringLiteral("nom de l'eleve"),
        QStringLiteral("prenom de l'eleve"),
        QStringLiteral("name"),
        QStringLiteral("last name"),
        QStringLiteral("first name"),
        QStringLiteral("family name"),
        QStringLiteral("given name"),
        QStringLiteral("surname"),
    };
    return headings.count(headingKey(field)) > 0;
}

bool isClassHeading(const QString &field)
{
    static const std::set<QString> headings = {QStringLiteral("classe"), QStringLiteral("division"),
                                               QStringLiteral("class")};
    return headings.count(headingKey(field)) > 0;
}

// \return the characters of \a text, a pair of surrogates being one.
qsizetype characters(const QString &text)
{
    return text.size() -
           std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

// \return column \a column's heading \a heading as it is shown, or "colonne <n>".
QString shownHeading(const QString &heading, qsizetype column)
{
    const QString shown = heading.simplified();
    if (shown.isEmpty() || characters(shown) > MaxShownHeading ||
        NameTextFault(shown) != NameFault::None)
        return QStringLiteral("colonne %1").arg(column + 1);
    return shown;
}

// \return whether \a field holds no letter, as a date or a number.
bool holdsNoLetter(const QString &field)
{
    const QList<uint> characters = field.toUcs4();
    return std::none_of(characters.begin(), characters.end(),
                        [](uint c) { return QChar::isLetter(char32_t(c)); });
}

// \return \a items joined as French lists them: "A", "A et B", "A, B et C".
QString frenchList(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") +
           items.last();
}

// A line that holds something, with its number in the file.
struct Row
{
    qsizetype line = 0;
    QStringList fields;

    QString at(qsizetype column) const
    {
        return column >= 0 && column < fields.size() ? fields[column] : QString();
    }
};

PupilNames refused(const QString &error)
{
    PupilNames result;
    result.error = error;
    return result;
}

QString tooMany()
{
    return QStringLiteral("la liste a plus de %1 noms : une fiche par élève, %1 au plus")
        .arg(MaxSheetSet);
}

// The lines of a list that hold something, and its widest line's count of fields; or why not.
struct Rows
{
    std::vector<Row> rows;
    qsizetype columns = 0;
    QString error;
};

Rows rowsOf(const QString &text)
{
    const QStringList lines = QString(text)
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .replace(u'\r', u'\n')
                                  .split(u'\n');
    const QChar separator = separatorOf(lines);
    Rows read;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Row row{i + 1, fieldsOf(lines[i], separator)};
        if (std::all_of(row.fields.begin(), row.fields.end(),
                        [](const QString &field) { return field.trimmed().isEmpty(); }))
            continue;
        if (row.fields.size() > MaxNamesListColumns) {
            read.error = QStringLiteral("la ligne %1 de la liste a plus de %2 colonnes")
                             .arg(i + 1)
                             .arg(MaxNamesListColumns);
            return read;
        }
        // More lines than this would be mostly repeated headings: too many either way.
        if (read.rows.size() > 4 * std::size_t(MaxSheetSet)) {
            read.error = tooMany();
            return read;
        }
        read.columns = std::max(read.columns, row.fields.size());
        read.rows.push_back(std::move(row));
    }
    if (read.rows.empty())
        read.error = QStringLiteral("la liste ne contient aucun nom");
    return read;
}

// Which columns make the name, and which one holds the class.
struct Columns
{
    std::vector<qsizetype> name;
    qsizetype group = -1;

    bool makesName(qsizetype column) const
    {
        return std::find(name.begin(), name.end(), column) != name.end();
    }
};

// \return the columns of a list under the headings \a headings.
Columns headedColumns(const Row &headings, qsizetype count)
{
    Columns columns;
    for (qsizetype c = 0; c < count; ++c) {
        if (isNameHeading(headings.at(c)))
            columns.name.push_back(c);
        else if (columns.group < 0 && isClassHeading(headings.at(c)))
            columns.group = c;
    }
    return columns;
}

// \return the columns of a list without headings: each but those of dates or numbers.
Columns plainColumns(const std::vector<Row> &rows, qsizetype count)
{
    Columns columns;
    for (qsizetype c = 0; c < count; ++c) {
        const bool filled = std::any_of(rows.begin(), rows.end(), [&](const Row &row) {
            return !row.at(c).trimmed().isEmpty();
        });
        const bool letters = std::any_of(rows.begin(), rows.end(),
                                         [&](const Row &row) { return !holdsNoLetter(row.at(c)); });
        if (!filled || letters)
            columns.name.push_back(c);
    }
    return columns;
}

} // namespace

PupilNames ReadPupilNames(const QByteArray &bytes)
{
    PupilNames result;
    const std::optional<QString> text = decoded(bytes, result.windows1252);
    if (!text) {
        return refused(QStringLiteral("la liste commence comme un texte Unicode mais n'en est "
                                      "pas un : enregistrez-la de nouveau et recommencez"));
    }
    const Rows read = rowsOf(*text);
    if (!read.error.isEmpty())
        return refused(read.error);
    const Row &first = read.rows.front();
    const bool headed = std::any_of(first.fields.begin(), first.fields.end(), isNameHeading);
    const Columns columns =
        headed ? headedColumns(first, read.columns) : plainColumns(read.rows, read.columns);

    // The class's value, and the line it is first read on.
    QString className;
    qsizetype classLine = 0;
    bool severalClasses = false;
    for (std::size_t r = headed ? 1 : 0; r < read.rows.size(); ++r) {
        const Row &row = read.rows[r];
        QStringList parts;
        bool allHeadings = true;
        for (const qsizetype c : columns.name) {
            const QString field = row.at(c);
            if (const NameFault fault = NameTextFault(field); fault != NameFault::None) {
                return refused(QStringLiteral("la ligne %1 de la liste ").arg(row.line) +
                               NameFaultText(fault));
            }
            if (const QString part = field.simplified(); !part.isEmpty()) {
                parts << part;
                allHeadings = allHeadings && isNameHeading(part);
            }
        }
        // A line without a name, or the headings once more, is no pupil.
        if (parts.isEmpty() || (headed && allHeadings))
            continue;
        const QString name = parts.join(u' ');
        if (characters(name) > MaxPupilNameLength) {
            return refused(QStringLiteral("le nom de la ligne %1 de la liste a plus de %2 "
                                          "caractères")
                               .arg(row.line)
                               .arg(MaxPupilNameLength));
        }
        result.names << name;
        if (result.names.size() > MaxSheetSet)
            return refused(tooMany());
        if (const QString value = row.at(columns.group).simplified(); !value.isEmpty()) {
            if (className.isEmpty()) {
                className = value;
                classLine = row.line;
            } else if (value != className) {
                severalClasses = true;
            }
        }
    }
    if (result.names.isEmpty())
        return refused(QStringLiteral("la liste ne contient aucun nom"));
    if (!className.isEmpty() && !severalClasses) {
        if (const NameFault fault = NameTextFault(className); fault != NameFault::None) {
            return refused(QStringLiteral("la classe de la ligne %1 de la liste ").arg(classLine) +
                           NameFaultText(fault));
        }
        if (characters(className) <= MaxPupilNameLength)
            result.className = className;
    }

    for (qsizetype c = 0; c < read.columns; ++c) {
        if (columns.makesName(c)) {
            if (headed)
                result.nameColumns << shownHeading(first.at(c), c);
        } else if (!headed) {
            result.ignoredColumns << QStringLiteral("colonne %1 (dates ou nombres)").arg(c + 1);
        } else if (c != columns.group || result.className.isEmpty()) {
            const bool filled =
                std::any_of(read.rows.begin(), read.rows.end(),
                            [&](const Row &row) { return !row.at(c).trimmed().isEmpty(); });
            if (filled)
                result.ignoredColumns << shownHeading(first.at(c), c);
        }
    }
    return result;
}

PupilNames ReadPupilNamesFile(const QString &path)
{
    constexpr qint64 Largest = 1 << 20;
    const QFileInfo info(path);
    if (!info.exists())
        return refused(QStringLiteral("ce fichier n'existe pas"));
    if (!info.isFile())
        return refused(QStringLiteral("ce n'est pas un fichier"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("ce fichier ne peut pas être lu"));
    const QByteArray bytes = file.read(Largest + 1);
    if (bytes.size() > Largest)
        return refused(QStringLiteral("ce fichier est trop grand pour une liste d'élèves"));
    return ReadPupilNames(bytes);
}

QString NamesReadText(const PupilNames &list)
{
    const qsizetype count = list.names.size();
    QString text = count > 1 ? QStringLiteral("%1 élèves").arg(count) : QStringLiteral("1 élève");
    if (!list.nameColumns.isEmpty()) {
        text += (list.nameColumns.size() > 1 ? QStringLiteral(", colonnes ")
                                             : QStringLiteral(", colonne ")) +
                frenchList(list.nameColumns);
    }
    if (!list.className.isEmpty())
        text += QStringLiteral(" ; classe ") + list.className;
    if (!list.ignoredColumns.isEmpty()) {
        text += (list.ignoredColumns.size() > 1 ? QStringLiteral(" ; colonnes ignorées : ")
                                                : QStringLiteral(" ; colonne ignorée : ")) +
                list.ignoredColumns.join(QStringLiteral(", "));
    }
    if (list.windows1252)
        text += QStringLiteral(" ; texte en Windows-1252");
    return text;
}

} // namespace velorim
