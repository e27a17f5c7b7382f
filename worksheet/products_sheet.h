// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The times-table sheet where the child writes the product: 「７×６＝」 and a
// box for the answer, for the facts × 1 … × 9 of the rows ticked, in the
// order the row is chanted (上がり), backwards (下がり) or mixed (ばら), with
// the chant's reading under each problem when asked.
#pragma once

#include "problems/problem.h"
#include "problems/random_source.h"
#include "problems/sets.h"
#include "worksheet/page_metrics.h"
#include "worksheet/print_jobs.h"
#include "worksheet/sheet_heading.h"
#include "worksheet/sheet_order.h"
#include "worksheet/sheet_request.h"

#include <vector>

namespace worksheet {
class Printer;
}

namespace worksheet {

struct ProductsChoice {
    // The rows 1 … 9 ticked; index 0 is not consulted: row 0 is taught a year
    // later and comes only with withZero.
    problems::TickedRows rows{};
    bool withZero = false;
    FactOrder order = FactOrder::Up; // sheet_request.h
    bool readings = false;           // the chant's reading under each problem of rows 1 … 9
};

// Whether the choice has a row to print.
bool hasRows(const ProductsChoice &choice);

// The facts row × 1 … row × 9 of the chosen rows (first the row, second the
// multiplier, product their product) in printing order. Up and Down take the
// rows from 0 to 9. Mixed deals each fact once, at random, for a page that
// prints them down columns of `lines` problems: no problem stands beside
// its own fact read the other way round (3 × 4 never next to 4 × 3), above
// or below it nor on its line, and when more than one row is chosen none
// beside one of its own row: a child cannot carry on chanting from one
// problem to the next.
std::vector<problems::Problem> dealProducts(const ProductsChoice &choice, int lines,
                                            problems::RandomSource &random);

// How many problems a column of the mixed order holds on a printable page
// of that size and resolution (in pixels, pixels an inch).
int mixedColumnLines(const ProductsChoice &choice, int width, int height, int dpi);

struct ProductsSheet {
    std::vector<problems::Problem> facts; // in printing order
    bool readings = false;
};

// The sheet of the choice, dealt for the printer's page.
ProductsSheet makeProductsSheet(const ProductsChoice &choice, const Printer &printer,
                                problems::RandomSource &random);

// Prints the sheet on one page of the printer's page size and resolution:
// a heading (the title and 「No. N」, ＿＿月＿＿日, with options.nameField
// 「なまえ」 and a line to write on, タイム ＿＿分＿＿秒 and the score
// ＿＿／N out of its problems), then the problems down the columns,
// one column per row when the facts come as up to four whole rows, each
// with a box for the product and, when asked, its reading beneath. With
// options.answerSheet, a second document: the same page with every product
// in its box and 「こたえ」 under the title instead of the date and name.
//
// Returns LayoutSetting::Page, printing nothing, when the page is too small
// for digits a child can write beside (4 mm) or for its heading; otherwise
// LayoutSetting::None, also when the printer refused a document (it has told
// the user why). Ending the job (Printer::endJob) is the caller's.
LayoutSetting printProductsSheet(Printer &printer, const ProductsSheet &sheet,
                                 const SheetOptions &options, const SheetHeading &heading);

// The products sheet's recipe: the facts of the order's rows (row 0 with
// withZero), in the order asked for, headed by the sheet's title and problem
// number.
Refusal productsRecipe(const SheetOrder &order);

} // namespace worksheet
