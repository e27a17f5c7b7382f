// Pelorin: a times-table drill for young pupils.
#include "app/worksheet_window.h"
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

int main(int argc, char *argv[])
{
    shell::nameApplication();

    // The command line and the display are looked at before any GUI exists,
    // so that both are answered without one; a worksheet for a file or a
    // queue needs no display at all, unless a platform is named.
    QCommandLineParser parser;
    shell::CommandLine commandLine;
    {
        QCoreApplication core(argc, argv);
        commandLine = shell::readCommandLine(parser, QCoreApplication::arguments());
        if (!commandLine.exit &&
            (!commandLine.worksheet ||
             shell::worksheetOpensWindowSystem(parser, commandLine.windowSystem))) {
            const QString problem = shell::displayProblem(QCoreApplication::arguments().value(0),
                                                          commandLine.windowSystem);
            if (!problem.isEmpty())
                commandLine = {true, 1, {}, problem};
        }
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
    if (commandLine.worksheetWindow) {
        app::WorksheetWindow window;
        window.show();
        return app.exec();
    }
    TForm1 form1;
    shell::exitAfterFirstPaint(form1.form().widget());
    form1.show();
    return app.exec();
}
