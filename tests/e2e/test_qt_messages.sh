#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's own messages on the real program's standard error: one line each,
# "pelorin: " first, even when the message pattern breaks it into lines. A
# runtime folder open to everyone makes Qt warn. The worksheet command keeps
# Qt's warnings to itself unless QT_LOGGING_RULES asks for them.
source "$(dirname "$0")/lib.sh"
program=$1
runtime=$work/run
mkdir -m 0777 "$runtime"
chmod 0777 "$runtime" # whatever the umask
warning="QStandardPaths: wrong permissions on runtime directory $runtime, 0777 instead of 0700"

# check NAME EXPECTED-STDERR ENV…: runs the program with the environment and
# the arguments after "--" on the offscreen platform, status 0.
check() {
    local name=$1 expected=$2
    shift 2
    local env=() status=0
    while [[ $1 != -- ]]; do env+=("$1"); shift; done
    shift
    env XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen PELORIN_EXIT_AFTER_FIRST_PAINT=1 \
        "${env[@]}" timeout 60 "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    ((status == 0)) || fail "$name: exit status $status: $(<"$work/err")"
    [[ $(<"$work/err") == "$expected" ]] ||
        fail "$name: standard error is not '$expected' but: $(cat -A "$work/err")"
}

check "the drill window" "pelorin: $warning" --
check "a pattern with a line break" "pelorin: warning\\n$warning" \
    QT_MESSAGE_PATTERN=$'%{type}\n%{message}' --
check "the worksheet command" "" -- --worksheet hard --pdf "$work/sheet.pdf"
check "the worksheet command, warnings asked for" "pelorin: $warning" \
    'QT_LOGGING_RULES=*.warning=true' -- --worksheet hard --pdf "$work/sheet.pdf"
echo "4 passed, 0 failed"
