// The second baseline of the start benchmark: a window like the bare one that shows one short
// text in a QLabel, the least that starts the font system, with nothing of the program in it.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Label window"));
    QLabel label(QStringLiteral("Nouvelle consigne"), &window);
    label.move(24, 32);
    window.showMaximized();
    return application.exec();
}
