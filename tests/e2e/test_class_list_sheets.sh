#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Class sets from a class list and two sheets a page, as a teacher makes them
# on the command line and reads them on paper (the PDFs' text, by poppler):
# each pupil's number and name on their sheet and its answer sheet, in the
# list's order, from a UTF-8 and a Shift_JIS list alike, spares after them;
# the set made again page for page from the number it reports; a bad list
# (one with a name the fonts lack too) refused in one line naming the file
# and the line, nothing written; two
# sheets on a landscape B4 or A4, each half the very text of its sheet alone,
# moved by half the page.
set -uo pipefail
program=$1
data=$(cd "$(dirname "$0")/../data" && pwd)
failures=0
check() {
    local what=$1
    shift
    "$@" || { echo "FAIL: $what"; failures=$((failures + 1)); }
}
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$tmp/out" 2>"$tmp/err"
    status=$?
    out=$(<"$tmp/out") err=$(<"$tmp/err")
}
# The text of page $2 of PDF $1, its spaces dropped (poppler may write the
# ideographic space as one).
page_text() { pdftotext -layout -f "$2" -l "$2" "$1" - | LC_ALL=C.UTF-8 sed 's/[[:space:]　]//g' | tr -d '\n\f'; }
# Every word of page $2 as "text x y", x moved left by $3 points, rounded to
# a tenth of a point; only the words whose x (after moving) is from 0 to $4.
words() {
    pdftotext -bbox -f "$2" -l "$2" "$1" - |
        sed -n 's/.*<word xMin="\([0-9.]*\)" yMin="\([0-9.]*\)"[^>]*>\(.*\)<\/word>.*/\3 \1 \2/p' |
        awk -v dx="$3" -v max="$4" '{ x = $(NF - 1) - dx; if (x >= -0.05 && x <= max) {
            $(NF - 1) = sprintf("%.1f", x); $NF = sprintf("%.1f", $NF); print } }' | sort
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

names=("1番髙橋一郎" "2番山﨑花子" "3番佐藤次郎" "4番鈴木①")
for list in class-list-utf8.csv class-list-sjis.csv; do
    run --worksheet products --order mixed --answers --roster "$data/$list" --count 7 \
        --seed 500 --paper b5 --pdf "$tmp/set.pdf"
    check "$list: status $status ($err)" test "$status" = 0
    check "$list: reported '$out'" grep -qF "問題番号 500〜506（同じプリントは同じ名簿と --seed 500 --count 7 でもう一度印刷できます）" "$tmp/out"
    check "$list: pages" test "$(pdfinfo "$tmp/set.pdf" | awk '/^Pages:/ { print $2 }')" = 7
    for pdf in "$tmp/set.pdf" "$tmp/set-答え.pdf"; do
        for i in 0 1 2 3; do
            check "$list: page $((i + 1)) of $pdf names ${names[i]}" \
                grep -qF "${names[i]}" <(page_text "$pdf" $((i + 1)))
        done
        # (pdftotext gives no character beyond the BMP back: the UTF-8
        # list's 田中 𠮟男 is checked by the number and the surname.)
        check "$list: page 5 of $pdf names 9番" grep -qE "9番田中" <(page_text "$pdf" 5)
        for spare in 6 7; do
            check "$list: spare page $spare of $pdf has a name" \
                bash -c "! grep -q 番 <(pdftotext -f $spare -l $spare '$pdf' -)"
        done
    done
done

# The number it reports makes the set again, page for page.
run --worksheet hyakumasu --answers --roster "$data/class-list-utf8.csv" --pdf "$tmp/first.pdf"
check "no number: status $status ($err)" test "$status" = 0
seed=$(sed -n 's/^問題番号 \([0-9]*\)〜.*/\1/p' "$tmp/out")
run --worksheet hyakumasu --answers --roster "$data/class-list-utf8.csv" --seed "$seed" \
    --count 5 --pdf "$tmp/again.pdf"
for page in 1 2 3 4 5; do
    for pair in "first.pdf again.pdf" "first-答え.pdf again-答え.pdf"; do
        set -- $pair
        check "page $page of $1 made again" \
            cmp -s <(pdftotext -f $page -l $page "$tmp/$1" -) <(pdftotext -f $page -l $page "$tmp/$2" -)
    done
done

# Bad lists and counts: status 2, one line naming the file (and the line),
# nothing written.
printf '1,山田\n1,佐藤\n' >"$tmp/twice.csv"
# A name the sheets' fonts cannot draw (𠮷, unless a font here has it)
# would print blank; comments and blank lines count in the line number.
printf '# 3年2組\n1,髙橋\n\n2,𠮷田 花子\n' >"$tmp/yoshi.csv"
undrawable=()
if [[ -z $(fc-list ':charset=20bb7' family) ]]; then
    undrawable=("yoshi.csv| の 4行目: 名前「𠮷田 花子」の「𠮷」（U+20BB7）は、プリントの字体にないので")
