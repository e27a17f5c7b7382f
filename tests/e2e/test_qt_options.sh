#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's own options on the real program in a real X server: they are left to
# Qt, which applies them, and -display counts for the display check as for
# Qt. PELORIN_EXIT_AFTER_FIRST_PAINT ends the program once its window is
# painted (status 0).
source "$(dirname "$0")/lib.sh"
start_xvfb
unset QT_QPA_PLATFORM
program=$1

paints() { PELORIN_EXIT_AFTER_FIRST_PAINT=1 timeout 20 "$@" >"$work/out" 2>&1 </dev/null; }

paints "$program" -style fusion -reverse -widgetcount -qwindowgeometry 800x600+0+0 ||
    fail "-style fusion -reverse …: exit status $?: $(<"$work/out")"
# Without DISPLAY, the display named by -display is opened.
paints env -u DISPLAY "$program" -display "$DISPLAY" ||
    fail "-display $DISPLAY without DISPLAY: exit status $?: $(<"$work/out")"

# The title Qt gives the first window shows that the option reached it.
"$program" -qwindowtitle "Qt の窓" >"$work/pelorin.log" 2>&1 &
app_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Qt の窓$' | head -n1) || true
[[ -n $win ]] || fail "no window titled by -qwindowtitle: $(<"$work/pelorin.log")"
echo "1 passed, 0 failed"
