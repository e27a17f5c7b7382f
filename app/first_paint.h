// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up measurement. When the environment variable
// PELORIN_EXIT_AFTER_FIRST_PAINT is set, exitAfterFirstPaint(window) makes the
// process end as soon as the window's first frame has been painted and the
// display server has received it, so that scripts/benchmark.sh can time and
// count everything from launch to the first frame. Without the variable it
// does nothing. main() calls it; the window itself knows nothing of it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace app {

namespace detail {
class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Runs once the paint has finished and the frame has been flushed.
            QTimer::singleShot(0, [] {
                QGuiApplication::sync();
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }
};
} // namespace detail

inline void exitAfterFirstPaint(QWidget *window)
{
    const char *value = std::getenv("PELORIN_EXIT_AFTER_FIRST_PAINT");
    if (value && *value)
        window->installEventFilter(new detail::FirstPaintExit(window));
}

} // namespace app
