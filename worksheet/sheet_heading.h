// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a sheet's heading names: the sheet's title, its problem number (the
// seed its problems were dealt with) and how many problems it holds, for the
// score to be written out of. An answer sheet's heading adds 「こたえ」
// itself.
#pragma once

#include <QString>

#include <cstdint>

namespace worksheet {

struct SheetHeading {
    QString title;
    std::uint32_t number = 0;
    int problems = 0; // 0: not known, the score is written in points
};

// Where the teacher writes the score: "＿＿／N" out of the sheet's problems,
// or "＿＿てん" when their number is not known.
QString scoreField(const SheetHeading &heading);

// Where the date is written: "＿＿月＿＿日".
QString dateField();

} // namespace worksheet
