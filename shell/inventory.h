// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's description: every control with its kind, place, size,
// caption, font, colours and initial state, as data. The shell builds the
// window from this table; tests read it back to check the window.
#pragma once

#include "controls/form.h"
#include "worksheet/print_jobs.h"

#include <QString>

#include <vector>

namespace shell {

// Fonts the window asks for by name; substitution maps them onto installed
// Japanese fonts.
inline constexpr const char *windowFont = "ＭＳ Ｐゴシック";
inline constexpr const char *signFont = worksheet::signsFontName;
inline constexpr const char *digitFont = worksheet::numbersFontName;

QString windowCaption();
QString titleLine();
QString artworkCredit();

enum class FontColour { Inherit, White, Green, WindowText };

struct ControlEntry {
    ctl::Form::Kind kind;
    const char *name;
    int left, top, width, height;
    const char *parent = "";
    const char *caption = "";
    int fontPixels = 0; // 0: the window's font size
    FontColour fontColour = FontColour::Inherit;
    bool bold = false;
    const char *fontFamily = nullptr; // nullptr: the window's font
    bool visible = true;
    bool checked = false;
    bool stretch = false;
    bool dragCursor = false;
    const char *items = nullptr; // radio group items, separated by '|'
    int itemIndex = -1;

    ControlEntry &in(const char *container)
    {
        parent = container;
        return *this;
    }
    ControlEntry &text(const char *t)
    {
        caption = t;
        return *this;
    }
    ControlEntry &font(int pixels, FontColour colour = FontColour::White)
    {
        fontPixels = pixels;
        fontColour = colour;
        return *this;
    }
    ControlEntry &family(const char *f)
    {
        fontFamily = f;
        return *this;
    }
    ControlEntry &boldFace()
    {
        bold = true;
        return *this;
    }
    ControlEntry &hidden()
    {
        visible = false;
        return *this;
    }
    ControlEntry &ticked()
    {
        checked = true;
        return *this;
    }
    ControlEntry &stretched()
    {
        stretch = true;
        return *this;
    }
    ControlEntry &dragging()
    {
        dragCursor = true;
        return *this;
    }
    ControlEntry &choices(const char *list, int chosen)
    {
        items = list;
        itemIndex = chosen;
        return *this;
    }
};

// Every control of the main window in creation order.
const std::vector<ControlEntry> &mainWindowInventory();

} // namespace shell
