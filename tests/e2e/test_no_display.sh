#!/usr/bin/env bash
# Started without any display, the program says so in one sentence, with the
# way to run it under xvfb-run, and exits with an error instead of aborting.
set -uo pipefail
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
[[ $status == 1 ]] || { echo "FAIL: exit status $status"; exit 1; }
[[ $(wc -l <<<"$out") == 1 ]] || { echo "FAIL: more than one line: $out"; exit 1; }
[[ $out == *"needs a graphical display"* && $out == *"xvfb-run -a $1"* ]] || {
    echo "FAIL: unexpected message: $out"
    exit 1
}
echo "1 passed, 0 failed"
