// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line. It is read with a QCoreApplication before any
// window exists, so --help, --version and a wrong option are answered
// without a display. The program's own options (--help, --version,
// --worksheets) are one table, a row an option (app/option_rows.h), as the
// worksheet's are (app/sheet_options.h): addOptions() gives the parser both
// tables, helpText() lists them and interpret() reads them back row by row;
// an option that changes what the program does records it in CommandLine
// for main() to act on, so that a new option is a row and, if main() is to
// act on something new, a field here. Qt's own options (-platform, -style …)
// are accepted without being listed in the help and left to the application
// object, which takes them for itself.
#pragma once

#include "app/display_check.h"
#include "app/sheet_options.h"
#include "drill/drill_state.h"

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace app {

struct CommandLine {
    // Exit at once with exitStatus instead of opening the window.
    bool exit = false;
    int exitStatus = 0;
    QString output; // for standard output
    QString error;  // for standard error, one line
    // Print a worksheet (runWorksheetCommand) instead of opening the window:
    // the request its options give, or what is wrong with them.
    bool worksheet = false;
    SheetRequestReading sheet = {};
    // Open the worksheet window instead of the drill window.
    bool worksheetWindow = false;
    // The drill the drill window's start button starts (--drill KIND).
    drill::StartDrill startDrill = drill::StartDrill::multiplication;
    // What Qt's -platform and -display say, for the display check.
    WindowSystemOptions windowSystem = {};
};

// Adds the program's options, with their descriptions, to parser.
void addOptions(QCommandLineParser &parser);

// The help (--help) for the program started as program: the usage line and
// the description, then the options, each description in a column beside the
// option's names (under them on a terminal too narrow for that) and wrapped
// by display width to columns, its later lines indented under its first.
QString helpText(const QString &program, int columns);

// What the arguments that parser has read ask for; parsed is what
// QCommandLineParser::parse() returned. program is how the program was
// started, for the hint after an error.
CommandLine interpret(const QCommandLineParser &parser, bool parsed, const QString &program);

// Reads arguments (the first one is the program) with parser, which keeps
// them for the command that main() runs. The parser's own texts (usage,
// headings, errors) are in Japanese, like the window, wherever Qt's Japanese
// translations are installed. Needs a QCoreApplication.
CommandLine readCommandLine(QCommandLineParser &parser, const QStringList &arguments);
CommandLine readCommandLine(const QStringList &arguments);

// The one line that tells of a wrong command line: "pelorin: ", what is
// wrong, and where the usage is ("program --help").
QString usageErrorLine(const QString &what, const QString &program);

// How many terminal columns text takes: two for each East Asian wide or
// fullwidth character, none for a combining mark, one for any other.
int displayWidth(const QString &text);

// Breaks text into lines of at most width columns (displayWidth). A line
// ends only between two phrases (app/phrase_breaks.h: after 「、」 or 「。」,
// after a particle before a new word, at a space between Latin words), so
// that 「印刷します。」, 「KIND は」, an option, a value and a number stay
// whole; a space at the break is dropped. Only a phrase wider than width is
// broken inside: at its spaces or after 、 and 。, then between two wide
// characters (never before closing punctuation nor after an opening
// bracket), or left whole when it has no such place, as a long option.
QStringList wrapToWidth(const QString &text, int width);

// The terminal's width for the help: COLUMNS when it holds a positive
// number, otherwise 80.
int terminalColumns();

// A plain start: when arguments (the first one is the program) hold nothing
// but Qt's own options, each with its value, what they say of the window
// system, which is all main() needs of them; otherwise none, and
// readCommandLine() is to read them. Needs no application object.
std::optional<WindowSystemOptions> qtOptionsOnly(const QStringList &arguments);

// Writes output and error to standard output and standard error.
void report(const CommandLine &commandLine);

} // namespace app
