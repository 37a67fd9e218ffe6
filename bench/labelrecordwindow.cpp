// The memory floor of any window that keeps a record: the one-label window of the start
// benchmark that, once shown, opens an SQLite file through Qt SQL and reads a row of it, as a
// trainer opens the pupil's record after its first paint. The file is made in the folder given
// as argument, or in the data folder (XDG_DATA_HOME). The window has the trainer's size
// (app/resources/tfm.ui), since the picture of a window held for the display server grows with
// its area: on a display without a window manager, where "maximized" is not applied, the two
// windows then hold pictures of the same size.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Label window with a record"));
    QLabel label(QStringLiteral("Nouvelle consigne"), &window);
    label.move(24, 32);
    window.setGeometry(218, -6, 766, 593);
    window.showMaximized();

    const QString folder = argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QTimer::singleShot(0, &window, [&folder] {
        QDir().mkpath(folder);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        database.setDatabaseName(QDir(folder).filePath(QStringLiteral("floor.sqlite")));
        if (database.open()) {
            QSqlQuery query(database);
            query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS event (id INTEGER PRIMARY KEY)"));
            query.exec(QStringLiteral("SELECT count(*) FROM event"));
            query.next();
        }
    });
    return application.exec();
}
