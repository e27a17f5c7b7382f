// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 合格証: the certificate a pupil is given on passing the times tables. Its
// title, a line for the pupil's name, a sentence of praise, what was passed
// (every row; 「…びょういないで言えました」 with a target time), the date
// line and a line for the teacher's name, inside a border the program draws
// (a double frame with a pattern in each corner). Its number stands small
// in the top right corner inside the border.
//
// The recipe is this kind's row of the kinds' table (sheet_kinds.h).
#pragma once

#include "worksheet/page_metrics.h"
#include "worksheet/print_jobs.h"
#include "worksheet/printer.h"
#include "worksheet/sheet_heading.h"
#include "worksheet/sheet_order.h"
#include "worksheet/sheet_request.h"

#include <QStringList>

#include <optional>

namespace worksheet {

// The sentences under the name, in order: the praise, then what was
// passed, with the target time when there is one.
QStringList certificateSentences(std::optional<int> targetSeconds);

// Prints the certificate as the worksheet document, its texts as large as
// the page holds. Returns LayoutSetting::Page, printing nothing, when the
// page is too small for its texts (under 4 mm); otherwise
// LayoutSetting::None, also when the printer refused the document (it has
// told the user why). Ending the job is the caller's.
LayoutSetting printCertificate(Printer &printer, std::optional<int> targetSeconds,
                               const SheetOptions &options, const SheetHeading &heading);

Refusal certificateRecipe(const SheetOrder &order);

} // namespace worksheet
