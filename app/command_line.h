// The program's command line. It is read with a QCoreApplication before any
// window exists, so --help, --version and a wrong option are answered
// without a display. Options are added by addOptions() and read back by
// interpret(); an option that changes what the program does records it in
// CommandLine for main() to act on. Qt's own options (-platform, -style …)
// are accepted without being listed in the help and left to the application
// object, which takes them for itself.
#pragma once

#include "app/display_check.h"
#include "app/sheet_options.h"

#include <QString>
#include <QStringList>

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
    // What Qt's -platform and -display say, for the display check.
    WindowSystemOptions windowSystem = {};
};

// Adds the program's options, with their descriptions, to parser.
void addOptions(QCommandLineParser &parser);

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

// Writes output and error to standard output and standard error.
void report(const CommandLine &commandLine);

} // namespace app
