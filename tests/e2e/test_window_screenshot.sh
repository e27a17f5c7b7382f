#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real X server: the window opens green, the keypad
# lies under its dimmed cover and the row boxes are ticked; at scale 1 every
# pixel is that of the README's screenshot.
source "$(dirname "$0")/lib.sh"
start_pelorin "$1"

eval "$(xdotool getwindowgeometry --shell "$win")"
[[ $WIDTH == 890 && $HEIGHT == 695 ]] || fail "client area is ${WIDTH}x${HEIGHT}"

# The window's green where nothing stands (the history area).
near "$(pixel 200 600)" 0,128,0 2 || fail "window is not green: $(pixel 200 600)"

# The keypad cover, picture for picture, where the keys stand.
region 560 152 233 281 "$work/cover.png"
diff=$(compare -metric AE -fuzz 4% "$work/cover.png" "$repo/assets/pictures/keypad_cover.jpg" null: 2>&1 || true)
((diff < 50)) || fail "keypad cover differs from its picture in $diff pixels"

# The first row box: a light indicator with a dark tick, and a white caption.
box_x=$((800 + 8)) box_y=$((144 + 16))
indicator=$(pixel $((box_x + 6)) $((box_y + 8)))
near "$indicator" 0,128,0 40 && fail "row box indicator is not drawn: $indicator"
region "$box_x" "$box_y" 65 17 "$work/box.png"
dark=$(convert "$work/box.png" -colorspace Gray -threshold 25% -negate -format '%[fx:mean*w*h]' info:)
((${dark%.*} > 3)) || fail "no tick in the first row box"

# The blank digit slots show nothing but green.
near "$(pixel $((56 + 27)) $((47 + 36)))" 0,128,0 4 || fail "first operand slot is not blank"

# Pixel for pixel as docs/screenshot.png shows it: the pictures everywhere
# (the keypad cover and the six digit slots), and the whole window on Debian
# 12, where the screenshot was taken (Debian 13's Qt and FreeType draw text a
# little differently).
region 0 0 890 695 "$work/window.png"
for area in 233x281+560+152 109x73+56+47 55x73+240+47 55x73+388+47 55x73+440+47; do
    convert "$work/window.png" -crop "$area" +repage "$work/shown.png"
    convert "$repo/docs/screenshot.png" -crop "$area" +repage "$work/reference.png"
    diff=$(compare -metric AE "$work/shown.png" "$work/reference.png" null: 2>&1 || true)
    [[ $diff == 0 ]] || fail "the pictures at $area differ from docs/screenshot.png in $diff pixels"
done
if [[ $(. /etc/os-release && echo "$VERSION_ID") == 12 ]]; then
    diff=$(compare -metric AE "$work/window.png" "$repo/docs/screenshot.png" null: 2>&1 || true)
    [[ $diff == 0 ]] || fail "the window differs from docs/screenshot.png in $diff pixels"
fi
echo "1 passed, 0 failed"
