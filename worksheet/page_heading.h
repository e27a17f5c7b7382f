// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The heading of the grid worksheets (multiplication, the two divisions, the
// hard divisions) as the engine prints them: the sheet's title (broken before
// its parenthesis when that lets it be printed larger) and, below it, its
// problem number, ＿＿月＿＿日 and the score (＿＿／N) to fill in, or on the
// answer sheet the number and 「こたえ」. It
// sits in the top margin left of the name field, which begins a third of the
// way across, and above the first problem line, whose boxes reach 15 pixels
// above it; the problems keep their places. The drill window's one-click
// commands print the same sheets without it.
//
// Also the parts of a heading that the sheets drawing their own (九九プリント,
// 百ます計算, 苦手プリント) share: the title line and the なまえ field, and
// the pupil's name that every kind prints into its field.
#pragma once

#include "worksheet/page_metrics.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_heading.h"

#include <QString>

#include <optional>

namespace worksheet {

// A box on the page in device pixels; right and bottom are exclusive.
struct PageBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool intersects(const PageBox &other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool contains(const PageBox &other) const
    {
        return left <= other.left && other.right <= right && top <= other.top &&
               other.bottom <= bottom;
    }
};

// Where the heading may go on a page of these metrics (from computeLayout):
// the top margin left of the name field, kept a sixteenth of the top margin
// clear of the printable area's edges, the name field and the first line's boxes. Empty
// when the margin has no room.
PageBox sheetHeadingArea(const PageMetrics &metrics);

// The cell height the heading is printed at: its lines fit the area's height,
// and each of them, the number line with 「こたえ」 too (so that both
// documents of a job share it), the area's width.
int sheetHeadingFontHeight(const PageMetrics &metrics, const SheetHeading &heading);

// Prints the heading into the printer's open document in the font named
// fontName, and leaves the page's font as it found it, so that a print job
// can call it anywhere in its document. Document::Answers adds 「こたえ」.
// Prints nothing when the area is empty or the heading's height would be 0.
void printSheetHeading(Printer &printer, const PageMetrics &metrics, const SheetHeading &heading,
                       Document document, const QString &fontName);

// The title line of the sheets whose heading is their own (the 九九プリント,
// 百ます計算 and 苦手プリント): the title at titleHeight from left at top;
// with answerMark, 「こたえ」 a character after it; the problem number at
// numberHeight, ending at right.
struct TitleLine {
    int left = 0;
    int right = 0; // exclusive
    int top = 0;
    int titleHeight = 0;
    int numberHeight = 0;
};
void printTitleLine(Printer &printer, const QString &fontName, const TitleLine &line,
                    const SheetHeading &heading, bool answerMark);
// That line at its widest: the title, 「こたえ」 and the number, a character
// apart.
QString widestTitleLine(const SheetHeading &heading);

// The なまえ field of those sheets: 「なまえ」 from left at top, and its blank
// from gap after it up to right, underlined by a line of strokes strokes
// (strokeAcross, page_drawing.h) a cell height below top; on a pupil's sheet
// the pupil's number and name (printPupilName) stand on that line. All at
// cell height height.
struct NameField {
    int left = 0;
    int right = 0;
    int top = 0;
    int height = 0;
    int gap = 0;
    int strokes = 1;
};
void printNameField(Printer &printer, const QString &fontName, const NameField &field,
                    const std::optional<Pupil> &pupil);

// Prints the pupil's number and name (pupilLabel) into a なまえ field whose
// blank runs from left to right, beside a label of cell height height printed
// at y: at that height, or smaller when that is what fits, on the same
// baseline; a long name that would be smaller than 3 mm is set narrower
// instead (fitText in sheet_text.h). Leaves the page's font height as
// height, the font named fontName, at its own width.
void printPupilName(Printer &printer, const QString &fontName, int left, int right, int y,
                    int height, const Pupil &pupil);

} // namespace worksheet
