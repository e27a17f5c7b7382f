// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/row_selection.h"

namespace selection {

CommandStates commandStates(int rowWeight)
{
    return {rowWeight >= 100, rowWeight >= 20, rowWeight >= 30};
}

} // namespace selection
