#include "worksheet/layout.h"

#include "controls/printer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace worksheet {

bool computeLayout(PageMetrics &metrics, int pageWidth, int pageHeight)
{
    // 64-bit intermediates: the settings are unbounded 32-bit values, and
    // rows × vertical characters may not fit in 32 bits.
    const std::int64_t rows = metrics.sheetRows;
    const std::int64_t columns = metrics.sheetColumns;
    const std::int64_t lineChars = rows * metrics.verticalChars + 2;
    const std::int64_t columnChars = columns * metrics.horizontalChars + 2;
    if (rows == 0 || columns == 0 || lineChars == 0 || columnChars == 0)
        return false;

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

    for (std::int64_t value : {width, height, topMargin, bottomMargin, charHeight, charAdvance,
                               linePitch, columnWidth, fontHeight})
        if (value < 0 || value > std::numeric_limits<std::int32_t>::max())
            return false;

    metrics.pageWidth = static_cast<std::int32_t>(width);
    metrics.pageHeight = static_cast<std::int32_t>(height);
    metrics.topMargin = static_cast<std::int32_t>(topMargin);
    metrics.bottomMargin = static_cast<std::int32_t>(bottomMargin);
    metrics.charHeight = static_cast<std::int32_t>(charHeight);
    metrics.charAdvance = static_cast<std::int32_t>(charAdvance);
    metrics.linePitch = static_cast<std::int32_t>(linePitch);
    metrics.columnWidth = static_cast<std::int32_t>(columnWidth);
    metrics.fontHeight = static_cast<std::int32_t>(fontHeight);
    return true;
}

CellOrigin cellOrigin(const PageMetrics &metrics, int n)
{
    const int k = n - 1;
    return {(k % metrics.sheetColumns) * metrics.columnWidth,
            (k / metrics.sheetColumns) * metrics.linePitch + metrics.topMargin};
}

void applyNumbersHeight(ctl::Printer &printer, int fontHeight)
{
    printer.setFontHeight(fontHeight);
    if (printer.fontSize() > numbersPointLimit)
        printer.setFontSize(numbersPointLimit);
}

} // namespace worksheet
