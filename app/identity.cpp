#include "identity.h"

#include <QApplication>
#include <QIcon>

namespace velorim {

void InstallDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QString::fromUtf16(AppId));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velorim.png")));
}

} // namespace velorim
