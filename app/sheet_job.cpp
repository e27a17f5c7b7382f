// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_job.h"

#include "controls/reasons.h"
#include "printing/page_painting.h"
#include "printing/paper.h"
#include "problems/random_source.h"
#include "worksheet/engine.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_kinds.h"

#include <QPrinter>
#include <QRandomGenerator>

namespace app {

using worksheet::Paper;

std::uint32_t newProblemNumber()
{
    return static_cast<std::uint32_t>(QRandomGenerator::global()->bounded(1, 100000));
}

std::optional<QPageSize> pageSizeOf(Paper paper)
{
    const worksheet::PaperRow &row = worksheet::paperRow(paper);
    if (row.widthMm <= 0 || row.heightMm <= 0)
        return std::nullopt;
    return QPageSize(QSizeF(row.widthMm, row.heightMm), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

void choosePaper(QPrinter &printer, Paper paper)
{
    if (const std::optional<QPageSize> size = pageSizeOf(paper))
        printer.setPageSize(*size);
    else if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setPageSize(printing::systemPaperSize());
}

void aimPrinter(QPrinter &printer, const worksheet::SheetRequest &request)
{
    switch (request.destination) {
    case worksheet::Destination::PdfFile:
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.target);
        break;
    case worksheet::Destination::Queue:
        printer.setPrinterName(request.target);
        break;
    case worksheet::Destination::PrintDialog:
        break;
    }
    choosePaper(printer, request.paper);
}

worksheet::Refusal printRequest(const worksheet::SheetRequest &request, worksheet::Printer &printer)
{
    printing::substituteSheetFonts(worksheet::sheetFonts());
    problems::RepeatableRandom random(request.seed.value_or(0));
    const worksheet::Refusal refusal = worksheet::printSheet(request, printer, random);
    if (refusal.refused())
        printer.reportError(ctl::refusalText(refusal));
    return refusal;
}

} // namespace app
