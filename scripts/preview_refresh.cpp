// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One preview refresh of the worksheet window, counted by callgrind: the
// window opens offscreen with its presets (a multiplication sheet of every
// row, with its answer sheet), refreshes once to load what a first page
// needs, then the statistics are zeroed and it refreshes REFRESHES times
// (10 unless given) and dumps them. scripts/benchmark-worksheets.sh divides.
// Built on request only (CMake target preview_refresh).
#include "app/worksheet_window.h"

#include <QApplication>

#include <valgrind/callgrind.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int refreshes = argc > 1 ? std::atoi(argv[1]) : 10;
    app::WorksheetWindow window([] { return 4242u; });
    window.refreshPreview();
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < refreshes; ++i)
        window.refreshPreview();
    CALLGRIND_DUMP_STATS_AT("refreshes");
    return 0;
}
