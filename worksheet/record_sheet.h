// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 記録表: a pupil's record of the times of a timed sheet, attempt after
// attempt. A table with a line an attempt (its number, 月日, プリントの No.,
// タイム and まちがい), ten lines or as many more as the page holds, and
// below it a chart to plot the times in: the attempts across, the seconds
// up, with the time to beat drawn across it when there is one. Headed by the
// sheet's title and number and the name field.
//
// The recipe is this kind's row of the kinds' table (sheet_kinds.h).
#pragma once

#include "worksheet/page_metrics.h"
#include "worksheet/print_jobs.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_heading.h"
#include "worksheet/sheet_order.h"
#include "worksheet/sheet_request.h"

#include <optional>

namespace worksheet {

inline constexpr int recordSmallestLines = 10;

// The chart's scale: seconds up to top, a line every step. Twice the
// target, or 300 seconds without one, rounded up to a whole step.
struct ChartScale {
    int top = 0;
    int step = 0;
};
ChartScale recordChartScale(std::optional<int> targetSeconds);

// Prints the record as the worksheet document. Returns LayoutSetting::Page,
// printing nothing, when the page holds fewer than recordSmallestLines lines
// of 7 mm; otherwise LayoutSetting::None, also when the printer refused the
// document (it has told the user why). Ending the job is the caller's.
LayoutSetting printRecordSheet(Printer &printer, std::optional<int> targetSeconds,
                               const SheetOptions &options, const SheetHeading &heading);

Refusal recordRecipe(const SheetOrder &order);

} // namespace worksheet
