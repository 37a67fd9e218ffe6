#include "fichewindow.h"
#include "options.h"
#include "terminal.h"
#include "windowsystem.h"
#ifdef Q_OS_WIN
#include "windowsconsole.h"
#endif

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

namespace {

// With options, the sheet is made without a window, even where there is no display.
int runFromTerminal(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#ifdef Q_OS_WIN
    velorim::UseParentConsole();
    velorim::StreamDevice outputStream(stdout);
    velorim::StreamDevice errorsStream(stderr);
    QTextStream output(&outputStream);
    QTextStream errors(&errorsStream);
#else
    QTextStream output(stdout);
    QTextStream errors(stderr);
#endif
    const velorim::ParsedOptions parsed = velorim::ParseFicheOptions(arguments);
    if (const auto answered = velorim::AnswerOptions(parsed, output, errors))
        return static_cast<int>(*answered);

#ifndef Q_OS_WIN
    // No window: whatever the desktop, the sheet is painted off screen. Windows always has its
    // desktop, whose platform opens no window either (Qt for Windows has no offscreen platform).
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QGuiApplication app(argc, argv);
    return static_cast<int>(velorim::WriteSheetFromTerminal(parsed.options, output, errors));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1)
        return runFromTerminal(argc, argv);

    velorim::WindowSystemStart start("velorim-fiche : pas d'écran pour ouvrir la fenêtre ; donnez "
                                     "des options (voir velorim-fiche --help).");
    QApplication app(argc, argv);
    start.end();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velorim-fiche.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velorim.Velorim.Fiche"));
    // The file dialog's own texts in French, where Qt's translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    velorim::FicheWindow window(velorim::ClockSheetNumber());
    window.show();
    return app.exec();
}
