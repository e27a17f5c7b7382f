// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a sheet's heading names: the sheet's title and its problem number. An
// answer sheet prints 「こたえ」 beside them itself.
#pragma once

#include <QString>

#include <cstdint>

namespace worksheet {

struct SheetHeading {
    QString title;
    std::uint32_t number = 0;
};

} // namespace worksheet
