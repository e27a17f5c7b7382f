// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/page_drawing.h"

#include "worksheet/sheet_text.h"

#include <algorithm>

namespace worksheet {

// Turns a printer's page into a frame of usable device pixels and draws text and ruled lines in
// it. The frame's resolution converts millimetres to pixels, and strokesOf uses it to give the
// line weight that the stroke functions take as a count. All text goes through printText, which
// leaves its font and height set on the printer, so a caller that needs the earlier font must
// restore it.
int PageFrame::mm(double millimetres) const { return worksheet::millimetres(millimetres, dpi); }

std::optional<PageFrame> pageFrame(const Printer &printer)
{
    PageFrame frame;
    frame.dpi = printer.logicalDpiY();
    frame.width = printer.pageWidth();
    frame.height = printer.pageHeight();
    if (frame.dpi <= 0 || frame.width <= 0 || frame.height <= 0)
        return std::nullopt;
    const int clear = frame.mm(clearEdgeMm);
    frame.left = clear;
    frame.top = clear;
    frame.right = frame.width - clear;
    frame.bottom = frame.height - clear;
    // A page no wider or taller than its two borders together leaves right at or before left, or
    // bottom at or above top.
    if (frame.innerWidth() <= 0 || frame.innerHeight() <= 0)
        return std::nullopt;
    return frame;
}

int strokesOf(const PageFrame &frame, double millimetres)
{
    // An even width goes up to the next odd one: 4 becomes 5, which strokeAcross lays from y − 2
    // to y + 2.
    return std::max(1, frame.mm(millimetres)) | 1;
}

void printText(Printer &printer, const QString &font, int height, int x, int y, const QString &text)
{
    printer.setFontName(font);
    printer.setFontHeight(height);
    printer.textOut(x, y, text);
}

int printFitted(Printer &printer, const QString &font, int height, int leastHeight, int x, int y,
                int width, const QString &text)
{
    const FittedText fitted = fitText(text, width, height, leastHeight);
    // A fitted height of 0 prints nothing, and the caller sees it as the returned 0.
    if (fitted.height > 0) {
        printer.setFontStretch(fitted.stretch);
        printText(printer, font, fitted.height, x, y, text);
        printer.setFontStretch(100);
    }
    return fitted.height;
}

void printCentred(Printer &printer, const QString &font, int height, int x, int y,
                  const QString &text)
{
    printText(printer, font, height, x - widestTextWidth(text, height) / 2, y, text);
}

void strokeAcross(Printer &printer, int x1, int x2, int y, int strokes)
{
    for (int k = 0; k < strokes; ++k) {
        printer.moveTo(x1, y - strokes / 2 + k);
        printer.lineTo(x2, y - strokes / 2 + k);
    }
}

void strokeDown(Printer &printer, int x, int y1, int y2, int strokes)
{
    for (int k = 0; k < strokes; ++k) {
        printer.moveTo(x - strokes / 2 + k, y1);
        printer.lineTo(x - strokes / 2 + k, y2);
    }
}

void strokeBox(Printer &printer, int left, int top, int right, int bottom, int strokes)
{
    for (int k = 0; k < strokes; ++k) {
        const int l = left + k;
        const int t = top + k;
        const int r = right - 1 - k;
        const int b = bottom - 1 - k;
        // Each pass lies one pixel further in. A box 10 pixels wide and tall takes five, the last
        // from 4 to 5; a sixth would turn inside out.
        if (r <= l || b <= t)
            return;
        printer.moveTo(l, t);
        printer.lineTo(r, t);
        printer.lineTo(r, b);
        printer.lineTo(l, b);
        printer.lineTo(l, t);
    }
}

int printHeadingLine(Printer &printer, const PageFrame &frame, const QString &font, int height,
                     const SheetHeading &heading, const QString &note)
{
    const QChar gap(0x3000);
    const QString number = problemNumberLabel(heading.number);
    QString left = heading.title;
    if (!note.isEmpty())
        left += gap + note;
    // Measured with two spaces before the number, so that a long title or note shrinks the whole
    // line before it can run into the number.
    const int h =
        std::min(height, fittingFontHeight(left + gap + gap + number, frame.innerWidth()));
    printText(printer, font, h, frame.left, frame.top, left);
    printText(printer, font, h, frame.right - widestTextWidth(number, h), frame.top, number);
    return frame.top + h;
}

} // namespace worksheet
