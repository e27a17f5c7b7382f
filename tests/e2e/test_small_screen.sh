#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the real window opens: centred on a screen that holds it, and on
# screens smaller than the window (a school netbook's 1024 × 600, a 1366 × 768
# screen at scale 2) with its top-left corner on the screen, so that its
# title bar can be grabbed. The X server runs no window manager, so the
# window has no frame of its own: its top-left corner is the frame's, and the
# screen's available area is the whole screen.
source "$(dirname "$0")/lib.sh"
start_xvfb 1280x1024 1024x600 1366x768
display=$DISPLAY
unset QT_QPA_PLATFORM

# screen scale expected-x expected-y (in the screen's pixels)
cases=(
    "0 1 195 164" # 890 × 695 centred on 1280 × 1024
    "1 1 67 0"    # centred across, top at the screen's top
    "2 2 0 0"     # 1780 × 1390 pixels on 1366 × 768: the top-left corner
)
for case in "${cases[@]}"; do
    read -r screen scale want_x want_y <<<"$case"
    export DISPLAY=$display.$screen
    QT_SCALE_FACTOR=$scale "$1" >"$work/pelorin.log" 2>&1 &
    app_pid=$!
    win=$(timeout 60 xdotool search --sync --onlyvisible --name '^Pelorin' | head -n1)
    [[ -n $win ]] || fail "screen $screen: no Pelorin window"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [[ $X == "$want_x" && $Y == "$want_y" ]] ||
        fail "screen $screen at scale $scale: window at $X,$Y, not $want_x,$want_y"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
done
echo "${#cases[@]} passed, 0 failed"
