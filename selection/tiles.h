// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tile view's rule: the problem first × second is pictured as a block of
// tiles, first rows high and second columns wide, standing on the bottom-left
// corner of a 9 × 9 grid.
#pragma once

namespace selection {

// Whether tile (row, column), each 1 … 9 counted from the top left, shows for
// the problem first × second. Values above 9 count as 9; 0 or less shows none.
constexpr bool tileVisible(int first, int second, int row, int column)
{
    return first >= 10 - row && second >= column;
}

} // namespace selection
