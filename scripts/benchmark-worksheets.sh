#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The worksheets' figures (scripts/benchmark.sh prints them after the
# window's; this script prints them alone). Not a test: it prints numbers.
#
#   bash scripts/benchmark-worksheets.sh [build-dir] [runs]
#
#  1. instructions of one refresh of the worksheet window's preview (every
#     row, answer sheet on, as the window opens), counted by callgrind over
#     ten refreshes after a first one (scripts/preview_refresh.cpp); with
#     BENCH_BEFORE_BUILD=DIR, also those of another build of the same program
#     (an older checkout's build directory where the target preview_refresh
#     has been built), and the ratio;
#  2. for each kind, a sheet and its answer sheet saved with --pdf: the
#     instructions of the whole command (callgrind) and its wall time (median
#     of [runs], default 9);
#  3. class sets: the wall time (median of [runs]) of 30 different sheets with
#     their answer sheets saved with --count 30 --answers --pdf against one
#     sheet with its answer sheet (--count 1), for 九九プリント (ばら, readings,
#     B5) and 百ます計算, the ratio and whether it is within 3 times;
#  4. class lists: the wall time (median of [runs]) of a class set of 50
#     pupils, each named on their sheet and answer sheet (--roster, a list of
#     50 names written by the script), and of the same set two sheets a page
#     (--two-up on B4), against one sheet with its answer sheet in the same
#     run, for 九九プリント (ばら, readings, B5); the ratios and whether each
#     is within 3 times.
#
# Needs: cmake and a C++ toolchain, valgrind.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
runs=${2:-9}
before=${BENCH_BEFORE_BUILD:-}
command -v valgrind >/dev/null || { echo "benchmark-worksheets.sh needs valgrind" >&2; exit 2; }

[[ -f $build/CMakeCache.txt ]] || cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target pelorin preview_refresh >/dev/null
pelorin=$build/pelorin

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# refresh_instructions PROGRAM: instructions of one refresh.
refresh_instructions() {
    rm -f "$work"/refresh.*
    valgrind --tool=callgrind --callgrind-out-file="$work/refresh.%p" "$1" 10 >/dev/null 2>&1
    awk '/^summary:/ {printf "%d\n", $2 / 10}' "$work"/refresh.*.1
}

# kind_arguments KIND: the sheet of KIND with its answer sheet where it has
# one (the cards' backs are their answers; the classroom records have none)
# and the chosen facts the 苦手プリント needs.
kind_arguments() {
    case $1 in
    ganbari | cards | certificate | record) echo "--worksheet $1" ;;
    nigate) echo "--worksheet $1 --facts common --answers" ;;
    *) echo "--worksheet $1 --answers" ;;
    esac
}

# pdf_instructions KIND: instructions of the whole command.
pdf_instructions() {
    rm -f "$work"/pdf.out
    valgrind --tool=callgrind --callgrind-out-file="$work/pdf.out" \
        "$pelorin" $(kind_arguments "$1") --seed 4242 --pdf "$work/$1.pdf" >/dev/null 2>&1
    awk '/^summary:/ {print $2}' "$work/pdf.out"
}

pdf_ms() {
    local start end
    start=$(date +%s%N)
    "$pelorin" $(kind_arguments "$1") --seed 4242 --pdf "$work/$1.pdf" >/dev/null
    end=$(date +%s%N)
    awk -v s="$start" -v e="$end" 'BEGIN {printf "%.1f\n", (e - s) / 1e6}'
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
mega() { awk -v n="$1" 'BEGIN {printf "%.2fM", n / 1e6}'; }

row() { printf '%-52s %12s %12s %12s\n' "$@"; }
echo
row "worksheets" "now" "before" "before / now"
now=$(refresh_instructions "$build/preview_refresh")
if [[ -n $before ]]; then
    then_=$(refresh_instructions "$before/preview_refresh")
    row "preview refresh, every row, answers (callgrind)" "$(mega "$now")" "$(mega "$then_")" \
        "$(awk -v a="$then_" -v b="$now" 'BEGIN {printf "%.1fx", a / b}')"
else
    row "preview refresh, every row, answers (callgrind)" "$(mega "$now")" "-" "-"
fi
echo
row "--pdf (with --answers where it has them), one command" "instructions" "wall (median)" ""
# Every kind, as the command's own message lists them.
kinds=$("$pelorin" --worksheet '?' 2>&1 | sed -n 's/.*はありません。\(.*\) のどれか.*/\1/p' | tr '、' ' ' || true)
for kind in $kinds; do
    n=$(pdf_instructions "$kind")
    ms=$(for ((i = 0; i < runs; ++i)); do pdf_ms "$kind"; done | median)
    row "  $kind" "$(mega "$n")" "${ms}ms" ""
done

# set_ms COUNT ARGUMENTS…: wall time of one class set of COUNT sheets.
set_ms() {
    local count=$1 start end
    shift
    start=$(date +%s%N)
    "$pelorin" "$@" --answers --seed 4242 --count "$count" --pdf "$work/set.pdf" >/dev/null
    end=$(date +%s%N)
    awk -v s="$start" -v e="$end" 'BEGIN {printf "%.1f\n", (e - s) / 1e6}'
}

echo
row "class sets, --answers --pdf, wall (median)" "--count 1" "--count 30" "30 / 1"
for set in "products:--worksheet products --order mixed --readings --paper b5" \
    "hyakumasu:--worksheet hyakumasu"; do
    read -r -a arguments <<<"${set#*:}"
    one=$(for ((i = 0; i < runs; ++i)); do set_ms 1 "${arguments[@]}"; done | median)
    thirty=$(for ((i = 0; i < runs; ++i)); do set_ms 30 "${arguments[@]}"; done | median)
    ratio=$(awk -v a="$thirty" -v b="$one" 'BEGIN {printf "%.2f", a / b}')
    verdict=$(awk -v r="$ratio" 'BEGIN {print (r <= 3) ? "within 3x" : "OVER 3x"}')
    row "  ${set%%:*}" "${one}ms" "${thirty}ms" "${ratio}x $verdict"
done

# A class list of 50 pupils, names as wide as a list allows.
for ((n = 1; n <= 50; ++n)); do printf '%d,山田　花子%02d\n' "$n" "$n"; done >"$work/roster.csv"
# list_ms ARGUMENTS…: wall time of one command of the products sheet.
list_ms() {
    local start end
    start=$(date +%s%N)
    "$pelorin" --worksheet products --order mixed --readings --answers --seed 4242 "$@" \
        --pdf "$work/list.pdf" >/dev/null
    end=$(date +%s%N)
    awk -v s="$start" -v e="$end" 'BEGIN {printf "%.1f\n", (e - s) / 1e6}'
}
echo
row "class list of 50, --answers --pdf, wall (median)" "one sheet" "the list" "list / one"
one=$(for ((i = 0; i < runs; ++i)); do list_ms --paper b5 --count 1; done | median)
for set in "50 named (B5):--paper b5 --roster $work/roster.csv" \
    "50 named, two-up (B4):--paper b4 --two-up --roster $work/roster.csv"; do
    read -r -a arguments <<<"${set#*:}"
    ms=$(for ((i = 0; i < runs; ++i)); do list_ms "${arguments[@]}"; done | median)
    ratio=$(awk -v a="$ms" -v b="$one" 'BEGIN {printf "%.2f", a / b}')
    verdict=$(awk -v r="$ratio" 'BEGIN {print (r <= 3) ? "within 3x" : "OVER 3x"}')
    row "  ${set%%:*}" "${one}ms" "${ms}ms" "${ratio}x $verdict"
done
