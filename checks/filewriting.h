#pragma once

#include <QByteArray>
#include <QString>

namespace velorim {

// \return why \a path cannot be written, in French: its folder is missing or refuses writing,
// it is a folder, or the writing failed.
QString WriteFailure(const QString &path);

// Writes \a bytes to \a path through a temporary file renamed at the end, so that a failure
// leaves no file behind (and an older file as it was). \return empty when written, otherwise
// why not, in French.
QString WriteFileBytes(const QString &path, const QByteArray &bytes);

} // namespace velorim
