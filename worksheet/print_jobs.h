// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet print jobs. Each prints slots 1 … sheetCount of a problem
// table on one page, laid out by the page metrics of the last layout
// computation, and then, when asked, an answer sheet with every problem at the
// same place. penX and penY of the state follow the print position.
//
// A job prints nothing when the last layout computation refused its settings,
// the page has no column, or a problem's place lies past the largest device
// coordinate (placeFault), and returns the setting that leaves no room
// (LayoutSetting::None when it printed); it stops when the printer cannot
// start a document (the printer has told the user why). Ending the job (the
// printer's endJob, which puts a printer's files in place together) is the
// caller's: the engine's, or the drill window's for its own buttons. A
// heading in the options is printed on both documents, and adds only its own
// texts: the problems keep their places.
//
// The grid sheets' recipe is here too, beside their drawing: the problem set
// of a GridRecipe, its grid on the printer's page, the layout and the job.
#pragma once

#include "problems/problem.h"
#include "problems/random_source.h"
#include "worksheet/page_metrics.h"
#include "worksheet/sheet_heading.h"
#include "worksheet/sheet_order.h"

#include <QString>

#include <optional>
#include <span>

namespace worksheet {
class Printer;
}

namespace worksheet {

// The fonts a sheet asks the printer for by name: one for the numbers, one
// for the signs and the name field.
struct SheetFonts {
    QString numbers;
    QString signs;
};

// The fonts' names as the sheets ask for them.
inline constexpr const char *numbersFontName = "FC数字書体05";
inline constexpr const char *signsFontName = "MSゴシック";

struct SheetOptions {
    bool nameField = true;    // "名前（ … ）" in the top margin of the worksheet
    bool answerSheet = false; // a second document with the answers
    SheetFonts fonts;
    // The sheet's title and problem number in the top margin left of the name
    // field, on the worksheet and (with 「こたえ」) on the answer sheet, in the
    // signs' font; none when not given.
    std::optional<SheetHeading> heading = std::nullopt;
};

// Missing-factor multiplications: first × second ＝ product with one factor
// left out at random and boxed. Writes each printed slot's extra: 1 when the
// second factor was left out, 0 when the first was; the answer sheet frames
// that factor.
LayoutSetting printMultiplicationSheet(WorksheetState &state, std::span<problems::Problem> table,
                                       Printer &printer, problems::RandomSource &random,
                                       const SheetOptions &options);

// Divisions: product ÷ first ＝ with room for the quotient, and "…" with room
// for the remainder when the division leaves one. The answer sheet fills in
// second and extra.
LayoutSetting printDivisionSheet(WorksheetState &state, std::span<const problems::Problem> table,
                                 Printer &printer, const SheetOptions &options);

// ---- the grid sheets' recipe ---------------------------------------------

// A problem set: the generator, then the shuffle, on tables of the caller's,
// for the ticked rows (which only the multiplication sets read).
using FillProblems = void (*)(problems::ProblemTables &tables, const problems::TickedRows &rows,
                              problems::RandomSource &random);

// A page grid: lines, columns and character advances a column; one
// character height a line.
struct Grid {
    int rows;
    int columns;
    int horizontalChars;
};

enum class GridJob {
    Multiplication, // WorkSet, one factor to find
    Division,       // WorkSet, quotient (and remainder) to find
    HardDivision,   // HardSet, quotient and remainder to find
};

// A grid kind's own facts, a row of the kinds' table (sheet_kinds.h).
struct GridRecipe {
    int count; // problems printed; 0 for nine a ticked row
    FillProblems fill;
    Grid grid;
    GridJob job;
};

// A grid sheet: the recipe's problem set for the order's rows, its grid
// preset on the printer's page, the layout and the print job, as the drill
// window's one-click commands chain them, with the sheet's title and problem
// number in the top margin of both documents when the request has a number.
Refusal printGridSheet(const SheetOrder &order, const GridRecipe &recipe);

// Whether a division problem is printed with a remainder: product mod first
// is not 0. A problem with divisor 0 has none.
bool showsRemainder(const problems::Problem &problem);

} // namespace worksheet
