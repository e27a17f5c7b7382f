// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_job.h"

#include "printing/page_painting.h"
#include "printing/paper.h"
#include "printing/reasons.h"
#include "worksheet/engine.h"
#include "worksheet/printer.h"
#include "worksheet/request_rules.h"
#include "worksheet/sheet_kinds.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>

namespace app {

using worksheet::Paper;

std::uint32_t newProblemNumber()
{
    // The upper bound of bounded() is exclusive, so 100000 gives 99999 at most. 0 is never drawn,
    // though --seed accepts it.
    return static_cast<std::uint32_t>(QRandomGenerator::global()->bounded(1, 100000));
}

std::optional<QPageSize> pageSizeOf(Paper paper)
{
    const worksheet::PaperRow &row = worksheet::paperRow(paper);
    // A row without a positive width and height has no size of its own; the empty result makes
    // choosePaper look for one.
    if (row.widthMm <= 0 || row.heightMm <= 0)
        return std::nullopt;
    // FuzzyMatch lets a size within Qt's small tolerance count as the standard one: 210×297 mm
    // becomes A4, not a custom size.
    return QPageSize(QSizeF(row.widthMm, row.heightMm), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

void choosePaper(QPrinter &printer, Paper paper)
{
    // The fallbacks read the printer's output format and queue, so both must be set before this
    // call. If the queue reports no valid default, the page size stays as it was.
    if (const std::optional<QPageSize> size = pageSizeOf(paper))
        printer.setPageSize(*size);
    else if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setPageSize(printing::systemPaperSize());
    else if (const QPageSize own = QPrinterInfo(printer).defaultPageSize(); own.isValid())
        printer.setPageSize(own);
}

void chooseSides(QPrinter &printer, worksheet::SheetKind kind)
{
    if (worksheet::kindRow(kind).twoSided &&
        QPrinterInfo(printer).supportedDuplexModes().contains(QPrinter::DuplexLongSide))
        printer.setDuplex(QPrinter::DuplexLongSide);
}

void aimPrinter(QPrinter &printer, const worksheet::SheetRequest &request)
{
    switch (request.destination) {
    case worksheet::Destination::PdfFile:
        // Set explicitly, so that a target without a .pdf suffix is still written as PDF.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.target);
        break;
    case worksheet::Destination::Queue:
        printer.setPrinterName(request.target);
        break;
    // The printer keeps the queue it already has, and the paper below is chosen for that one.
    case worksheet::Destination::PrintDialog:
        break;
    }
    // Must follow the switch: choosePaper and chooseSides both ask about the destination just set.
    choosePaper(printer, request.paper);
    // Two sheets side by side lie across the paper.
    printer.setPageOrientation(request.twoUp ? QPageLayout::Landscape : QPageLayout::Portrait);
    chooseSides(printer, request.kind);
}

worksheet::Refusal printRequest(const worksheet::SheetRequest &request, worksheet::Printer &printer,
                                const worksheet::SetProgress &progress)
{
    printing::substituteSheetFonts(worksheet::sheetFonts());
    const worksheet::Refusal refusal = worksheet::printSheetSet(request, printer, progress);
    // Stopping is the user's own doing, not a failure to tell them about.
    if (refusal.refused() && refusal.cause != worksheet::Refusal::Cause::Stopped)
        printer.reportError(printing::refusalText(refusal));
    return refusal;
}

} // namespace app
