// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/layout.h"

#include "worksheet/printer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace worksheet {

LayoutSetting computeLayout(PageMetrics &metrics, int pageWidth, int pageHeight)
{
    // 64-bit intermediates: the settings are unbounded 32-bit values, and
    // rows × vertical characters may not fit in 32 bits.
    const std::int64_t rows = metrics.sheetRows;
    const std::int64_t columns = metrics.sheetColumns;
    const std::int64_t lineChars = rows * metrics.verticalChars + 2;
    const std::int64_t columnChars = columns * metrics.horizontalChars + 2;
    if (rows == 0)
        return LayoutSetting::Rows;
    if (columns == 0)
        return LayoutSetting::Columns;
    if (lineChars == 0)
        return LayoutSetting::VerticalChars;
    if (columnChars == 0)
        return LayoutSetting::HorizontalChars;

    const std::int64_t width = pageWidth;
    const std::int64_t height = pageHeight;
    const std::int64_t topMargin = rows < 20 ? height / rows : height / 20;
    const std::int64_t bottomMargin = topMargin / 2;
    // The two spare character heights and advances keep the problems clear
    // of the page's edges.
    const std::int64_t printableHeight = height - topMargin - bottomMargin;
    const std::int64_t charHeight = printableHeight / lineChars;
    const std::int64_t charAdvance = width / columnChars;
    const std::int64_t linePitch = printableHeight / rows;
    const std::int64_t columnWidth = width / columns;
    const std::int64_t fontHeight = std::min(charHeight, charAdvance);

    // Each metric with the setting that has made it what it is: the margins
    // and the line pitch follow the rows; the character height the rows when
    // the margins leave no height, else the characters per line; the advance
    // the columns or the characters per column, whichever is negative.
    // fontHeight, the smaller of two of them, needs no check of its own.
    const LayoutSetting heightSetting =
        rows < 0 || printableHeight < 0 ? LayoutSetting::Rows : LayoutSetting::VerticalChars;
    const LayoutSetting advanceSetting =
        columns < 0 ? LayoutSetting::Columns : LayoutSetting::HorizontalChars;
    const std::pair<std::int64_t, LayoutSetting> checked[] = {
        {width, LayoutSetting::Page},     {height, LayoutSetting::Page},
        {topMargin, LayoutSetting::Rows}, {bottomMargin, LayoutSetting::Rows},
        {charHeight, heightSetting},      {charAdvance, advanceSetting},
        {linePitch, LayoutSetting::Rows}, {columnWidth, LayoutSetting::Columns}};
    for (const auto &[value, setting] : checked)
        if (value < 0 || value > std::numeric_limits<std::int32_t>::max())
            return setting;

    metrics.pageWidth = static_cast<std::int32_t>(width);
    metrics.pageHeight = static_cast<std::int32_t>(height);
    metrics.topMargin = static_cast<std::int32_t>(topMargin);
    metrics.bottomMargin = static_cast<std::int32_t>(bottomMargin);
    metrics.charHeight = static_cast<std::int32_t>(charHeight);
    metrics.charAdvance = static_cast<std::int32_t>(charAdvance);
    metrics.linePitch = static_cast<std::int32_t>(linePitch);
    metrics.columnWidth = static_cast<std::int32_t>(columnWidth);
    metrics.fontHeight = static_cast<std::int32_t>(fontHeight);
    return LayoutSetting::None;
}

namespace {

struct Place {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

Place place(const PageMetrics &metrics, int n)
{
    const std::int64_t k = std::int64_t{n} - 1;
    return {k % metrics.sheetColumns * metrics.columnWidth,
            k / metrics.sheetColumns * metrics.linePitch + metrics.topMargin};
}

// More than any print job draws right of or below a problem's corner: its
// items reach 6½ advances and a font height plus a third to the right, and
// its box a font height and 15 pixels down.
std::int64_t placeRoom(const PageMetrics &metrics)
{
    return 7 * std::int64_t{metrics.charAdvance} + 2 * std::int64_t{metrics.fontHeight} + 20;
}

int saturated(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

CellOrigin cellOrigin(const PageMetrics &metrics, int n)
{
    const Place p = place(metrics, n);
    return {saturated(p.x), saturated(p.y)};
}

LayoutSetting placeFault(const PageMetrics &metrics, int n)
{
    const Place p = place(metrics, n);
    const std::int64_t room = placeRoom(metrics);
    constexpr std::int64_t largest = std::numeric_limits<int>::max();
    if (p.x + room > largest)
        return LayoutSetting::Columns;
    if (p.y + room > largest)
        return LayoutSetting::Rows;
    return LayoutSetting::None;
}

void applyNumbersHeight(worksheet::Printer &printer, int fontHeight)
{
    printer.setFontHeight(fontHeight);
    if (printer.fontSize() > numbersPointLimit)
        printer.setFontSize(numbersPointLimit);
}

} // namespace worksheet
