#pragma once

#include "sheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace velorim {

// A class set: as many different sheets as pupils, from 1 to 200 of them.
inline constexpr int MaxSheetSet = 200;
// The longest pupil's name a sheet prints.
inline constexpr int MaxPupilNameLength = 60;

// \return the \a count sheets of the class set that begins with \a first: the count and kinds
// of \a first, numbered one after the other from its number on, 0 coming after 999 999 999.
// Each is a sheet of its own, found again in the trainer by its printed number.
std::vector<SheetId> SheetSet(const SheetId &first, int count);

// The pupils' names of a list, or why the list cannot be used.
struct PupilNames
{
    QStringList names;
    // Empty when the list is read; otherwise one plain French sentence.
    QString error;
};

// \return the names of the list in \a bytes, a text or CSV file in UTF-8 (with or without a
// BOM), one pupil a line, in order. A line of several fields, separated by ";", tabs or ",",
// each maybe in double quotes, gives the fields joined by a space ("Durand;Léa" gives "Durand
// Léa"); blanks are simplified, blank lines skipped, and so is a first line of headings such as
// "Nom;Prénom". The list is refused, with its line's number, when it is not UTF-8, when a name
// holds a control or invisible character, or is longer than MaxPupilNameLength; and when it
// holds no name or more than MaxSheetSet.
PupilNames ReadPupilNames(const QByteArray &bytes);

// \return the names of the list in the file at \a path, as ReadPupilNames reads them, or why
// the file cannot be read: missing, unreadable, or larger than any class list (1 MB).
PupilNames ReadPupilNamesFile(const QString &path);

} // namespace velorim
