// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 百ます計算: a grid with numbers down the left and across the top, one empty
// cell for each row × column, to be filled with their product against the
// clock. The header asks for the name, the date, the time taken and the
// score; the answer sheet is the same grid with every cell filled.
#pragma once

#include "problems/random_source.h"
#include "problems/sets.h"
#include "worksheet/page_metrics.h"
#include "worksheet/print_jobs.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_heading.h"
#include "worksheet/sheet_order.h"

#include <vector>

namespace worksheet {

// The numbers a grid is made of: 0 … 9 both ways (100 cells with every row
// ticked), or 1 … 9 both ways (81 cells).
enum class HyakumasuForm { ZeroToNine, OneToNine };

struct HyakumasuGrid {
    std::vector<int> rows;    // down the left, top to bottom
    std::vector<int> columns; // across the top, left to right
    HyakumasuForm form = HyakumasuForm::ZeroToNine;

    int cells() const { return static_cast<int>(rows.size() * columns.size()); }
};

// Deals a grid: the form's numbers across the top and the ticked rows among
// them down the left (row 0 only in the form from 0), each in an order drawn
// from random, every order as likely.
HyakumasuGrid dealHyakumasuGrid(const problems::TickedRows &rows, HyakumasuForm form,
                                problems::RandomSource &random);

// Prints the grid's worksheet and, when options.answerSheet, its answer
// sheet, laid out from the printer's page and resolution: square cells as
// large as the page holds (the size a grid of the whole form takes, so that
// fewer rows make a shorter grid of the same cells), the header above them.
// The name field is printed when options.nameField; numbers are set in
// options.fonts.numbers, everything else in options.fonts.signs. Returns
// LayoutSetting::Page, printing nothing, when the page leaves cells too small
// to write in (under 8 mm); otherwise LayoutSetting::None, also when the
// printer refused a document (it has told the user why). The job is left
// open for the caller to end.
LayoutSetting printHyakumasuSheet(Printer &printer, const HyakumasuGrid &grid,
                                  const SheetOptions &options, const SheetHeading &heading);

// 百ます計算's recipe: the grid of the order's rows by the columns of its form
// (from 0, or from 1 when the order's lowest row is 1), both in drawn orders,
// headed with the sheet's title and number.
Refusal hyakumasuRecipe(const SheetOrder &order);

} // namespace worksheet
