// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the sheets know of the page without a font: lengths in millimetres as
// device pixels, and how wide a printed text can be at most, so that a sheet
// keeps its texts apart and on the page without measuring them.
#pragma once

#include <QString>

#include <cstdint>

namespace worksheet {

// millimetres at dpi pixels per inch, in whole device pixels (rounded).
int millimetres(double millimetres, int dpi);
// pixels at dpi pixels per inch, in millimetres.
double toMillimetres(int pixels, int dpi);

// The widest text's advance, in character cell heights: an ASCII digit,
// space or sign takes at most 0.7 of its font's cell height, any other
// character (letters, kana, kanji, full-width signs) at most a whole one. Fonts' glyphs are
// narrower, so a text drawn at x ends before x + widestTextWidth.
double widestTextUnits(const QString &text);
// widestTextUnits(text) × fontHeight, rounded up; with stretch, the widest
// text set at stretch percent of its own width (Printer::setFontStretch).
int widestTextWidth(const QString &text, int fontHeight, int stretch = 100);
// The largest cell height at which text fits in width pixels; 0 when it
// fits at no height.
int fittingFontHeight(const QString &text, int width);

// How narrow a text may be set (in percent of its width) before it is set
// smaller instead: kana and kanji this narrow still read as themselves.
inline constexpr int leastTextStretch = 70;

// How a text is set to fit in width pixels at a cell height of height: as it
// is when it fits; else smaller, as long as it stays at least leastHeight
// tall; past that at leastHeight (or height, when that is less), set
// narrower as much as it needs down to leastTextStretch; and only past that
// smaller still, at leastTextStretch. The height is 0 when it fits at no
// height.
struct FittedText {
    int height = 0;
    int stretch = 100;
};
FittedText fitText(const QString &text, int width, int height, int leastHeight);

// The problem number as a sheet's heading prints it: "No. 12345".
QString problemNumberLabel(std::uint32_t number);

// 「こたえ」, which an answer sheet's heading adds.
QString answerSheetMark();

} // namespace worksheet
