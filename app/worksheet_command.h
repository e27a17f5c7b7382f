// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "pelorin --worksheet KIND": prints one of the window's one-click worksheets
// from the command line and exits, without showing the window. The sheet is
// printed by one print job (print_job.h), as the worksheet window prints
// it; the command says what came of it.
#pragma once

#include "app/display_check.h"
#include "app/sheet_options.h"

#include <QString>
#include <QStringList>

namespace app {

// Whether the command will open a window system that may not be there, so
// that the display is to be checked first (displayProblem) as for the window:
// a platform named (-platform, QT_QPA_PLATFORM), or the print dialog on a
// display. Not for a wrong command line, nor for a sheet going to a file or a
// queue on the offscreen platform, nor for the dialog with no display at all,
// which the command explains itself.
bool worksheetOpensWindowSystem(const SheetRequestReading &sheet,
                                const WindowSystemOptions &options);

// Exit statuses of the command.
inline constexpr int worksheetPrinted = 0;
inline constexpr int worksheetNotPrinted = 1; // printing failed or was cancelled
inline constexpr int worksheetUsageError = 2; // the command line is wrong

// Prints the worksheet the command line asks for (and its answer sheet when
// asked) and returns the exit status, having written one line naming the
// fault to standard error when it is not 0 (a command line that was read with
// an error is that fault).
//
// When no application object exists yet, the command makes its own from argc
// and argv: on Qt's offscreen platform when the sheet goes to a file or a
// queue (unless QT_QPA_PLATFORM chooses one), so that no display is needed;
// the print dialog needs a display, and on a platform that shows nothing
// (offscreen, minimal) the command refuses it, pointing to --pdf and
// --printer. A wrong command line is told with the pointer to --help, as the
// parser's own errors are; so is a class list with a name the sheets' fonts
// cannot print, which is known once the application exists. The application gets the program's
// desktop entry and window icon before any window appears. The command line should therefore be
// read before any application object is made.
int runWorksheetCommand(const SheetRequestReading &sheet, int &argc, char **argv);

// The program's arguments as QCommandLineParser takes them, before any
// application object exists.
QStringList argumentList(int argc, char **argv);

} // namespace app
