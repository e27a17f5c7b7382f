// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a kind's recipe is given to print one sheet, and the recipe's form.
// The engine (engine.h) fills the order: the request, the printer (its page
// is the paper in device pixels), the random source that deals the problems,
// the documents' options, and what the rules (request_rules.h) make of the
// request for the kinds' table: the sheet's title, its rows and the lowest
// of them. A recipe stands beside its sheet's drawing and needs neither the
// kinds' table nor the rules.
#pragma once

#include "problems/random_source.h"
#include "problems/sets.h"
#include "worksheet/sheet_heading.h"
#include "worksheet/sheet_request.h"

#include <QString>

namespace worksheet {

class Printer;
struct SheetOptions;

struct SheetOrder {
    const SheetRequest &request;
    Printer &printer;
    problems::RandomSource &random;
    const SheetOptions &options;
    QString title;             // sheetTitle(request)
    problems::TickedRows rows; // requestRows(request): the rows printed
    int lowestRow;             // lowestRow(request)
};

// The heading of the order's sheet: its title, its problem number and, on a
// pupil's sheet of a class set, the pupil.
inline SheetHeading orderHeading(const SheetOrder &order)
{
    return {order.title, order.request.seed.value_or(0), 0, sheetPupil(order.request)};
}

// Prints the sheet and, when asked, its answer sheet, and leaves the job open
// for the engine to end; the refusal says why nothing was printed.
using Recipe = Refusal (*)(const SheetOrder &order);

} // namespace worksheet
