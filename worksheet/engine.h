// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet engine: one worksheet request printed through a printer,
// with no window and no widget. The request's kind (sheet_kinds.h) makes its
// sheet: problem set, shuffle, grid preset, layout and print job, and its
// answer sheet when asked; the engine names the documents and ends every
// job, a recipe never does. The command line, the worksheet window and its
// preview all print through here; the printer's page is the paper, in its
// device pixels.
#pragma once

#include "problems/random_source.h"
#include "worksheet/print_jobs.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_request.h"

#include <functional>

namespace worksheet {

class Printer;

// The fonts a sheet asks the printer for: the digit typeface for numbers,
// the gothic for signs and the name field. A missing font is replaced by the
// print system's substitute.
SheetFonts sheetFonts();

// Names the documents after the request (title and problem number) and
// prints the request's sheet through printer, its problems dealt by random
// (the same numbers from random give the same sheet). Returns why nothing
// was printed, or no refusal; a failure of the print system itself goes
// through the printer's error report.
Refusal printSheet(const SheetRequest &request, Printer &printer, problems::RandomSource &random);

// Told after each sheet of a class set is made (done = 1 … count); it may run
// the event loop. Returning false stops the set.
using SetProgress = std::function<bool(int done, int count)>;

// Prints the request's class set through printer as one job: request.count
// sheets numbered *request.seed, + 1, …, each dealt by
// problems::RepeatableRandom(its number) and so the very sheet its number
// prints alone (with that number in its heading). With a class list, sheet
// n of the set is made for pupil n of the list and names them; a list longer
// than the set is refused (Refusal::Cause::SetCount). The worksheets are the
// pages of the worksheet document, in order (a sheet of several pages with
// all of its pages), and, when asked, the answer
// sheets the pages of the answer document in the same order. The documents
// are named after the sheet (sheetTitle) and, for more than one sheet, its
// numbers (problemRangeText), which are also their subject.
//
// Returns why nothing was printed: the request's refusal (requestRefusal, or
// a sheet's layout that leaves no room), or Refusal::Cause::Stopped when
// progress returned false. In both cases the printer's job was abandoned:
// nothing was put in place or handed on. A failure of the print system goes
// through the printer's error report, with no refusal, as for printSheet.
// With request.twoUp, two sheets go on each page of the printer, each on
// its half (two_up.h); a paper or page that cannot hold two is refused as
// leaving no room (LayoutSetting::Page). A request without a number is
// numbered from 0. One sheet without progress
// is printed as printSheet prints it, with the same pages.
Refusal printSheetSet(const SheetRequest &request, Printer &printer,
                      const SetProgress &progress = {});

} // namespace worksheet
