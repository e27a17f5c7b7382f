#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's own messages on the real program's standard error: one line each,
# "pelorin: " first, even when the message pattern breaks it into lines. A
# scale factor rounding policy Qt does not know makes it warn, naming the
# policy (and listing those it knows, as each release has them). The
# worksheet command keeps Qt's warnings to itself unless QT_LOGGING_RULES
# asks for them.
source "$(dirname "$0")/lib.sh"
program=$1
runtime=$work/run
mkdir -m 0700 "$runtime"

# run NAME ENV… -- ARGS…: runs the program with the environment and the
# arguments after "--" on the offscreen platform, status 0; its standard
# error is left in $work/err.
run() {
    local name=$1
    shift
    local env=() status=0
    while [[ $1 != -- ]]; do env+=("$1"); shift; done
    shift
    env XDG_RUNTIME_DIR="$runtime" QT_SCALE_FACTOR_ROUNDING_POLICY=bogus QT_QPA_PLATFORM=offscreen PELORIN_EXIT_AFTER_FIRST_PAINT=1 \
        "${env[@]}" timeout 60 "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    ((status == 0)) || fail "$name: exit status $status: $(<"$work/err")"
}

# expect NAME EXPECTED-STDERR: the last run's standard error, exactly.
expect() {
    [[ $(<"$work/err") == "$2" ]] || fail "$1: standard error is not '$2' but: $(cat -A "$work/err")"
}

run "the drill window" --
err=$(<"$work/err")
[[ $err == "pelorin: Unknown scale factor rounding policy: bogus"* && $err != *$'\n'* ]] ||
    fail "the drill window: Qt's warning is not one line headed 'pelorin: ': $(cat -A "$work/err")"
warning=${err#pelorin: }

run "a pattern with a line break" QT_MESSAGE_PATTERN=$'%{type}\n%{message}' --
expect "a pattern with a line break" "pelorin: warning\\n$warning"
run "the worksheet command" -- --worksheet hard --pdf "$work/sheet.pdf"
expect "the worksheet command" ""
run "the worksheet command, warnings asked for" 'QT_LOGGING_RULES=*.warning=true' -- \
    --worksheet hard --pdf "$work/sheet.pdf"
expect "the worksheet command, warnings asked for" "pelorin: $warning"
echo "4 passed, 0 failed"
