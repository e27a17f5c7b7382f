// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet page layout: the metrics that the four settings and the
// printer's printable page give, where each problem of a page goes, and the
// height the printed numbers are set in.
#pragma once

#include "worksheet/page_metrics.h"

namespace worksheet {
class Printer;
}

namespace worksheet {

// Computes every metric but penX and penY from the settings already in
// metrics and the printable page, with divisions truncating toward zero.
// Settings that would divide by zero or make a metric negative (or too large
// for the metrics) are refused: the function leaves metrics as they were and
// returns the setting that leaves no room; LayoutSetting::None when the
// layout was computed.
LayoutSetting computeLayout(PageMetrics &metrics, int pageWidth, int pageHeight);

struct CellOrigin {
    int x = 0;
    int y = 0;
};

// Top-left corner of problem n (1-based, in printing order): problems fill a
// line from left to right, then the next line down; lines past sheetRows go on
// below the planned ones. sheetColumns must be positive. Computed in 64 bits;
// a corner past the largest int (see placeFault) comes back as that int.
CellOrigin cellOrigin(const PageMetrics &metrics, int n);

// Whether problem n has a place in the device's coordinates: its corner and
// everything a print job draws to the right of and below it must stay within
// int. Returns LayoutSetting::None when they do, else the setting whose
// count puts the place out of reach: Columns across, Rows down. sheetColumns
// must be positive.
LayoutSetting placeFault(const PageMetrics &metrics, int n);

// Largest size the printed numbers are set in.
inline constexpr int numbersPointLimit = 20;

// Sets the printer's font to a cell height of fontHeight pixels, or to
// numbersPointLimit points when that height is larger.
void applyNumbersHeight(worksheet::Printer &printer, int fontHeight);

} // namespace worksheet
