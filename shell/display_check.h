// Whether Qt will be able to open its window system. Qt aborts the process
// when it cannot (no display, a display that is not there, an unknown
// QT_QPA_PLATFORM), so the program asks first, before the application object
// exists, and explains instead. Qt's platform choice is followed: the list
// in QT_QPA_PLATFORM, otherwise Wayland in a Wayland session and X11.
#pragma once

#include <QString>

namespace shell {

// Empty when some platform of Qt's choice can be opened; otherwise one
// sentence saying what could not be opened and how to run the program under
// xvfb-run. program is how the program was started. Needs a QCoreApplication
// (for Qt's plugin paths).
QString displayProblem(const QString &program);

} // namespace shell
