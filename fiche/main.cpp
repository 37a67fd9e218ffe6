#include "fichewindow.h"
#include "options.h"
#include "terminal.h"
#ifdef Q_OS_WIN
#include "windowsconsole.h"
#endif

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

namespace {

// \return whether the program can open its window: Windows always has its desktop.
bool hasScreen()
{
#ifdef Q_OS_WIN
    return true;
#else
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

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
    // Windows always has its desktop, where the sheet is made without a window too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
    if (!hasScreen()) {
        std::fputs("velorim-fiche : pas d'écran pour ouvrir la fenêtre ; donnez des options "
                   "(voir velorim-fiche --help).\n",
                   stderr);
        return static_cast<int>(velorim::ExitCode::WrongOptions);
    }

    QApplication app(argc, argv);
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
