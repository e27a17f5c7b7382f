// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 苦手プリント: the facts a child misses, chosen by a parent, each with its
// twin asked three ways (7×6＝□, 7×□＝42, 42÷6＝□) among known facts of the
// same だん, as chosen_facts.h deals them. The problems stand in a grid read
// across its lines, left to right and then the next line, in the order dealt,
// so that two chosen problems never follow one another as a child reads. A
// box stands where the child writes the missing number; the answer sheet
// fills every box.
#pragma once

#include "worksheet/chosen_facts.h"
#include "worksheet/page_metrics.h"
#include "worksheet/print_jobs.h"
#include "worksheet/sheet_heading.h"
#include "worksheet/sheet_order.h"
#include "worksheet/sheet_request.h"

#include <vector>

namespace worksheet {

class Printer;

// Prints the problems on one page of the printer's page size and resolution,
// nothing nearer its edges than 5 mm: a heading (the title and 「No. N」;
// 「なまえ」 and its line when options.nameField or for a pupil, filled in with
// the pupil; ＿＿月＿＿日 and the score ＿＿／N out of the problems), a line under
// it, then the problems across the lines of a grid of as many columns as
// gives the largest digits. With options.answerSheet, a second document: the
// same page with every box filled and 「こたえ」 after the title, the name field
// only on a pupil's sheet.
//
// Returns LayoutSetting::Page, printing nothing, when the page leaves digits
// smaller than a child can write beside (4 mm) or no room for the heading;
// otherwise LayoutSetting::None, also when the printer refused a document (it
// has told the user why). Ending the job is the caller's.
LayoutSetting printNigateSheet(Printer &printer, const std::vector<SheetProblem> &problems,
                               const SheetOptions &options, const SheetHeading &heading);

// The 苦手プリント's recipe: the problems dealt from the request's chosen facts
// (their pairs, chosenPairs, so that the same facts in any order or either way
// round give the same sheet for a number), headed by the sheet's title, its
// number and its pupil.
Refusal nigateRecipe(const SheetOrder &order);

} // namespace worksheet
