/*
 * Sets the desktop file name and the default window icon for the whole application.
 */
#include "identity.h"

#include "picturefit.h"

#include <QApplication>
#include <QIcon>

namespace velorim {

void InstallDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QString::fromUtf16(AppId));
    QApplication::setWindowIcon(
        QPixmap::fromImage(ResourcePicture(QStringLiteral(":/velorim.bmp"), "bmp")));
}

} // namespace velorim
