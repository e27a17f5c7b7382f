// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One print job of the worksheet command and the worksheet window, from the
// making of the system's printer to the print system's last answer: the job
// makes the system printer (printing/system_printer.h) and aims it where the
// request goes (a PDF file, a print queue, or whatever the print dialog
// chooses), keeps a sheet and its answer sheet one pair of files, prints the
// request and its class set through the worksheet engine (sheet_job.h),
// waits while lp hands the documents to the print system, gathers every
// error once, and ends the printer before it returns: nothing of the job
// outlives run(). The command and the window only say what came of it
// (PrintOutcome), each in its own words.
//
// The page a saved sheet is laid out on (PdfPage) is the job's too, so that
// the window's preview shows the page that saving writes.
#pragma once

#include "worksheet/engine.h"
#include "worksheet/sheet_request.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace app {

// What came of a print job.
struct PrintOutcome {
    enum class End {
        Printed,     // printed, or saved
        NoSuchQueue, // the request's print queue does not exist: nothing made
        Cancelled,   // the print dialog was cancelled: nothing made
        Stopped,     // the class set was stopped: nothing saved or handed on
        Failed,      // errors say why
    };
    End end = End::Printed;
    // Why the job failed, each message once, in the order they came: a
    // refusal of the rules (printing/reasons.h), a file that could not be
    // saved (naming it), the print system's own answer.
    QStringList errors;
    // The PDF file the sheet was written to (its answer sheet beside it), as
    // the request or the print dialog named it; empty for a print queue.
    QString file;
};

class PrintJob {
public:
    // request must carry its problem number.
    explicit PrintJob(worksheet::SheetRequest request);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // For the print dialog (Destination::PrintDialog): lets the user choose
    // the printer, the copies and the paper, or a file, for the system
    // printer aimed at the request's paper; false when cancelled. Without
    // it, the sheet goes to the system's default printer.
    std::function<bool(QPrinter &printer)> askPrinter;
    // A PDF file on the printer's own paper is laid out on this paper
    // instead of the system's (the worksheet window's preview shows it).
    std::optional<QPageSize> ownPaper;
    // Whether a sheet written to a file without its answer sheet removes the
    // answer sheet an earlier job left beside it.
    bool replacesPair = true;
    // Told after each sheet of a class set; false stops the set.
    worksheet::SetProgress progress;
    // Told once the sheets are made, before the job waits for the print
    // system to take them.
    std::function<void()> waiting;
    // When set, SIGINT, SIGTERM and SIGHUP that come while the job runs end
    // the program once the set is saved or handed to the print system whole,
    // or before anything of it is: interrupted is told the signal and
    // whether the set was saved or handed over, and the program ends as the
    // signal asks. Unset, signals are left as they are.
    std::function<void(int signal, bool handedOver)> interrupted;

    // Runs the job once; what came of it.
    PrintOutcome run();

private:
    worksheet::SheetRequest request_;
};

// The page a sheet saved as a PDF is laid out on, for showing it before it
// is saved. Made once and kept: making a printer's page asks the print
// system for its printers.
class PdfPage {
public:
    PdfPage();
    ~PdfPage();
    PdfPage(const PdfPage &) = delete;
    PdfPage &operator=(const PdfPage &) = delete;

    // The page of a sheet on paper, saved by a job whose ownPaper is
    // ownPaper; turned landscape for two sheets a page.
    QPageLayout layout(worksheet::Paper paper, const QPageSize &ownPaper, bool landscape = false);
    // Its resolution in dots per inch.
    int resolution() const;

private:
    std::unique_ptr<QPrinter> page_;
};

} // namespace app
