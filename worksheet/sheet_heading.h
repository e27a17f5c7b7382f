// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a sheet's heading names: the sheet's title, its problem number (the
// seed its problems were dealt with), how many problems it holds, for the
// score to be written out of, and, on a class set's sheet made for a pupil
// of its class list, that pupil's number and name, printed in the なまえ
// field. An answer sheet's heading adds 「こたえ」 itself.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace worksheet {

// A pupil of a class list: the 出席番号 and the name as the list gives it.
struct Pupil {
    int number = 0;
    QString name;
    bool operator==(const Pupil &) const = default;
};

// What the なまえ field of a pupil's sheet holds: "12番　山田 太郎".
inline QString pupilLabel(const Pupil &pupil)
{
    return QStringLiteral("%1番\u3000%2").arg(pupil.number).arg(pupil.name);
}

struct SheetHeading {
    QString title;
    std::uint32_t number = 0;
    int problems = 0; // 0: not known, the score is written in points
    // The pupil whose sheet it is; none on a sheet without a name.
    std::optional<Pupil> pupil = std::nullopt;
};

// Where the teacher writes the score: "＿＿／N" out of the sheet's problems,
// or "＿＿てん" when their number is not known.
QString scoreField(const SheetHeading &heading);

// Where the date is written: "＿＿月＿＿日".
QString dateField();

} // namespace worksheet
