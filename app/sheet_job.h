// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One worksheet request printed from the application: the paper and the
// destination set on Qt's printer, and the request run through the worksheet
// engine (worksheet/engine.h) with its problem number as the seed, so that
// every sheet (from the command line, saved or printed from the worksheet
// window, or in its preview) is made the same way and the same number always
// gives the same sheet.
#pragma once

#include "worksheet/engine.h"
#include "worksheet/sheet_request.h"

#include <QPageSize>

#include <cstdint>
#include <optional>

class QPrinter;

namespace worksheet {
class Printer;
}

namespace app {

// A new problem number for a sheet that was given none: 1 to 99999, easy to
// note down.
std::uint32_t newProblemNumber();

// The page size of a paper named; none for the printer's own.
std::optional<QPageSize> pageSizeOf(worksheet::Paper paper);

// Sets printer to print on paper. For the printer's own paper, a print
// queue is given the paper it is set up with, and a printer writing PDF
// files the system's paper.
void choosePaper(QPrinter &printer, worksheet::Paper paper);

// For a kind printed on both sides (the cards), sets printer to print both
// sides, turned over on the long edge, which puts each back behind its
// front, when its queue offers that; a printer that cannot, and every other
// kind, are left as they are.
void chooseSides(QPrinter &printer, worksheet::SheetKind kind);

// Points the system printer's shared printer where request goes: a PDF file
// (with its answer sheet beside it) or a queue, on the request's paper; for
// the print dialog, the paper is only preselected. Two sheets a page
// (request.twoUp) turn the paper landscape; a kind printed on both sides is
// printed so where the printer can (chooseSides).
void aimPrinter(QPrinter &printer, const worksheet::SheetRequest &request);

// Prints request's sheet, or its class set of request.count sheets, through
// printer as one job (worksheet::printSheetSet), each sheet's problems dealt
// from its problem number (the request must have one). progress is told
// after each sheet and may stop the set, which then returns
// Refusal::Cause::Stopped with nothing put in place or handed on. Any other
// reason why nothing was printed is returned and also told through the
// printer's error report, as the print system's own failures are.
worksheet::Refusal printRequest(const worksheet::SheetRequest &request, worksheet::Printer &printer,
                                const worksheet::SetProgress &progress = {});

} // namespace app
