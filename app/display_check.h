// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether Qt will be able to open its window system. Qt aborts the process
// when it cannot (no display, a display that is not there, an unknown
// platform), so the program asks first, before the application object
// exists, and explains instead. Qt's platform choice is followed: -platform
// on the command line, otherwise the list in QT_QPA_PLATFORM, otherwise
// Wayland in a Wayland session and X11; the X11 display is -display,
// otherwise DISPLAY.
#pragma once

#include <QString>

namespace app {

// The window system named on the command line by Qt's -platform and -display
// options; empty when not given. Each wins over its environment variable.
struct WindowSystemOptions {
    QString platform;
    QString display;
};

// What the display is wanted for: the drill window, or a worksheet command
// (the print dialog, or a platform named for a sheet).
enum class DisplayUse { Window, Worksheet };

// Empty when some platform of Qt's choice can be opened; otherwise one line,
// "pelorin: " and in Japanese, saying what could not be opened and what helps:
// for the window, starting it from the desktop session (without the platform
// or display named that is in the way); for a worksheet, --pdf or --printer,
// which need no display. Needs no application object: the platform plugins
// are looked for where Qt looks (its plugin folder, QT_PLUGIN_PATH,
// QT_QPA_PLATFORM_PLUGIN_PATH).
QString displayProblem(const WindowSystemOptions &options = {},
                       DisplayUse use = DisplayUse::Window);

// Puts the command line's choice into QT_QPA_PLATFORM and DISPLAY as well, so
// that Qt opens the window system that displayProblem() looked at however the
// option was written: Qt itself reads "-platform NAME" but passes over
// "-platform=NAME".
void handToQt(const WindowSystemOptions &options);

} // namespace app
