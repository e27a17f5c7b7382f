// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pelorin: a times-table drill for young pupils.
#include "app/application.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/first_paint.h"
#include "app/worksheet_command.h"
#include "app/worksheet_window.h"
#include "controls/form.h"
#include "shell/form1.h"

#include <QApplication>
#include <QStyleFactory>

#include <csignal>
#include <optional>

int main(int argc, char *argv[])
{
    app::nameApplication();
    app::routeQtMessages();
    // A file written past the file-size limit (ulimit -f) fails with EFBIG
    // and is reported like any other failed write, the earlier file kept,
    // instead of the signal ending the program mid-write.
    std::signal(SIGXFSZ, SIG_IGN);

    // The command line and the display are looked at before any GUI exists,
    // so that both are answered without one; a worksheet for a file or a
    // queue needs no display at all, unless a platform is named. A plain
    // start, with no options or only Qt's own, has nothing for the parser:
    // only the display is checked.
    const QStringList arguments = app::argumentList(argc, argv);
    const std::optional<app::WindowSystemOptions> plainStart = app::qtOptionsOnly(arguments);
    app::CommandLine commandLine;
    bool checkDisplay = true;
    if (plainStart) {
        commandLine.windowSystem = *plainStart;
    } else {
        QCoreApplication core(argc, argv);
        commandLine = app::readCommandLine(QCoreApplication::arguments());
        checkDisplay = !commandLine.exit &&
                       (!commandLine.worksheet || app::worksheetOpensWindowSystem(
                                                      commandLine.sheet, commandLine.windowSystem));
    }
    if (checkDisplay) {
        const QString problem = app::displayProblem(
            commandLine.windowSystem,
            commandLine.worksheet ? app::DisplayUse::Worksheet : app::DisplayUse::Window);
        if (!problem.isEmpty())
            commandLine = {true, 1, {}, problem};
    }
    app::report(commandLine);
    if (commandLine.exit)
        return commandLine.exitStatus;
    // Qt's options stay in argv for the application object to take; Qt is
    // also told the window system that was checked.
    app::handToQt(commandLine.windowSystem);
    if (commandLine.worksheet)
        return app::runWorksheetCommand(commandLine.sheet, argc, argv);

    QApplication application(argc, argv);
    app::presentApplication();
    app::installQtTranslations();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (commandLine.worksheetWindow) {
        app::WorksheetWindow window;
        window.show();
        return application.exec();
    }
    TForm1 form1;
    if (commandLine.startDrill != drill::StartDrill::multiplication)
        form1.openForDrill(commandLine.startDrill); // --drill: its start button
    app::exitAfterFirstPaint(form1.form().widget());
    form1.show();
    return application.exec();
}
