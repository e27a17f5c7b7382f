#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real worksheet window on small screens: a netbook's 1024 × 600 and a
# 1920 × 1080 screen at scale 2 (960 × 540 to Qt). The window lies wholly on
# the screen, so every button and the message, inside the window's layout,
# can be seen; Escape, typed as a person types it, closes it.
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x600 1920x1080
display=$DISPLAY
unset QT_QPA_PLATFORM
export HOME=$work

# screen scale width height
cases=("0 1 1024 600" "1 2 1920 1080")
for case in "${cases[@]}"; do
    read -r screen scale screen_w screen_h <<<"$case"
    export DISPLAY=$display.$screen
    QT_SCALE_FACTOR=$scale "$1" --worksheets >"$work/pelorin.log" 2>&1 &
    app_pid=$!
    win=$(timeout 60 xdotool search --sync --onlyvisible --name '^プリントをつくる$' | head -n1)
    [[ -n $win ]] || fail "screen $screen: no worksheet window"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    ((X >= 0 && Y >= 0 && X + WIDTH <= screen_w && Y + HEIGHT <= screen_h)) ||
        fail "screen $screen at scale $scale: ${WIDTH}x$HEIGHT at $X,$Y does not fit ${screen_w}x$screen_h"
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
    xdotool key Escape
    for _ in $(seq 50); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$app_pid" 2>/dev/null || fail "screen $screen: Escape did not close the window"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
done
echo "${#cases[@]} passed, 0 failed"
