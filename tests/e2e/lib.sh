# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests: a private X server, the program in it, and
# screenshots. Source it, then call start_pelorin BINARY.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
xvfb_pid=
app_pid=

cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_xvfb [WxH...]: one X screen of each size, numbered from 0 (without
# arguments one of XVFB_SCREEN's size, 1280x1024 unless set); DISPLAY names
# screen 0.
start_xvfb() {
    local sizes=("${@:-${XVFB_SCREEN:-1280x1024}}") screens=() i
    for i in "${!sizes[@]}"; do
        screens+=(-screen "$i" "${sizes[i]}x24")
    done
    for n in $(seq 91 140); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" "${screens[@]}" -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do
            xdpyinfo >/dev/null 2>&1 && return 0
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
    done
    fail "could not start Xvfb"
}

# start_pelorin BINARY [ARGUMENTS...]: starts the program with its arguments
# and sets win, win_x, win_y (the client area's origin).
start_pelorin() {
    start_xvfb
    unset QT_QPA_PLATFORM
    "$@" >"$work/pelorin.log" 2>&1 &
    app_pid=$!
    win=$(xdotool search --sync --onlyvisible --name '^Pelorin' | head -n1)
    [[ -n $win ]] || fail "no Pelorin window"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    win_x=$X
    win_y=$Y
    # Let the first paint finish.
    for _ in $(seq 30); do
        [[ $(pixel 200 600) == "0,128,0" ]] && return 0
        sleep 0.1
    done
}

screenshot() { import -window root "$work/screen.png"; }

# pixel X Y: the colour at a point of the client area as "r,g,b".
pixel() {
    import -window root -crop "1x1+$((win_x + $1))+$((win_y + $2))" +repage \
        -format '%[fx:round(255*r)],%[fx:round(255*g)],%[fx:round(255*b)]' info:- 2>/dev/null
}

# region X Y W H FILE: a part of the client area as a PNG.
region() {
    import -window root -crop "${3}x${4}+$((win_x + $1))+$((win_y + $2))" +repage "$5"
}

# near R,G,B R,G,B TOLERANCE: true if each channel differs by at most TOLERANCE.
near() {
    local IFS=,
    # shellcheck disable=SC2206
    local a=($1) b=($2)
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        ((d < 0)) && d=$((-d))
        ((d <= $3)) || return 1
    done
}

# click X Y: a left click at a point of the client area.
click() { xdotool mousemove --sync $((win_x + $1)) $((win_y + $2)) click 1; }

# read_digit X: the digit a 54 × 72 slot of the problem line shows, or
# "blank": the slot's pixels are those of one of the digit pictures (or the
# blank), drawn unscaled.
declare -gA digit_of=()
read_digit() {
    local sum d file
    if ((${#digit_of[@]} == 0)); then
        for d in 0 1 2 3 4 5 6 7 8 9 blank; do
            file=$repo/assets/pictures/digit$d.jpg
            [[ $d == blank ]] && file=$repo/assets/pictures/blank.jpg
            digit_of[$(convert "$file" -depth 8 rgb:- | md5sum | cut -c1-32)]=$d
        done
    fi
    sum=$(import -window root -crop "54x72+$((win_x + $1))+$((win_y + 47))" +repage -depth 8 rgb:- |
        md5sum | cut -c1-32)
    echo "${digit_of[$sum]:-unknown}"
}

# wait_for_slot X DIGIT: waits (bounded) until a slot shows a digit picture,
# or the blank.
wait_for_slot() {
    for _ in $(seq 40); do
        [[ $(read_digit "$1") == "$2" ]] && return 0
        sleep 0.05
    done
    fail "slot at x=$1 never showed $2"
}

# copy_box X Y: the text of an edit box, through the clipboard.
copy_box() {
    click "$1" "$2"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.1
    xclip -o -selection clipboard
}
