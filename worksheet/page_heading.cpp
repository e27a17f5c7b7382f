// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/page_heading.h"

#include "worksheet/sheet_text.h"

#include <algorithm>

namespace worksheet {

namespace {

// The multiplication sheet's boxes begin 15 pixels above their line.
constexpr int boxOverhang = 15;

// What the second line prints: the number and, on the answer sheet,
// 「こたえ」 a character height after it.
QString numberLine(const SheetHeading &heading)
{
    return problemNumberLabel(heading.number) + QChar(0x3000) + answerSheetMark();
}

} // namespace

PageBox sheetHeadingArea(const PageMetrics &metrics)
{
    const int gap = std::max(1, metrics.topMargin / 12);
    const PageBox area{gap, gap, metrics.pageWidth / 3 - gap,
                       metrics.topMargin - boxOverhang - gap};
    return area.empty() ? PageBox{} : area;
}

int sheetHeadingFontHeight(const PageMetrics &metrics, const SheetHeading &heading)
{
    const PageBox area = sheetHeadingArea(metrics);
    if (area.empty())
        return 0;
    const int width = area.right - area.left;
    // Two lines with a tenth of a line between them.
    const int lines = (area.bottom - area.top) * 10 / 21;
    return std::min({lines, fittingFontHeight(heading.title, width),
                     fittingFontHeight(numberLine(heading), width)});
}

void printSheetHeading(Printer &printer, const PageMetrics &metrics, const SheetHeading &heading,
                       Document document, const QString &fontName)
{
    const int height = sheetHeadingFontHeight(metrics, heading);
    if (height <= 0)
        return;
    const PageBox area = sheetHeadingArea(metrics);

    const QString oldName = printer.fontName();
    const bool oldIsCell = printer.fontHeightIsCell();
    const int oldHeight = printer.fontHeight();
    const int oldPoints = printer.fontSize();

    printer.setFontName(fontName);
    printer.setFontHeight(height);
    printer.textOut(area.left, area.top, heading.title);
    const int secondLine = area.top + height + height / 10;
    const QString number = problemNumberLabel(heading.number);
    printer.textOut(area.left, secondLine, number);
    if (document == Document::Answers)
        printer.textOut(area.left + widestTextWidth(number + QChar(0x3000), height), secondLine,
                        answerSheetMark());

    printer.setFontName(oldName);
    if (oldIsCell)
        printer.setFontHeight(oldHeight);
    else
        printer.setFontSize(oldPoints);
}

} // namespace worksheet
