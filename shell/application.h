// Who the program is to the system: its name and version (also what
// --version answers), the id its desktop entry, metadata and icon are
// installed under, and its window icon.
#pragma once

#include <QString>

namespace shell {

// The reverse-DNS id of the desktop entry, the AppStream metadata and the icon.
QString applicationId();

// Sets the application's name and version. Needs no application object, so
// it can run before the command line is read.
void nameApplication();

// Gives the running QGuiApplication its desktop entry and its window icon.
void presentApplication();

} // namespace shell
