#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# On a screen that scales by 2 (QT_SCALE_FACTOR=2) the window's pictures are
# the ones drawn at twice the size, not the small ones enlarged: a key, the
# digits of the problem line, the wrong-answer character and a mark of the
# history each show exactly the pixels of their @2x picture. Coordinates
# below are the window's own (logical) ones; the screen has twice as many
# pixels.
export QT_SCALE_FACTOR=2
export XVFB_SCREEN=1920x1440
source "$(dirname "$0")/lib.sh"
start_pelorin "$1"

eval "$(xdotool getwindowgeometry --shell "$win")"
[[ $WIDTH == 1780 && $HEIGHT == 1390 ]] || fail "client area is ${WIDTH}x${HEIGHT}, not twice 890x695"

# grab X Y W H: a logical rectangle of the client area, as raw RGB.
grab() {
    import -window root -crop "$((2 * $3))x$((2 * $4))+$((win_x + 2 * $1))+$((win_y + 2 * $2))" +repage \
        -depth 8 rgb:-
}
rgb_of() { convert "$1" -depth 8 rgb:-; }
click() { xdotool mousemove --sync $((win_x + 2 * $1)) $((win_y + 2 * $2)) click 1; }

# The digit a 54 × 72 slot of the problem line shows, by the exact pixels of
# the large digit pictures.
declare -A digit_of
for d in 0 1 2 3 4 5 6 7 8 9; do
    digit_of[$(rgb_of "$repo/assets/pictures/digit$d@2x.jpg" | md5sum | cut -c1-32)]=$d
done
digit_of[$(rgb_of "$repo/assets/pictures/blank@2x.jpg" | md5sum | cut -c1-32)]=blank
read_digit() { echo "${digit_of[$(grab "$1" 47 54 72 | md5sum | cut -c1-32)]:-unknown}"; }

# The locked keypad: the cover's large picture.
[[ $(grab 560 152 233 281 | md5sum) == $(rgb_of "$repo/assets/pictures/keypad_cover@2x.jpg" | md5sum) ]] \
    || fail "the keypad cover is not its @2x picture"

click $((432 + 60)) $((152 + 28)) # 九九れんしゅう
for _ in $(seq 40); do
    [[ $(read_digit 240) =~ ^[0-9]$ ]] && break
    sleep 0.05
done
second=$(read_digit 240)
first=$(read_digit 112)
tens=$(read_digit 56)
[[ $second =~ ^[0-9]$ && $first =~ ^[0-9]$ && $tens == blank ]] \
    || fail "the problem line is not drawn from the @2x digits: '$tens' '$first' × '$second'"

# The keys, uncovered: the 7 key is its large picture.
[[ $(grab 560 152 73 65 | md5sum) == $(rgb_of "$repo/assets/pictures/key7@2x.jpg" | md5sum) ]] \
    || fail "the 7 key is not its @2x picture"

# A wrong answer shows the mouse, stretched into its 100 × 100 frame, which
# at scale 2 is the large picture's own size. "ちがうよ" covers the frame's
# lowest rows, so the upper 75 are compared.
product=$((first * second))
wrong=$((product == 11 ? 12 : 11))
((product < 10)) && wrong=$(((product + 1) % 10))
xdotool type --delay 30 "$wrong"
sleep 0.3
grab 688 8 100 75 | convert -size 200x150 -depth 8 rgb:- "$work/mouse.png"
convert "$repo/assets/pictures/mouse@2x.jpg" -crop 200x150+0+0 +repage "$work/mouse@2x.png"
diff=$(compare -metric AE -fuzz 4% "$work/mouse.png" "$work/mouse@2x.png" null: 2>&1 || true)
((diff < 30)) || fail "the wrong-answer picture differs from mouse@2x.jpg in $diff of 30000 pixels"

# Cleared and answered right, the problem goes into the history with the
# yellow mark (right, but not the first time), drawn from its @2x picture
# at the first line's mark place (26, 203), not the small mark enlarged.
xdotool type --delay 30 "cc$product"
mark=unknown
for _ in $(seq 40); do
    mark=$(grab 26 203 9 9 | md5sum)
    [[ $mark == $(rgb_of "$repo/assets/pictures/mark_yellow@2x.jpg" | md5sum) ]] && break
    sleep 0.05
done
if [[ $mark != $(rgb_of "$repo/assets/pictures/mark_yellow@2x.jpg" | md5sum) ]]; then
    grab 26 203 9 9 | convert -size 18x18 -depth 8 rgb:- "$work/mark.png"
    diff=$(compare -metric AE "$work/mark.png" "$repo/assets/pictures/mark_yellow@2x.jpg" null: 2>&1 || true)
    fail "the history mark is not mark_yellow@2x.jpg: $diff of its 324 pixels differ"
fi
echo "1 passed, 0 failed"
