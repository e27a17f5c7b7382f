// Pelorin: a times-table drill for young pupils.
#include "controls/form.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/display_check.h"
#include "shell/first_paint.h"
#include "shell/form1.h"
#include "shell/worksheet_command.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>

#include <csignal>
#include <optional>

int main(int argc, char *argv[])
{
    shell::nameApplication();
    // A file written past the file-size limit (ulimit -f) fails with EFBIG
    // and is reported like any other failed write, the earlier file kept,
    // instead of the signal ending the program mid-write.
    std::signal(SIGXFSZ, SIG_IGN);

    // The command line and the display are looked at before any GUI exists,
    // so that both are answered without one; a worksheet for a file or a
    // queue needs no display at all, unless a platform is named. A plain
    // start, with no options or only Qt's own, has nothing for the parser:
    // only the display is checked.
    const QStringList arguments = shell::argumentList(argc, argv);
    const std::optional<shell::WindowSystemOptions> plainStart = shell::qtOptionsOnly(arguments);
    QCommandLineParser parser;
    shell::CommandLine commandLine;
    bool checkDisplay = true;
    if (plainStart) {
        commandLine.windowSystem = *plainStart;
    } else {
        QCoreApplication core(argc, argv);
        commandLine = shell::readCommandLine(parser, QCoreApplication::arguments());
        checkDisplay = !commandLine.exit &&
                       (!commandLine.worksheet ||
                        shell::worksheetOpensWindowSystem(parser, commandLine.windowSystem));
    }
    if (checkDisplay) {
        const QString problem = shell::displayProblem(
            commandLine.windowSystem,
            commandLine.worksheet ? shell::DisplayUse::Worksheet : shell::DisplayUse::Window);
        if (!problem.isEmpty())
            commandLine = {true, 1, {}, problem};
    }
    shell::report(commandLine);
    if (commandLine.exit)
        return commandLine.exitStatus;
    // Qt's options stay in argv for the application object to take; Qt is
    // also told the window system that was checked.
    shell::handToQt(commandLine.windowSystem);
    if (commandLine.worksheet)
        return shell::runWorksheetCommand(parser, argc, argv);

    QApplication app(argc, argv);
    shell::presentApplication();
    shell::installQtTranslations();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TForm1 form1;
    shell::exitAfterFirstPaint(form1.form().widget());
    form1.show();
    return app.exec();
}
