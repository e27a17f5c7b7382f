// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/sheet_text.h"

#include "worksheet/sheet_heading.h"

#include <algorithm>
#include <cmath>

namespace worksheet {

int millimetres(double millimetres, int dpi)
{
    return static_cast<int>(std::lround(millimetres * dpi / 25.4));
}

double toMillimetres(int pixels, int dpi) { return dpi > 0 ? pixels * 25.4 / dpi : 0.0; }

double widestTextUnits(const QString &text)
{
    double units = 0;
    for (const QChar c : text)
        units += c.unicode() < 0x80 && !c.isLetter() ? 0.7 : 1.0;
    return units;
}

int widestTextWidth(const QString &text, int fontHeight, int stretch)
{
    const double width = widestTextUnits(text) * fontHeight;
    return static_cast<int>(std::ceil(stretch == 100 ? width : width * stretch / 100));
}

int fittingFontHeight(const QString &text, int width)
{
    const double units = widestTextUnits(text);
    if (width <= 0)
        return 0;
    if (units <= 0)
        return width;
    int height = static_cast<int>(width / units);
    // The rounding up of widestTextWidth may take the last pixel away.
    while (height > 0 && widestTextWidth(text, height) > width)
        --height;
    return height;
}

FittedText fitText(const QString &text, int width, int height, int leastHeight)
{
    if (height <= 0 || width <= 0)
        return {0, 100};
    if (widestTextWidth(text, height) <= width)
        return {height, 100};
    const int smaller = fittingFontHeight(text, width);
    const int least = std::min(height, leastHeight);
    if (smaller >= least)
        return {smaller, 100};
    // The widest stretch at which it fits at the least height, found from
    // below: the rounding up of widestTextWidth may take the last percent.
    int stretch = static_cast<int>(width * 100 / (widestTextUnits(text) * least));
    while (stretch > 0 && widestTextWidth(text, least, stretch) > width)
        --stretch;
    if (stretch >= leastTextStretch)
        return {least, stretch};
    // Set as narrow as it may be and still too wide: smaller as well.
    int h = fittingFontHeight(text, width * 100 / leastTextStretch);
    while (h > 0 && widestTextWidth(text, h, leastTextStretch) > width)
        --h;
    return {std::min(h, least), leastTextStretch};
}

QString problemNumberLabel(std::uint32_t number) { return QStringLiteral("No. %1").arg(number); }

QString answerSheetMark() { return QStringLiteral("こたえ"); }

QString scoreField(const SheetHeading &heading)
{
    if (heading.problems <= 0)
        return QStringLiteral("＿＿てん");
    return QStringLiteral("＿＿／%1").arg(heading.problems);
}

QString dateField() { return QStringLiteral("＿＿月＿＿日"); }

} // namespace worksheet
