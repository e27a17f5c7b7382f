// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 九九カード: a card for each fact of the rows chosen, to be cut apart along
// the lines printed between them; the fact on the front (「７×６」, digits
// at least 15 mm tall), its product on the back, with the chant's reading
// under it when asked. The fronts and the backs are the pages of one
// document in turn (front, back, front, …), so that printing on both sides,
// turned over on the long edge, puts each product behind its own fact: on a
// back page the columns are mirrored, row by row in the same places.
//
// The recipe is this kind's row of the kinds' table (sheet_kinds.h).
#pragma once

#include "problems/problem.h"
#include "worksheet/page_metrics.h"
#include "worksheet/print_jobs.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_heading.h"
#include "worksheet/sheet_order.h"
#include "worksheet/sheet_request.h"

#include <vector>

namespace worksheet {

// How the cards lie on a page: columns × rows cards of cardWidth ×
// cardHeight, the block centred across the page (so that it is its own
// mirror image) from top down.
struct CardGrid {
    int columns = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    int cardWidth = 0;
    int cardHeight = 0;
    int digitHeight = 0;   // the cell height of the fact's and product's digits
    int readingHeight = 0; // the reading's, 0 without readings

    int perPage() const { return columns * rows; }
    // The left edge of card column c on a front page, and on the back page
    // behind it.
    int frontLeft(int column) const { return left + column * cardWidth; }
    int backLeft(int pageWidth, int column) const
    {
        return pageWidth - frontLeft(column) - cardWidth;
    }
};

// The cell height the digits are printed at, at dpi: tall enough that a
// digit's ink is at least 15 mm.
int cardDigitHeight(int dpi);

// The grid of cards on the printer's page; none when not even one card fits.
std::optional<CardGrid> cardGrid(const Printer &printer, bool readings);

// Prints the cards of facts (in their order, front pages and back pages in
// turn) as the worksheet document. Returns LayoutSetting::Page, printing
// nothing, when no card fits the page; otherwise LayoutSetting::None, also
// when the printer refused the document or a page (it has told the user
// why). Ending the job is the caller's.
LayoutSetting printCards(Printer &printer, const std::vector<problems::Problem> &facts,
                         bool readings, const SheetOptions &options, const SheetHeading &heading);

// The recipe: the facts of the rows asked for (all when none are named, row
// 0 with --zero), in the order asked for, dealt from the sheet's number.
Refusal cardsRecipe(const SheetOrder &order);

} // namespace worksheet
