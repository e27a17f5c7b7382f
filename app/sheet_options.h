// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet options of the command line (--worksheet KIND, --rows,
// --cells, --facts, --target, --answers, --name, --paper, --pdf, --printer,
// --seed, --count and
// the others): one table, a row an option (app/option_rows.h), holding its
// name, its value's name, its help, the kinds it applies to, the option it
// cannot go with and how its value is read and checked into the plain
// worksheet request the worksheet command prints. The parser's options, the
// help's lines, whether a command line is a worksheet's and every message
// come from the rows: a new option is a new row. An option given for a kind
// its row does not take is refused with one line naming the option and the
// kinds that take it; a kind given without an option it cannot go without
// (the 苦手プリント without --facts) is refused with one line naming both.
#pragma once

#include "worksheet/class_list.h"
#include "worksheet/sheet_request.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <optional>

class QCommandLineParser;

namespace app {

// What reading a command line gives: a request, or the one line that says
// what is wrong with the command line. With --roster, the class list as it
// was read too: whether the sheets' fonts print its names is asked once the
// program has its fonts (checkClassListFonts).
struct SheetRequestReading {
    worksheet::SheetRequest request;
    QString error;
    std::optional<worksheet::ClassListReading> classList;
};

// --worksheet and the options that go with it, with their descriptions for
// the help; addSheetOptions adds them to parser.
QList<QCommandLineOption> sheetOptionList();
void addSheetOptions(QCommandLineParser &parser);

// Whether the command line gives any of those options.
bool sheetOptionsGiven(const QCommandLineParser &parser);

// Reads and checks the options of a parsed command line, including the
// parser's own complaint (an unknown option, a missing value).
SheetRequestReading readSheetRequest(const QCommandLineParser &parser);

// Refuses the reading's class list, as a bad list is refused, when a name
// holds a character no font the sheets print names in has. Needs a
// QGuiApplication; a reading without a list or already refused is left as
// it is.
void checkClassListFonts(SheetRequestReading &reading);

// "2,3,7": rows lowest … 9 (lowest 0 or 1), in any order, a row given twice
// counting once; the digits may be full-width and the commas 「、」 or 「，」.
// On a fault, error names it.
struct RowsReading {
    problems::TickedRows rows{};
    QString error;
};
RowsReading parseRows(const QString &list, int lowest = 1);

} // namespace app
