// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/print_job.h"

#include "app/sheet_job.h"
#include "printing/interruption.h"
#include "printing/system_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace app {

namespace {

using worksheet::Destination;
using worksheet::Paper;

// A PDF on the printer's own paper is on ownPaper when given; every other
// paper is the one named.
void choosePdfPaper(QPrinter &pdf, Paper paper, const std::optional<QPageSize> &ownPaper)
{
    if (paper == Paper::PrinterDefault && ownPaper)
        pdf.setPageSize(*ownPaper);
    else
        choosePaper(pdf, paper);
}

} // namespace

PrintJob::PrintJob(worksheet::SheetRequest request) : request_(std::move(request)) {}

PrintJob::~PrintJob() = default;

PrintOutcome PrintJob::run()
{
    PrintOutcome outcome;
    if (request_.destination == Destination::Queue &&
        QPrinterInfo::printerInfo(request_.target).isNull()) {
        outcome.end = PrintOutcome::End::NoSuchQueue;
        return outcome;
    }

    QStringList errors;
    auto printer = std::make_unique<printing::SystemPrinter>();
    printer->onError = [&errors](const QString &message) {
        if (!errors.contains(message))
            errors << message;
    };
    QPrinter &shared = printer->qprinter();
    aimPrinter(shared, request_);
    if (request_.destination == Destination::PdfFile)
        choosePdfPaper(shared, request_.paper, ownPaper);
    if (request_.destination == Destination::PrintDialog && askPrinter && !askPrinter(shared)) {
        outcome.end = PrintOutcome::End::Cancelled;
        return outcome;
    }
    // The dialog's "print to file" writes PDF files as --pdf does.
    if (shared.outputFormat() == QPrinter::PdfFormat)
        outcome.file = shared.outputFileName();
    printer->pairAnswerSheets(replacesPair);

    std::optional<printing::InterruptWatch> interruption;
    if (interrupted)
        interruption.emplace([this, &printer](int signal) {
            printer->cancelSubmissions();
            interrupted(signal, printer->handedOver());
            printing::InterruptWatch::endAs(signal);
        });

    const worksheet::Refusal refusal = printRequest(request_, *printer, progress);
    if (refusal.cause == worksheet::Refusal::Cause::Stopped) {
        outcome.end = PrintOutcome::End::Stopped;
    } else {
        // lp takes the documents in the background: the job ends only once
        // the print system has taken them or refused.
        if (waiting)
            waiting();
        printer->waitForSubmissions();
        outcome.end = errors.isEmpty() ? PrintOutcome::End::Printed : PrintOutcome::End::Failed;
    }
    // A signal that came before the event loop could see it ends the
    // program now.
    if (interruption)
        interruption->deliverLast();
    interruption.reset();
    printer.reset();
    outcome.errors = errors;
    return outcome;
}

// As the system printer's own page, which a saved sheet is drawn on.
PdfPage::PdfPage() : page_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    page_->setOutputFormat(QPrinter::PdfFormat);
}

PdfPage::~PdfPage() = default;

QPageLayout PdfPage::layout(Paper paper, const QPageSize &ownPaper, bool landscape)
{
    choosePdfPaper(*page_, paper, ownPaper);
    page_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageLayout layout = page_->pageLayout();
    layout.setMode(page_->fullPage() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
    return layout;
}

int PdfPage::resolution() const { return page_->resolution(); }

} // namespace app
