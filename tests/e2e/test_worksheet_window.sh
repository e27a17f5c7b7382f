#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The worksheet window in a real X server, used with the keyboard alone as a
# parent might: rows 2, 3 and 7 chosen with Tab and Space, the page shown in
# the preview, and both sheets saved through the real file dialog.
source "$(dirname "$0")/lib.sh"
start_xvfb
unset QT_QPA_PLATFORM
# The file dialog starts in the home folder; PDFs are on A4.
export HOME=$work PAPERSIZE=a4
"$1" --worksheets >"$work/pelorin.log" 2>&1 &
app_pid=$!
win=$(xdotool search --sync --onlyvisible --name '^プリントをつくる$' | head -n1)
[[ -n $win ]] || fail "no worksheet window"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"

keys() { xdotool key --delay 30 "$@"; }

# Wait until the window is painted: green around a white page.
eval "$(xdotool getwindowgeometry --shell "$win")"
# The share of nearly white pixels in the window, in percent.
white_share() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/window.png"
    convert "$work/window.png" -colorspace Gray -threshold 97% -format '%[fx:int(100*mean)]' info:
}
for _ in $(seq 50); do
    (($(white_share) > 15)) && break
    sleep 0.1
done
(($(white_share) > 15)) || fail "no page in the preview: $(white_share)% white"

# Focus starts on the first kind (かけ算). Tab to クリア (eleven stops), clear,
# then back to ７のだん, ３のだん and ２のだん, ticking each.
keys $(printf 'Tab %.0s' $(seq 11)) space
keys $(printf 'shift+Tab %.0s' $(seq 4)) space
keys $(printf 'shift+Tab %.0s' $(seq 4)) space
keys shift+Tab space
# On to PDFで保存… (twenty stops from ２のだん) and the file dialog.
keys $(printf 'Tab %.0s' $(seq 20)) space
dialog=$(xdotool search --sync --onlyvisible --name '^PDFで保存$' | head -n1)
[[ -n $dialog ]] || fail "no file dialog"
sleep 0.3
keys ctrl+a
xdotool type --delay 20 "$work/e2e.pdf"
keys Return

for _ in $(seq 100); do
    [[ -s $work/e2e.pdf && -s $work/e2e-答え.pdf ]] && break
    sleep 0.1
done
[[ -s $work/e2e.pdf ]] || fail "the sheet was not saved: $(cat "$work/pelorin.log")"
[[ -s $work/e2e-答え.pdf ]] || fail "the answer sheet was not saved"

# The answer sheet holds the 27 facts of rows 2, 3 and 7, each answered.
answers=$(pdftotext -layout "$work/e2e-答え.pdf" - | grep -oE '[0-9]+ *× *[0-9]+ *＝ *[0-9]+' | tr -d ' ')
(($(wc -l <<<"$answers") == 27)) || fail "$(wc -l <<<"$answers") problems on the answer sheet"
while read -r a b c; do
    [[ $a =~ ^[237]$ && $b =~ ^[1-9]$ ]] || fail "$a × $b on the sheet"
    ((a * b == c)) || fail "wrong answer $a × $b = $c"
done < <(sed 's/×/ /; s/＝/ /' <<<"$answers")
(($(sort -u <<<"$answers" | wc -l) == 27)) || fail "a fact twice"
echo "1 passed, 0 failed"
