// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing that the classroom sheets (がんばり表, 九九カード, 合格証,
// 記録表) share: the part of the page they draw in, kept clear of the paper's
// edges; lines of a given weight; text at a cell height; and their heading
// line, the sheet's title at the left and its number at the right. All in
// device pixels of the printer's page.
#pragma once

#include "worksheet/printer.h"
#include "worksheet/sheet_heading.h"

#include <QString>

#include <optional>

namespace worksheet {

// No ink nearer the paper's edge than this: a printer's unprintable border
// is at most about 4 mm.
inline constexpr double clearEdgeMm = 6;

// The page less its clear border; right and bottom are exclusive.
struct PageFrame {
    int dpi = 0;
    int width = 0; // the whole page
    int height = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int mm(double millimetres) const;
    int innerWidth() const { return right - left; }
    int innerHeight() const { return bottom - top; }
};

// The printer's page less clearEdgeMm on every side; none when the printer
// has no resolution or the page no room.
std::optional<PageFrame> pageFrame(const Printer &printer);

// The number of one-pixel strokes of a line about millimetres wide: odd, so
// that the line is centred on its place, and at least one.
int strokesOf(const PageFrame &frame, double millimetres);

void printText(Printer &printer, const QString &font, int height, int x, int y,
               const QString &text);
// Text from x within width pixels, at a cell height of height or as
// fitText (sheet_text.h) sets it to fit, no smaller than leastHeight before
// it is set narrower (Printer::setFontStretch). Returns the height it was
// printed at; the stretch is 100 again afterwards.
int printFitted(Printer &printer, const QString &font, int height, int leastHeight, int x, int y,
                int width, const QString &text);
// Text centred on x, by its widest width (sheet_text.h), which puts it at
// most a little left of the middle.
void printCentred(Printer &printer, const QString &font, int height, int x, int y,
                  const QString &text);

// A line of strokes one pixel apart, centred on y (across) or on x (down).
void strokeAcross(Printer &printer, int x1, int x2, int y, int strokes);
void strokeDown(Printer &printer, int x, int y1, int y2, int strokes);
// The outline of a box whose strokes all lie inside it.
void strokeBox(Printer &printer, int left, int top, int right, int bottom, int strokes);

// The heading line at the frame's top: the title at the left, "No. N" at the
// right, note (when given) after the title, all at height or smaller where
// the line would not fit. Returns where the line ends below.
int printHeadingLine(Printer &printer, const PageFrame &frame, const QString &font, int height,
                     const SheetHeading &heading, const QString &note = {});

} // namespace worksheet
