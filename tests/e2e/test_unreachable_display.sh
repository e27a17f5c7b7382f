#!/usr/bin/env bash
# A display or platform that cannot be opened is explained in one sentence,
# with the way to run the program under xvfb-run, and the program exits with
# status 1 instead of aborting in Qt.
set -uo pipefail
program=$1
failures=0

# A display number with no server behind it.
for n in $(seq 77 140); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
done
absent=":$n"

# QT_QPA_PLATFORM, DISPLAY, then words the one line must hold ("|" between).
while IFS=';' read -r platform display expected; do
    [[ -n $platform$display$expected ]] || continue
    [[ $platform == - ]] && platform=
    [[ $display == - ]] && display=
    display=${display//ABSENT/$absent}
    expected=${expected//ABSENT/$absent}
    platform=${platform//,/;}
    out=$(env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORM="$platform" DISPLAY="$display" \
        "$program" 2>&1 </dev/null)
    status=$?
    case_name="QT_QPA_PLATFORM='$platform' DISPLAY='$display'"
    problem=
    [[ $status == 1 ]] || problem="exit status $status"
    [[ -z $problem && $(wc -l <<<"$out") != 1 ]] && problem="not one line"
    IFS='|' read -ra words <<<"$expected|xvfb-run -a $program"
    for word in "${words[@]}"; do
        [[ -z $problem && $out != *"$word"* ]] && problem="no '$word'"
    done
    if [[ -n $problem ]]; then
        echo "FAIL: $case_name: $problem: $out"
        failures=$((failures + 1))
    fi
done <<'EOF_CASES'
-;ABSENT;could not open the display "ABSENT" named by DISPLAY
xcb;ABSENT;could not open the display "ABSENT"
-;-;needs a graphical display
xcb;-;needs a graphical display
nonesuch;-;"nonesuch" named by QT_QPA_PLATFORM|unset QT_QPA_PLATFORM
nonesuch;ABSENT;"nonesuch" named by QT_QPA_PLATFORM|unset QT_QPA_PLATFORM
nonesuch,xcb;ABSENT;could not open the display "ABSENT"
EOF_CASES

# A list whose later platform can be opened is left to Qt: the program runs
# (here on the offscreen platform) until it is stopped.
timeout 3 env QT_QPA_PLATFORM='nonesuch;offscreen' "$program" >/dev/null 2>&1 </dev/null
status=$?
if [[ $status != 124 ]]; then
    echo "FAIL: QT_QPA_PLATFORM='nonesuch;offscreen' did not keep running: exit status $status"
    failures=$((failures + 1))
fi

if ((failures)); then
    echo "0 passed, $failures failed"
    exit 1
fi
echo "1 passed, 0 failed"
