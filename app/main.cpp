#include "appearance.h"
#include "exercisestate.h"
#include "identity.h"
#include "random.h"
#include "termination.h"
#include "tfm.h"
#include "windowsystem.h"
#include "zoomcontrol.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

int main(int argc, char *argv[])
{
    velorim::WindowSystemStart start("velorim : pas d'écran pour ouvrir la fenêtre ; lancez "
                                     "velorim dans une session graphique.");
    QApplication app(argc, argv);
    start.end();
    velorim::InstallAppearance();
    velorim::InstallDesktopIdentity();
    // The file dialog's own texts in French, where Qt's translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    velorim::ExerciseState state;
    velorim::SeededRandom random;
    // The pupil's choices for the window, kept for the account.
    QSettings settings(QStringLiteral("velorim"), QStringLiteral("velorim"));
    velorim::Tfm fm(state, random);
    fm.zoomControl().keepIn(&settings);
    fm.keepIdentityIn(&settings);
    fm.keepPupilWork(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), &settings);
    fm.showMaximized();
    velorim::QuitOnTerminate(); // at logout, the answers are written or told as at a close
    return app.exec();
}
