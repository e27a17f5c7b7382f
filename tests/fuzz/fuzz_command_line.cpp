// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the command line. The input's bytes are the arguments, each
// ended by a NUL as in a program's argument vector (so an argument may hold
// newlines), read as main() reads them; a worksheet
// command that reads without a fault is printed, class set and answer sheets
// and all, through the worksheet engine into a recording printer, and what
// came out is checked against what a request must give (sheet_checks.h).
//
// Bounded so that one input takes milliseconds: at most 4 KiB, 32 arguments;
// a class set of more than three sheets is checked for its refusal and then
// printed as its first three.
#include "fuzz/sheet_checks.h"

#include "app/command_line.h"
#include "worksheet/engine.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_request.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

using fuzzcheck::check;
using fuzzcheck::checkOneLine;

constexpr std::size_t maxInput = 4096;
constexpr int maxArguments = 32;
constexpr int maxPrintedSheets = 3;

QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "pelorin";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// What reading a command line may give: the help or the version; a
// mistake, in one line, with exit status 2; a worksheet request (whose error
// the worksheet command writes as one line itself); or a window.
void checkCommandLine(const app::CommandLine &commandLine)
{
    if (commandLine.exit) {
        check(commandLine.exitStatus == 0 || commandLine.exitStatus == 2,
              "a command line ends with status 0 or 2", QString::number(commandLine.exitStatus));
        check((commandLine.exitStatus == 0) == commandLine.error.isEmpty(),
              "a command line that fails says why, and only then");
        checkOneLine(commandLine.error, "a command-line error is one line");
        return;
    }
    check(commandLine.error.isEmpty(), "no error without an exit", commandLine.error);
    check(!(commandLine.worksheet && commandLine.worksheetWindow),
          "a worksheet command opens no window");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > maxInput)
        return -1;
    application();

    QStringList arguments{QStringLiteral("pelorin")};
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\0')
            continue;
        if (std::ssize(arguments) > maxArguments)
            return -1;
        // Arguments reach main() as the bytes the shell gave, which Qt reads
        // as UTF-8.
        arguments << QString::fromUtf8(reinterpret_cast<const char *>(data + start),
                                       static_cast<qsizetype>(i - start));
        start = i + 1;
    }

    const app::CommandLine commandLine = app::readCommandLine(arguments);
    checkCommandLine(commandLine);
    if (!commandLine.worksheet || !commandLine.sheet.error.isEmpty())
        return 0;

    worksheet::SheetRequest request = commandLine.sheet.request;
    if (request.count > maxPrintedSheets) {
        // The refusal the whole set would meet, then its first sheets.
        if (!worksheet::requestRefusal(request).refused())
            request.count = maxPrintedSheets;
    }
    fuzzcheck::checkPrintedSet(request);
    return 0;
}
