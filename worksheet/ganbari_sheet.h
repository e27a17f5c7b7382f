// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// がんばり表: the card a pupil keeps while passing the times tables row by
// row. A line for each row, 「1のだん」 … 「9のだん」 (「0のだん」 first when
// asked), with a box under 上がり, 下がり and ばら for the teacher's sign or a
// sticker once the row is recited that way, every box at least 15 mm each
// way; a last line 「ぜんぶ」 with a box for the time of the whole test and,
// when given, the time to beat. Headed by the sheet's title and number, and
// the pupil's class number and name.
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

// The smallest side of a box, in millimetres: room for a sticker.
inline constexpr double ganbariSmallestBoxMm = 15;

struct GanbariChoice {
    bool withZero = false;            // the line 「0のだん」 before 「1のだん」
    std::optional<int> targetSeconds; // printed in the line 「ぜんぶ」
};

// Prints the table as the worksheet document, as large as the page holds.
// Returns LayoutSetting::Page, printing nothing, when the boxes would be
// smaller than ganbariSmallestBoxMm; otherwise LayoutSetting::None, also when
// the printer refused the document (it has told the user why). Ending the
// job is the caller's.
LayoutSetting printGanbariSheet(Printer &printer, const GanbariChoice &choice,
                                const SheetOptions &options, const SheetHeading &heading);

Refusal ganbariRecipe(const SheetOrder &order);

} // namespace worksheet
