// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet page layout: four settings and the metrics computed from them
// and the printer's page, all in printer device pixels but the settings.
#pragma once

#include <cstdint>

namespace worksheet {

// What leaves a layout or a print job no room: one of the four settings, or
// the printer's page itself.
enum class LayoutSetting { None, Rows, Columns, VerticalChars, HorizontalChars, Page };

struct PageMetrics {
    std::int32_t sheetRows = 0;       // problem lines per page
    std::int32_t sheetColumns = 0;    // problem columns per page
    std::int32_t verticalChars = 0;   // character heights per problem line
    std::int32_t horizontalChars = 0; // character advances per problem column
    std::int32_t penX = 0;            // print position of the next text
    std::int32_t penY = 0;
    std::int32_t pageWidth = 0;  // printable width of the page
    std::int32_t pageHeight = 0; // printable height of the page
    std::int32_t fontHeight = 0; // height of the printed numbers and signs
    std::int32_t charAdvance = 0;
    std::int32_t charHeight = 0;
    std::int32_t linePitch = 0;
    std::int32_t columnWidth = 0;
    std::int32_t topMargin = 0;
    std::int32_t bottomMargin = 0;
};

struct WorksheetState : PageMetrics {
    std::int32_t sheetCount = 0; // problems the next print job prints
    // Set when the last layout computation refused its settings (they would
    // divide by zero or make a metric negative), with the setting at fault;
    // print jobs then print nothing and say why.
    bool layoutRefused = false;
    LayoutSetting refusedSetting = LayoutSetting::None;
};

} // namespace worksheet
