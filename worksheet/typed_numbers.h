// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers and names as people type them. A Japanese input method gives
// full-width digits and letters ("１２３", "ｂ５") and the commas 「，」 and
// 「、」; they are read as the plain "123", "b5" and ",", in the window and on
// the command line alike.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace worksheet {

// text with its full-width (and other compatibility) forms as their plain
// characters, and 「、」 as ",".
QString plainTyping(const QString &text);

// A problem number, 0 to 4294967295, in plain or full-width digits with
// spaces around; none when text is not one.
std::optional<std::uint32_t> typedProblemNumber(const QString &text);

} // namespace worksheet
