// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet request, as the command line and the worksheet window fill it:
// which of the four one-click worksheets, the rows of a multiplication sheet,
// the answer sheet and name field, the paper, where it goes and its problem
// number (the seed of its problems); with what a sheet is called. Plain data:
// reading it from a command line is the application's (app/sheet_options.h),
// printing it the sheet job's (app/sheet_job.h).
#pragma once

#include "problems/sets.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace worksheet {

// The one-click worksheets, each named on the command line.
enum class SheetKind {
    Multiplication, // "multiplication": かけ算九九逆８１題
    Division,       // "division": 余りのあるわり算１００題
    ExactDivision,  // "exact-division": 余りのないわり算９０題
    Hard,           // "hard": 難しいのだけ１００題
};

QString kindName(SheetKind kind);
// Every kind's name, in the order of SheetKind.
QStringList kindNames();
// The sheet's name for parents, as the menu entry calls it ("かけ算プリント" …).
QString kindTitle(SheetKind kind);
std::optional<SheetKind> kindFromName(const QString &name);

// The paper a sheet is printed on: the printer's own (for a PDF the
// system's paper), or one named. B5 and B4 are the JIS sizes Japanese schools
// use (182 × 257 mm, 257 × 364 mm).
enum class Paper { PrinterDefault, A4, B5, B4, Letter };

// "a4", "b5", "b4", "letter"; empty for the printer's own.
QString paperName(Paper paper);
// Every named paper's name, in the order of Paper.
QStringList paperNames();
std::optional<Paper> paperFromName(const QString &name);

enum class Destination {
    PrintDialog, // the system's print dialog chooses
    PdfFile,     // --pdf FILE
    Queue,       // --printer QUEUE
};

struct SheetRequest {
    SheetKind kind = SheetKind::Multiplication;
    // The rows 1 … 9 of a multiplication sheet (row 0 never set); none means
    // the one-click command's own rows, all nine.
    std::optional<problems::TickedRows> rows;
    bool nameField = true; // the one-click commands' presets
    bool answerSheet = false;
    Paper paper = Paper::PrinterDefault;
    Destination destination = Destination::PrintDialog;
    QString target; // the file or the queue
    std::optional<std::uint32_t> seed;
};

// Why the request cannot be printed (a multiplication sheet of no row), or
// nothing when it can.
QString requestProblem(const SheetRequest &request);

// The sheet's title, as its PDF and its print job are called:
// "かけ算プリント（２・３・７のだん）", or the kind's title alone for all rows.
QString sheetTitle(const SheetRequest &request);

// A file name for the sheet's PDF: "かけ算プリント-2-3-7.pdf", with its
// problem number when it has one: "かけ算プリント-2-3-7-番号12345.pdf".
QString suggestedFileName(const SheetRequest &request);

// The problem number as the PDF's subject gives it: "問題番号 N".
QString problemNumberText(std::uint32_t seed);

} // namespace worksheet
