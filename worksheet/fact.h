// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One times-table fact, first × second: what a 苦手プリント request names and
// its rules (chosen_facts.h) deal. Plain data, below the request.
#pragma once

namespace worksheet {

struct Fact {
    int first = 0;
    int second = 0;
    bool operator==(const Fact &) const = default;
};

} // namespace worksheet
