#include "appearance.h"
#include "exercisestate.h"
#include "identity.h"
#include "random.h"
#include "tfm.h"
#include "zoomcontrol.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    velorim::InstallAppearance();
    velorim::InstallDesktopIdentity();

    velorim::ExerciseState state;
    velorim::SeededRandom random;
    // The pupil's choices for the window, kept for the account.
    QSettings settings(QStringLiteral("velorim"), QStringLiteral("velorim"));
    velorim::Tfm fm(state, random);
    fm.zoomControl().keepIn(&settings);
    fm.showMaximized();
    return app.exec();
}
