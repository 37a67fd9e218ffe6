#include "fichewindow.h"
#include "options.h"
#include "terminal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// A program with windows gets no console on Windows. Started with options from a command prompt,
// it writes to the prompt's console what is not redirected elsewhere, in UTF-8 while it runs.
class ParentConsole
{
public:
    ParentConsole()
    {
        const bool outputRedirected = isRedirected(STD_OUTPUT_HANDLE);
        const bool errorsRedirected = isRedirected(STD_ERROR_HANDLE);
        if ((outputRedirected && errorsRedirected) || !AttachConsole(ATTACH_PARENT_PROCESS))
            return;
        if (!outputRedirected)
            std::freopen("CONOUT$", "w", stdout);
        if (!errorsRedirected)
            std::freopen("CONOUT$", "w", stderr);
        codePage = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
    }
    ~ParentConsole()
    {
        if (codePage == 0)
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        SetConsoleOutputCP(codePage);
    }
    ParentConsole(const ParentConsole &) = delete;
    ParentConsole &operator=(const ParentConsole &) = delete;

private:
    static bool isRedirected(DWORD stream)
    {
        const HANDLE handle = GetStdHandle(stream);
        return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
               GetFileType(handle) != FILE_TYPE_UNKNOWN;
    }

    UINT codePage = 0;
};
#endif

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
#ifdef Q_OS_WIN
    const ParentConsole console;
#endif
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream output(stdout);
    QTextStream errors(stderr);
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
