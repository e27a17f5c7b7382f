#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whether two builds of Pelorin print the same sheets, byte for byte. Not a
# test: a developer's check before and after a change that must not change a
# sheet (run the "before" build from a checkout of the older commit).
#
#   bash scripts/compare-sheets.sh BEFORE AFTER [work-dir]
#
# BEFORE and AFTER are the two programs (build/pelorin of each checkout).
# Both save with --pdf, one after the other, every kind (and the variants of
# its rows, orders and grid forms listed below) × the system's paper, a4, b5,
# b4 and letter × answers on and off × name field on and off × three problem
# numbers, and of each a class set of 5 sheets with their answer sheets, a
# class set from a class list (with the widest name a list may hold) and the
# same two a page on A4 and on B4 (each kind with the choices it has; a
# command both builds refuse counts as the same). The
# PDFs are then compared with the creation dates (Qt's and Pelorin's own,
# "/CreationDate (D:yyyyMMddHHmmssZ)", always the same length) blanked out:
# nothing else may differ. The system's paper is the environment's
# (PAPERSIZE, else /etc/papersize): the script prints which it is, and both
# builds see the same.
#
# Prints the counts of identical and differing files, names each difference
# and each command that one build refused and the other did not, and exits 1
# when there is any. The PDFs stay in work-dir (default: a new temporary
# folder), before/ and after/, for a closer look. JOBS (default 2) commands
# run at once.
set -euo pipefail

if (($# < 2)); then
    sed -n '8p' "$0" >&2
    exit 2
fi
before=$(realpath "$1")
after=$(realpath "$2")
work=${3:-$(mktemp -d -t pelorin-compare-XXXXXX)}
mkdir -p "$work/before" "$work/after"

# The kinds, each with the variants of its own choices worth comparing.
variants=(
    "multiplication"
    "multiplication --rows 2,3,7"
    "division"
    "exact-division"
    "hard"
    "products"
    "products --order down --zero"
    "products --order mixed --readings --rows 2,3,4,5"
    "hyakumasu"
    "hyakumasu --cells 81"
    "hyakumasu --rows 0,3,7"
    "products --readings"
    "nigate --facts common"
    "nigate --facts 7x6,8x7,9x9"
    "ganbari"
    "ganbari --zero --target 60"
    "cards"
    "cards --readings --order mixed --rows 6,7"
    "certificate --target 45"
    "record --target 120"
)
# A class list: a short name, names only CP932 and UTF-8 have, and the
# widest name (50番 and twelve full-width characters).
mkdir -p "$work/list"
printf '1,山田 太郎\n2,髙橋 一郎\n3,山﨑 花子\n50,寿限無寿限無五劫の擦り切\n' >"$work/list/roster.csv"
roster=$work/list/roster.csv
papers=(system a4 b5 b4 letter)
seeds=(1 12345 4294967295)

# One line per command: its file's stem, then its options.
commands=$(
    for variant in "${variants[@]}"; do
        stem=${variant// /_}
        stem=${stem//,/-}
        # The choices a kind has: the classroom's sheets have no answer
        # sheet, 九九カード and 合格証 no name field, 九九カード are not
        # printed two a page.
        answerChoices=(--answers --no-answers)
        nameChoices=(--name --no-name)
        case $variant in
        ganbari* | cards* | certificate* | record*) answerChoices=("") ;;
        esac
        case $variant in
        cards* | certificate*) nameChoices=("") ;;
        esac
        for paper in "${papers[@]}"; do
            paperOption=""
            [[ $paper == system ]] || paperOption="--paper $paper"
            for answers in "${answerChoices[@]}"; do
                for name in "${nameChoices[@]}"; do
                    for seed in "${seeds[@]}"; do
                        echo "${stem}-${paper}${answers}${name}-${seed} --worksheet $variant $paperOption $answers $name --seed $seed"
                    done
                done
            done
        done
        answers=${answerChoices[0]}
        echo "$stem-set --worksheet $variant $answers --count 5 --seed 4242"
        echo "$stem-roster --worksheet $variant $answers --roster $roster --count 5 --seed 4343"
        [[ $variant == cards* ]] && continue
        for paper in a4 b4; do
            echo "$stem-two-up-$paper --worksheet $variant $answers --roster $roster --paper $paper" \
                "--two-up --count 5 --seed 4444"
        done
    done
)

# Runs one command with one build; a refusal is written as FILE.refused.
run() {
    local build=$1 dir=$2 stem=$3
    shift 3
    # shellcheck disable=SC2068
    if ! "$build" $@ --pdf "$dir/$stem.pdf" >"$dir/$stem.out" 2>&1; then
        mv "$dir/$stem.out" "$dir/$stem.refused"
    fi
}
export -f run

echo "system paper: PAPERSIZE=${PAPERSIZE:-(unset)}, /etc/papersize: $(head -c 40 /etc/papersize 2>/dev/null || echo '(none)')"
echo "$(wc -l <<<"$commands") commands with each build in $work"
for side in before after; do
    build=$before
    [[ $side == after ]] && build=$after
    while read -r stem options; do
        printf '%s\0%s\0%s\0%s\0' "$build" "$work/$side" "$stem" "$options"
    done <<<"$commands" |
        xargs -0 -n 4 -P "${JOBS:-2}" bash -c 'run "$1" "$2" "$3" $4' run
done

# The PDF with its creation dates blanked.
normalised() { LC_ALL=C sed -E 's/\(D:[0-9]{14}Z\)/(D:00000000000000Z)/g' "$1"; }

same=0
differing=0
cd "$work/before"
for file in *; do
    case $file in
    *.out) continue ;;
    esac
    if [[ ! -e ../after/$file ]]; then
        echo "only before: $file"
        differing=$((differing + 1))
    elif [[ $file == *.refused ]]; then
        same=$((same + 1))
    elif cmp -s <(normalised "$file") <(normalised "../after/$file"); then
        same=$((same + 1))
    else
        echo "differs: $file"
        differing=$((differing + 1))
    fi
done
cd "$work/after"
for file in *; do
    case $file in
    *.out) continue ;;
    esac
    if [[ ! -e ../before/$file ]]; then
        echo "only after: $file"
        differing=$((differing + 1))
    fi
done

pdfs=$(find "$work/before" -name '*.pdf' | wc -l)
refused=$(find "$work/before" -name '*.refused' | wc -l)
echo "$pdfs PDFs and $refused refusals from each build: $same identical, $differing differing"
((differing == 0))
