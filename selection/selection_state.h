// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The row selection's running count, one per main window.
#pragma once

#include <cstdint>

namespace selection {

struct SelectionState {
    // 10 for every ticked row box; enables three worksheet commands.
    std::int32_t rowWeight = 0;
};

} // namespace selection
