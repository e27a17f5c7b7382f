// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Who the program is to the system: its name and version (also what
// --version answers), the id its desktop entry, metadata and icon are
// installed under, its window icon, the language of Qt's own texts and the
// form of every line the program writes on standard error.
#pragma once

#include <QString>

namespace app {

// The reverse-DNS id of the desktop entry, the AppStream metadata and the icon.
QString applicationId();

// Sets the application's name and version. Needs no application object, so
// it can run before the command line is read.
void nameApplication();

// Gives the running QGuiApplication its desktop entry and its window icon.
void presentApplication();

// Qt's own texts (the help's and the parser's messages, the print dialog, an
// edit box's context menu) in Japanese, like the rest of the program, when
// Qt's translations are installed. Once per application object; none without
// one.
void installQtTranslations();

// The message as one line: a control character (a line break in a file's
// name …) is written as \n, \r, \t or \u followed by its code.
QString oneLine(const QString &message);

// Writes Qt's own messages (its warnings, a failed assertion …) on standard
// error like the program's: one line each, "pelorin: " first, whatever line
// breaks the message or QT_MESSAGE_PATTERN hold. Qt still decides which
// messages are written (QT_LOGGING_RULES and the program's filter rules).
void routeQtMessages();

} // namespace app
