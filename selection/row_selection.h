// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the number of ticked rows enables three of the one-click worksheet
// commands. The commands are hidden in the window but kept up to date, so the
// rule is a plain function of rowWeight.
#pragma once

namespace selection {

// Which of the selection-dependent commands are available.
struct CommandStates {
    bool button4; // "かけ算九九逆８１題": all ten rows
    bool button7; // "余りのあるわり算１００題": two rows or more
    bool button9; // "余りのないわり算９０題": three rows or more

    bool operator==(const CommandStates &) const = default;
};

// rowWeight is 10 for every ticked row box.
CommandStates commandStates(int rowWeight);

} // namespace selection
