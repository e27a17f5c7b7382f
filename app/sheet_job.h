// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One worksheet request printed: a hidden main window, given a printer and
// seeded with the request's problem number, runs its own one-click command
// with the request's rows, answer sheet and name field, so that every sheet
// (from the command line, saved or printed from the worksheet window, or in
// its preview) is the very document that command lays out, and the same
// number always gives the same sheet.
#pragma once

#include "shell/form1.h"
#include "worksheet/sheet_request.h"

#include <QPageSize>

#include <cstdint>
#include <memory>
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

// Points the system printer's shared printer where request goes: a PDF file
// (with its answer sheet beside it) or a queue, on the request's paper; for
// the print dialog, the paper is only preselected.
void aimPrinter(QPrinter &printer, const worksheet::SheetRequest &request);

class SheetJob {
public:
    explicit SheetJob(const worksheet::SheetRequest &request);

    // Prints the sheet through printer, which stays alive (and its documents
    // with it) as long as the job.
    template <class P> P &print(std::unique_ptr<P> printer)
    {
        P &kept = *printer;
        run(std::move(printer));
        return kept;
    }

private:
    void run(std::unique_ptr<worksheet::Printer> printer);

    worksheet::SheetRequest request_;
    TForm1 form1_;
};

} // namespace app
