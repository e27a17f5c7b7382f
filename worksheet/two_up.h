// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Two sheets on one page (2まいを1まいに): two consecutive sheets of a set side
// by side on a landscape page of twice their paper, B5 sheets on B4 and A5
// sheets on A4, as Japanese schools print them. Each half is the very sheet
// its number prints alone on its own paper with the printer's margins: the
// same drawing, moved into its half and not scaled. The left sheet's paper
// begins at the page's left edge, the right sheet's at the middle of the
// page; a light dashed cut line runs down the middle. The answer sheets are
// put two to a page the same way; an odd count leaves the last half empty.
#pragma once

#include "worksheet/printer.h"
#include "worksheet/sheet_request.h"

#include <optional>

namespace worksheet {

// The paper of each sheet when page holds two, portrait, in millimetres:
// B5 (182 × 257) on B4, A5 (148 × 210) on A4; none on any other paper.
struct SheetPaper {
    double widthMm;
    double heightMm;
};
std::optional<SheetPaper> twoUpSheetPaper(Paper page);

// Where the two sheets go on a page, in the page's device pixels from its
// printable area's corner.
struct TwoUpPage {
    int sheetWidth = 0; // one sheet's printable area, as on its own paper
    int sheetHeight = 0;
    int secondLeft = 0; // the right sheet's printable area begins here
    int cut = 0;        // the middle of the paper, where the cut line runs
    int dash = 1;       // the cut line's dashes and the gaps between them
};

// The halves of printer's page for sheets of sheetPaper: none when the page
// is not landscape or too small for two of them.
std::optional<TwoUpPage> twoUpPage(const Printer &printer, SheetPaper sheetPaper);

// The printer a set's sheets are printed through when two go on a page. Its
// page is one sheet; each document begins on the left half of a page of
// page, and each newPage moves to the right half or, from there, to the next
// page's left half. Everything is drawn on page, moved into the half, and
// the cut line is drawn on every page.
class TwoUpPrinter : public Printer {
public:
    TwoUpPrinter(Printer &page, const TwoUpPage &halves);

    int pageWidth() const override { return halves_.sheetWidth; }
    int pageHeight() const override { return halves_.sheetHeight; }
    int logicalDpiY() const override { return page_.logicalDpiY(); }
    bool beginDoc(Document document) override;
    void endDoc() override { page_.endDoc(); }
    bool printing() const override { return page_.printing(); }
    bool newPage() override;
    void endJob() override { page_.endJob(); }
    void abandonJob() override { page_.abandonJob(); }
    void textOut(int x, int y, const QString &text) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void runSetupDialog(QWidget *parent) override { page_.runSetupDialog(parent); }

protected:
    void drawLine(int x1, int y1, int x2, int y2) override;

private:
    int left() const { return right_ ? halves_.secondLeft : 0; }
    void drawCut();

    Printer &page_;
    TwoUpPage halves_;
    bool right_ = false;
};

} // namespace worksheet
