#include "options.h"
#include "teacherwindow.h"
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

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// With options, the sheet is made without a window, even where there is no display.
int runFromTerminal(int argc, char *argv[])
{
    const QStringList arguments = argumentsOf(argc, argv);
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
    const velorim::ExitCode code =
        parsed.options.classFolder.isEmpty()
            ? velorim::WriteSheetFromTerminal(parsed.options, output, errors)
            : velorim::WriteClassFromTerminal(parsed.options, output, errors);
    return static_cast<int>(code);
}

} // namespace

int main(int argc, char *argv[])
{
    // Files or folders alone, as the desktop gives those dropped on the program's icon, open
    // the window with them as the class's reports.
    const QStringList reports = argumentsOf(argc, argv);
    if (!reports.isEmpty() && !velorim::NamesReports(reports))
        return runFromTerminal(argc, argv);

    velorim::WindowSystemStart start("velorim-fiche : pas d'écran pour ouvrir la fenêtre ; donnez "
                                     "des options (voir velorim-fiche --help).");
    QApplication app(argc, argv);
    start.end();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velorim-fiche.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velorim.Velorim.Fiche"));
    // The file dialogs' own texts in French, where Qt's translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    velorim::TeacherWindow window(velorim::ClockSheetNumber());
    if (!reports.isEmpty())
        window.addReports(reports);
    window.show();
    return app.exec();
}