fi
printf '1,山田\n2,Ren\xe9\xff\n' >"$tmp/latin1.csv"
: >"$tmp/empty.csv"
for bad in "twice.csv| の 2行目: 番号 1 は 1行目にもあります" \
    "latin1.csv| の 2行目: UTF-8 でも Shift_JIS でもない" "empty.csv|: 名前が1つもありません" \
    "missing.csv|: ファイルがありません" "${undrawable[@]}"; do
    file=${bad%%|*} says=${bad#*|}
    run --worksheet multiplication --roster "$tmp/$file" --pdf "$tmp/bad.pdf"
    check "$file: status $status" test "$status" = 2
    check "$file: not one line: $err" test "$(wc -l <"$tmp/err")" = 1
    check "$file: says '$err'" grep -qF "名簿 $tmp/$file$says" "$tmp/err"
    check "$file: wrote a file" test ! -e "$tmp/bad.pdf"
done
run --worksheet multiplication --roster "$data/class-list-utf8.csv" --count 4 --pdf "$tmp/bad.pdf"
check "--count below the pupils: status $status" test "$status" = 2
check "--count below the pupils: '$err'" grep -qF "名簿の 5人より少ない 4 まい" "$tmp/err"
run --worksheet multiplication --two-up --paper b5 --pdf "$tmp/bad.pdf"
check "--two-up on B5: status $status" test "$status" = 2
check "--two-up on B5: '$err'" grep -qF -- "--paper b4" "$tmp/err"
check "refusals wrote a file" test ! -e "$tmp/bad.pdf"

# Two sheets a page: each half is the text of its sheet alone, the right one
# moved by half the page (B4: 516 pt, the B5 paper's width; A4: 421 pt); an
# odd count leaves the last right half empty. A5 is no paper of the command
# line: the sheet alone is printed on the system's paper, A5.
for paper in "b4 b5 1031.8 728.5 516" "a4 a5 841.8 595.2 420.96"; do
    set -- $paper
    page=$1 sheet=$2 width=$3 height=$4 half=$5
    run --worksheet multiplication --rows 2,3 --answers --two-up --paper "$page" --count 3 \
        --seed 900 --pdf "$tmp/two.pdf"
    check "two-up $page: status $status ($err)" test "$status" = 0
    check "two-up $page: landscape" grep -qE "Page size: *${width//./\\.}[0-9]* x ${height//./\\.}[0-9]* pts" \
        <(pdfinfo "$tmp/two.pdf")
    check "two-up $page: pages" test "$(pdfinfo "$tmp/two.pdf" | awk '/^Pages:/ { print $2 }')" = 2
    for n in 0 1 2; do
        if [ "$sheet" = a5 ]; then
            PAPERSIZE=a5 run --worksheet multiplication --rows 2,3 --answers --seed $((900 + n)) \
                --pdf "$tmp/one.pdf"
        else
            run --worksheet multiplication --rows 2,3 --answers --seed $((900 + n)) \
                --paper "$sheet" --pdf "$tmp/one.pdf"
        fi
        for pair in "two.pdf one.pdf" "two-答え.pdf one-答え.pdf"; do
            set -- $pair
            words "$tmp/$2" 1 0 10000 >"$tmp/alone"
            words "$tmp/$1" $((n / 2 + 1)) "$(awk -v n=$n -v h="$half" 'BEGIN { print (n % 2) * h }')" \
                "$half" >"$tmp/half"
            check "two-up $page: sheet $((900 + n)) of $1 is not the sheet alone moved: $(diff "$tmp/alone" "$tmp/half" | head -5)" \
                cmp -s "$tmp/alone" "$tmp/half"
            check "two-up $page: sheet $((900 + n)) has no text" test -s "$tmp/alone"
        done
    done
    check "two-up $page: the last right half is not empty" test -z "$(words "$tmp/two.pdf" 2 "$half" 10000)"
done
run --worksheet hyakumasu --two-up --paper b4 --roster "$data/class-list-sjis.csv" --pdf "$tmp/named.pdf"
check "two-up with a list: status $status ($err)" test "$status" = 0
check "two-up with a list: names" grep -qE "1番髙橋一郎.*2番山﨑花子" <(page_text "$tmp/named.pdf" 1)

if ((failures)); then
    echo "0 passed, $failures failed"
    exit 1
fi
echo "1 passed, 0 failed"
