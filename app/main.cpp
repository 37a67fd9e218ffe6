#include "appearance.h"
#include "exercisestate.h"
#include "identity.h"
#include "random.h"
#include "tfm.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    velorim::InstallAppearance();
    velorim::InstallDesktopIdentity();

    velorim::ExerciseState state;
    velorim::SeededRandom random;
    velorim::Tfm fm(state, random);
    fm.keepPupilWork(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    fm.showMaximized();
    return app.exec();
}
