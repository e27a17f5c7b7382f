#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program answers --help, --version and a wrong option without any
# display: help and version on standard output with status 0, the help within
# the terminal's width, a wrong option as one line on standard error with
# status 2.
set -uo pipefail
program=$1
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
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

run --help
check "--help status $status" test "$status" = 0
check "--help wrote to standard error: $err" test -z "$err"
check "--help shows no usage: $out" grep -q "^使い方: .*\[オプション\]" "$tmp/out"
check "--help lists no --version: $out" grep -q -- "-v, --version" "$tmp/out"
# It fits the terminal: 80 columns, or COLUMNS (wide characters count two).
for columns in "" 60; do
    COLUMNS=$columns run --help
    width=$(LC_ALL=C.UTF-8 wc -L <"$tmp/out")
    check "--help is $width columns wide for COLUMNS='$columns'" test "$width" -le "${columns:-80}"
done

run --version
check "--version status $status" test "$status" = 0
check "--version says '$out'" test "$out" = "pelorin 1.04"
check "--version wrote to standard error: $err" test -z "$err"

for wrong in --bogus -x -sync stray; do
    run "$wrong"
    check "$wrong status $status" test "$status" = 2
    check "$wrong wrote to standard output: $out" test -z "$out"
    check "$wrong error is not one line: $err" test "$(wc -l <"$tmp/err")" = 1
    name=${wrong#--}
    check "$wrong error does not name it: $err" grep -qE -- "['「]${name#-}['」]" "$tmp/err"
    check "$wrong error has no hint: $err" grep -qF -- "$program --help" "$tmp/err"
done

if ((failures)); then
    echo "0 passed, $failures failed"
    exit 1
fi
echo "1 passed, 0 failed"
