// The main window's description: every control with its kind, place, size,
// caption, font, colours and initial state, as data. The shell builds the
// window from this table; tests read it back to check the window.
#pragma once

#include "controls/form.h"

#include <QString>

#include <vector>

namespace shell {

// Fonts the window asks for by name; substitution maps them onto installed
// Japanese fonts.
inline constexpr const char *windowFont = "ＭＳ Ｐゴシック";
inline constexpr const char *signFont = "MSゴシック";
inline constexpr const char *digitFont = "FC数字書体05";

QString windowCaption();
QString titleLine();
QString artworkCredit();

enum class FontColour { Inherit, White, Green, WindowText };

struct ControlSpec {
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

    ControlSpec &in(const char *container)
    {
        parent = container;
        return *this;
    }
    ControlSpec &text(const char *t)
    {
        caption = t;
        return *this;
    }
    ControlSpec &font(int pixels, FontColour colour = FontColour::White)
    {
        fontPixels = pixels;
        fontColour = colour;
        return *this;
    }
    ControlSpec &family(const char *f)
    {
        fontFamily = f;
        return *this;
    }
    ControlSpec &boldFace()
    {
        bold = true;
        return *this;
    }
    ControlSpec &hidden()
    {
        visible = false;
        return *this;
    }
    ControlSpec &ticked()
    {
        checked = true;
        return *this;
    }
    ControlSpec &stretched()
    {
        stretch = true;
        return *this;
    }
    ControlSpec &dragging()
    {
        dragCursor = true;
        return *this;
    }
    ControlSpec &choices(const char *list, int chosen)
    {
        items = list;
        itemIndex = chosen;
        return *this;
    }
};

// Every control of the main window in creation order.
const std::vector<ControlSpec> &mainWindowInventory();

} // namespace shell
