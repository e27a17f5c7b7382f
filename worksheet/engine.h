// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet engine: one worksheet request printed through a printer,
// with no window and no widget. The request's kind (sheet_kinds.h) makes its
// sheet: problem set, shuffle, grid preset, layout and print job, and its
// answer sheet when asked. The command line, the worksheet window and its
// preview all print through here; the printer's page is the paper, in its
// device pixels.
#pragma once

#include "problems/random_source.h"
#include "worksheet/print_jobs.h"
#include "worksheet/sheet_request.h"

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

} // namespace worksheet
