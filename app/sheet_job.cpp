// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_job.h"

#include "printing/paper.h"
#include "worksheet/printer.h"
#include "problems/random_source.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>

namespace app {

using worksheet::Paper;
using worksheet::SheetKind;

std::uint32_t newProblemNumber()
{
    return static_cast<std::uint32_t>(QRandomGenerator::global()->bounded(1, 100000));
}

std::optional<QPageSize> pageSizeOf(Paper paper)
{
    switch (paper) {
    case Paper::PrinterDefault:
        break;
    case Paper::A4:
        return QPageSize(QPageSize::A4);
    case Paper::B5:
        return QPageSize(QPageSize::JisB5);
    case Paper::B4:
        return QPageSize(QPageSize::JisB4);
    case Paper::Letter:
        return QPageSize(QPageSize::Letter);
    }
    return std::nullopt;
}

void choosePaper(QPrinter &printer, Paper paper)
{
    if (const std::optional<QPageSize> size = pageSizeOf(paper))
        printer.setPageSize(*size);
    else if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setPageSize(printing::systemPaperSize());
    else if (const QPageSize own = QPrinterInfo(printer).defaultPageSize(); own.isValid())
        printer.setPageSize(own);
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

SheetJob::SheetJob(const worksheet::SheetRequest &request)
    : request_(request),
      form1_(request.seed ? std::make_unique<problems::RepeatableRandom>(*request.seed) : nullptr)
{
}

void SheetJob::run(std::unique_ptr<worksheet::Printer> printer)
{
    printer->setDocumentInfo(worksheet::sheetTitle(request_),
                             request_.seed ? worksheet::problemNumberText(*request_.seed)
                                           : QString());
    form1_.setPrinter(std::move(printer));
    form1_.CheckBox12->setChecked(request_.nameField);
    form1_.CheckBox13->setChecked(request_.answerSheet);
    switch (request_.kind) {
    case SheetKind::Multiplication:
        if (request_.rows)
            form1_.printMultiplicationOfRows(*request_.rows);
        else
            form1_.Button4Click();
        break;
    case SheetKind::Division:
        form1_.Button7Click();
        break;
    case SheetKind::ExactDivision:
        form1_.Button9Click();
        break;
    case SheetKind::Hard:
        form1_.Button10Click();
        break;
    }
}

} // namespace app
