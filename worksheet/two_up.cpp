// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/two_up.h"

#include "worksheet/sheet_text.h"

#include <algorithm>
#include <cmath>

namespace worksheet {

namespace {

// The pages that hold two sheets, and the sheets' paper.
struct TwoUpRow {
    Paper page;
    SheetPaper sheet;
};
constexpr TwoUpRow twoUpRows[] = {
    {Paper::B4, {182, 257}},
    {Paper::A4, {148, 210}},
};

} // namespace

std::optional<SheetPaper> twoUpSheetPaper(Paper page)
{
    for (const TwoUpRow &row : twoUpRows)
        if (row.page == page)
            return row.sheet;
    return std::nullopt;
}

std::optional<TwoUpPage> twoUpPage(const Printer &printer, SheetPaper sheetPaper)
{
    const Printer::PaperFrame paper = printer.paperFrame();
    const int dpi = printer.logicalDpiY();
    if (paper.width <= paper.height || dpi <= 0)
        return std::nullopt;
    // The sheet keeps the margins the page has on its left and right.
    const int margins = paper.width - printer.pageWidth();
    TwoUpPage halves;
    // Papers are sized in whole points by the print system, at every
    // resolution: B5's 182 mm are 516 pt.
    const long points = std::lround(sheetPaper.widthMm * 72 / 25.4);
    halves.sheetWidth =
        static_cast<int>(std::lround(static_cast<double>(points) * dpi / 72)) - margins;
    halves.sheetHeight = printer.pageHeight();
    halves.secondLeft = paper.width / 2;
    halves.cut = paper.width / 2 - paper.left;
    halves.dash = std::max(1, millimetres(2, dpi));
    if (halves.sheetWidth <= 0 || halves.sheetHeight <= 0 ||
        halves.secondLeft + halves.sheetWidth > printer.pageWidth() + 1)
        return std::nullopt;
    return halves;
}

TwoUpPrinter::TwoUpPrinter(Printer &page, const TwoUpPage &halves) : page_(page), halves_(halves)
{
    onError = [this](const QString &message) { page_.reportError(message); };
}

bool TwoUpPrinter::beginDoc(Document document)
{
    if (page_.printing())
        return true;
    right_ = false;
    if (!page_.beginDoc(document))
        return false;
    drawCut();
    return true;
}

bool TwoUpPrinter::newPage()
{
    if (!page_.printing())
        return false;
    if (!right_) {
        right_ = true;
        return true;
    }
    right_ = false;
    if (!page_.newPage())
        return false;
    drawCut();
    return true;
}

void TwoUpPrinter::textOut(int x, int y, const QString &text)
{
    page_.setFontState(fontState());
    page_.textOut(x + left(), y, text);
}

void TwoUpPrinter::rectangle(int x1, int y1, int x2, int y2)
{
    page_.rectangle(x1 + left(), y1, x2 + left(), y2);
}

void TwoUpPrinter::drawLine(int x1, int y1, int x2, int y2)
{
    page_.moveTo(x1 + left(), y1);
    page_.lineTo(x2 + left(), y2);
}

// Dashes down the middle, as light as a one-pixel line can be drawn.
void TwoUpPrinter::drawCut()
{
    for (int y = 0; y < page_.pageHeight(); y += 2 * halves_.dash) {
        page_.moveTo(halves_.cut, y);
        page_.lineTo(halves_.cut, std::min(y + halves_.dash, page_.pageHeight() - 1));
    }
}

} // namespace worksheet
