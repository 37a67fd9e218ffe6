#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velorim {

// The most columns a line of a names list may have.
inline constexpr int MaxNamesListColumns = 100;

// The pupils' names of a list, with what was read of it, or why the list cannot be used.
struct PupilNames
{
    QStringList names;
    // The class that every pupil of the list shares, from its class column; empty when the list
    // has no class column, or several classes in it.
    QString className;
    // The columns that make the name, by their headings; empty for a list without headings.
    QStringList nameColumns;
    // The columns never printed, in the file's order: by their headings, or "colonne 3" where
    // the heading is missing or unfit to show, followed by " (dates ou nombres)" in a list
    // without headings.
    QStringList ignoredColumns;
    // Whether the text was read as Windows-1252, as Excel writes it, rather than UTF-8 or UTF-16.
    bool windows1252 = false;
    // Empty when the list is read; otherwise one plain French sentence.
    QString error;
};

// \return the names of the list in \a bytes, a text or CSV file, one pupil a line, in order.
// The text is UTF-8 when it is valid UTF-8 (a BOM taken off), UTF-16 after its BOM, and
// Windows-1252 otherwise. A line's fields are separated by ";", tabs or ",", each maybe in
// double quotes; blanks are simplified and blank lines skipped. A first line that names a name
// column (Nom, Prénom, NOM, Élève, Nom de famille…, in any case and accent) is the headings:
// only the name columns make the name, joined by a space ("Durand;Léa" gives "Durand Léa"); the
// class column (Classe, Division) fills className when it holds one value; every other column is
// ignored, and a later line that repeats the headings is no pupil. Without headings, every
// column makes the name but a column of dates or numbers, which is ignored. The list is refused,
// with its line's number, when a name holds a character that NameTextFault finds wrong or is
// longer than MaxPupilNameLength characters, or a line has more than MaxNamesListColumns
// fields; and when it holds no name or more than MaxSheetSet.
PupilNames ReadPupilNames(const QByteArray &bytes);

// \return the names of the list in the file at \a path, as ReadPupilNames reads them, or why
// the file cannot be read: missing, unreadable, or larger than any class list (1 MB).
PupilNames ReadPupilNamesFile(const QString &path);

// \return what was read of \a list, in French: "30 élèves, colonnes Nom et Prénom ; classe 3eB ;
// colonnes ignorées : Date de naissance", with "; texte en Windows-1252" when it was.
QString NamesReadText(const PupilNames &list);

} // namespace velorim
