#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A child's drill in the real window: pick row 3 and ten problems with the
# mouse, start, read each problem off the screen, answer it on the picture
# keypad or the keyboard (one wrong answer, cleared, and one AltGr+digit that
# types nothing), then read the results boxes through the clipboard.
source "$(dirname "$0")/lib.sh"
start_pelorin "$1"

# Waits (bounded) until the second operand's slot shows a digit other than $1.
wait_for_next_problem() {
    local now
    for _ in $(seq 40); do
        now=$(read_digit 240)
        [[ $now =~ ^[0-9]$ && $now != "$1" ]] && return 0
        sleep 0.05
    done
    fail "the problem after 3 × $1 never came (second operand: $now)"
}

# Pad key centres: 7 8 9 / 4 5 6 / 1 2 3 / 0 C.
pad_x=(596 596 676 756 596 676 756 596 676 756)
pad_y=(400 328 328 328 256 256 256 184 184 184)
press_pad() {
    local digits=$1
    for ((i = 0; i < ${#digits}; i++)); do
        local d=${digits:i:1}
        click "${pad_x[d]}" "${pad_y[d]}"
    done
}
press_clear() { click 716 400; }

# Rows: clear them all, then tick row 3; ten problems; start.
click $((800 + 8 + 30)) $((144 + 280 + 12))           # クリア
click $((800 + 8 + 6)) $((144 + 16 + 2 * 24 + 8))     # ３のだん
click $((432 + 40)) $((344 + 32))                      # １０だい
click $((432 + 60)) $((152 + 28))                      # 九九れんしゅう
wait_for_slot 112 3 # the first operand, 3, stands in the ones slot

for n in $(seq 1 10); do
    second=$(read_digit 240)
    [[ $second =~ ^[0-9]$ ]] || fail "problem $n: cannot read the second operand ($second)"
    [[ $(read_digit 112) == 3 ]] || fail "problem $n: first operand is not 3"
    product=$((3 * second))
    if ((n == 4)); then
        # A wrong answer: "ちがうよ" and the mouse, then clear it.
        wrong=$(( product == 11 ? 12 : 11 ))
        ((product < 10)) && wrong=$(( (product + 1) % 10 ))
        xdotool type --delay 30 "$wrong"
        sleep 0.2
        region 688 8 100 100 "$work/mouse.png"
        mouse=$(compare -metric AE -fuzz 15% "$work/mouse.png" "$repo/assets/pictures/mouse.jpg" null: 2>&1 || true)
        ((mouse < 2000)) || fail "no wrong-answer picture after a wrong answer ($mouse)"
        xdotool type --delay 30 "cc"
    fi
    if ((n == 2)); then
        # AltGr with a digit (ISO_Level3_Shift, as X sends it) types nothing:
        # a digit other than the answer's first, had it been typed, would make
        # this answer wrong and the counts below would not hold.
        xdotool key --delay 30 "ISO_Level3_Shift+$(( (${product:0:1} + 1) % 10 ))"
    fi
    if ((n % 2)); then press_pad "$product"; else xdotool type --delay 30 "$product"; fi
    if ((n < 10)); then
        # The feedback ends and the next problem comes: each fact of the row
        # comes once, so its second operand differs from this one's.
        wait_for_next_problem "$second"
        wait_for_slot 388 blank
        sleep 0.05
    fi
done

# The results come at once after the last answer.
sleep 0.3
problems=$(copy_box $((592 + 20)) $((520 + 10)))
first_try=$(copy_box $((592 + 20)) $((560 + 10)))
wrong_count=$(copy_box $((592 + 20)) $((600 + 10)))
ratio=$(copy_box $((592 + 20)) $((640 + 10)))
[[ $problems == 10 ]] || fail "problems: '$problems'"
[[ $first_try == 9 ]] || fail "right the first time: '$first_try'"
[[ $wrong_count == 1 ]] || fail "wrong answers: '$wrong_count'"
[[ $ratio == 90% ]] || fail "ratio: '$ratio'"

# The keypad is locked under its cover again.
region 560 152 233 281 "$work/cover.png"
diff=$(compare -metric AE -fuzz 4% "$work/cover.png" "$repo/assets/pictures/keypad_cover.jpg" null: 2>&1 || true)
((diff < 50)) || fail "keypad is not covered after the results ($diff)"
echo "1 passed, 0 failed"
