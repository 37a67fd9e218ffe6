// The baseline of the start benchmark: a bare Qt window, an empty widget shown maximized, with
// nothing of the program in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.showMaximized();
    return application.exec();
}
