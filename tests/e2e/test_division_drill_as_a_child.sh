#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A third grader's division drill in the real window, opened by
# "pelorin --drill division": choose ten problems and press the start button,
# read each division (dividend ÷ divisor) off the screen, type the quotient
# on the keyboard (one wrong answer, cleared), then read the results boxes
# through the clipboard.
source "$(dirname "$0")/lib.sh"
start_pelorin "$1" --drill division

# Whether the text of history line N (from 0) is written: the history is
# drawn in white on the green window, line N of a ten-problem drill at
# x = 40, y = 200 + 18 N.
history_written() {
    local red
    red=$(import -window root -crop "80x14+$((win_x + 40))+$((win_y + 200 + 18 * $1))" +repage \
        -format '%[fx:round(255*maxima.r)]' info:- 2>/dev/null)
    ((red > 128))
}
wait_for_history() {
    for _ in $(seq 40); do
        history_written "$1" && return 0
        sleep 0.05
    done
    fail "history line $(($1 + 1)) was never written"
}

# A number of the problem line: its tens (blank for none) and ones slots.
read_dividend() {
    local tens ones
    tens=$(read_digit 56)
    ones=$(read_digit 112)
    [[ $tens == blank ]] && tens=0
    [[ $tens =~ ^[0-9]$ && $ones =~ ^[0-9]$ ]] || fail "cannot read the dividend ($tens $ones)"
    echo $((10 * tens + ones))
}

click $((432 + 40)) $((344 + 32)) # １０だい
history_written 0 && fail "a history line before any drill"
click $((432 + 60)) $((152 + 28)) # わり算れんしゅう
wait_for_slot 388 blank
for _ in $(seq 40); do # the first problem's divisor
    [[ $(read_digit 240) =~ ^[1-9]$ ]] && break
    sleep 0.05
done

remainders=0
for n in $(seq 1 10); do
    dividend=$(read_dividend)
    divisor=$(read_digit 240)
    [[ $divisor =~ ^[2-9]$ ]] || fail "problem $n: the divisor is '$divisor'"
    ((dividend >= divisor)) || fail "problem $n: $dividend ÷ $divisor"
    quotient=$((dividend / divisor))
    ((dividend % divisor)) && remainders=$((remainders + 1))
    if ((n == 4)); then
        # A wrong answer: "ちがうよ" and the mouse, then clear it.
        xdotool type --delay 30 "$(((quotient % 9) + 1))"
        sleep 0.2
        region 688 8 100 100 "$work/mouse.png"
        mouse=$(compare -metric AE -fuzz 15% "$work/mouse.png" "$repo/assets/pictures/mouse.jpg" null: 2>&1 || true)
        ((mouse < 2000)) || fail "no wrong-answer picture after a wrong answer ($mouse)"
        history_written 3 && fail "a wrong answer was written into the history"
        xdotool type --delay 30 "c"
    fi
    xdotool type --delay 30 "$quotient"
    # Right: the division goes into the history, and when the feedback ends
    # the answer slot is blank again and the next problem is on screen.
    wait_for_history $((n - 1))
    ((n < 10)) && wait_for_slot 388 blank
done
((remainders == 10)) || fail "only $remainders of the ten divisions had a remainder"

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
