// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chant of the times tables: how each fact of the rows 1 to 9 is read
// aloud, in hiragana.
#pragma once

#include <QString>

namespace worksheet {

// The reading of row × multiplier (both 1 … 9), such as 「さざんがく」 for
// 3 × 3; empty for any other pair (row 0 has no chant).
QString factReading(int row, int multiplier);

} // namespace worksheet
