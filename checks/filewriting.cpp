/*
 * Writes a whole byte array to a file in one go and, when a step fails, looks at the path afresh
 * to word the reason in French.
 */
#include "filewriting.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace velorim {

QString WriteFailure(const QString &path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    // Tested first, since a folder that does not exist would also fail the writing test below and
    // be reported as refusing it.
    if (!folder.exists())
        return QStringLiteral("le dossier « %1 » n'existe pas")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (target.isDir())
        return QStringLiteral("« %1 » est un dossier").arg(QDir::toNativeSeparators(path));
    if (!folder.isWritable())
        return QStringLiteral("le dossier « %1 » n'accepte pas l'écriture")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    return QStringLiteral("l'écriture du fichier « %1 » a échoué")
        .arg(QDir::toNativeSeparators(path));
}

QString WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // commit() comes last because it is what replaces the target.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit())
        return WriteFailure(path);
    return {};
}

} // namespace velorim
