#!/usr/bin/env bash
# A display or platform that cannot be opened is explained in one sentence,
# with the way to run the program under xvfb-run, and the program exits with
# status 1 instead of aborting in Qt, for the window and for a worksheet that
# opens a platform or the print dialog. Qt's -platform and -display options
# count as Qt counts them, before QT_QPA_PLATFORM and DISPLAY.
set -uo pipefail
program=$1
failures=0
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT

# A display number with no server behind it.
for n in $(seq 77 140); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
done
absent=":$n"

# QT_QPA_PLATFORM, DISPLAY, the arguments, then words the one line must hold
# ("|" between).
while IFS=';' read -r platform display arguments expected; do
    [[ -n $platform$display$arguments$expected ]] || continue
    [[ $platform == - ]] && platform=
    [[ $display == - ]] && display=
    [[ $arguments == - ]] && arguments=
    display=${display//ABSENT/$absent}
    arguments=${arguments//ABSENT/$absent}
    expected=${expected//ABSENT/$absent}
    platform=${platform//,/;}
    read -ra words <<<"$arguments"
    out=$(env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORM="$platform" DISPLAY="$display" \
        "$program" "${words[@]}" 2>&1 </dev/null)
    status=$?
    case_name="QT_QPA_PLATFORM='$platform' DISPLAY='$display' $program $arguments"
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
-;ABSENT;-;could not open the display "ABSENT" named by DISPLAY
xcb;ABSENT;-;could not open the display "ABSENT"
-;-;-;needs a graphical display
xcb;-;-;needs a graphical display
nonesuch;-;-;"nonesuch" named by QT_QPA_PLATFORM|unset QT_QPA_PLATFORM
nonesuch;ABSENT;-;"nonesuch" named by QT_QPA_PLATFORM|unset QT_QPA_PLATFORM
nonesuch,xcb;ABSENT;-;could not open the display "ABSENT"
-;-;-display ABSENT;could not open the display "ABSENT" named by -display|leave out -display
-;-;--display=ABSENT;could not open the display "ABSENT" named by -display
-;-;-platform xcb;needs a graphical display
-;-;-platform nonesuch;"nonesuch" named by -platform|leave out -platform
-;-;-platform=nonesuch;"nonesuch" named by -platform
offscreen;-;-platform nonesuch;"nonesuch" named by -platform
-;-;-platform offscreen -platform xcb -display ABSENT;could not open the display "ABSENT"
-;-;-style fusion -reverse -session 1a2b;needs a graphical display
xcb;-;--worksheet hard --pdf /nonexistent/sheet.pdf;needs a graphical display
-;-;--worksheet hard -platform xcb --pdf /nonexistent/sheet.pdf;needs a graphical display
-;ABSENT;--worksheet multiplication;could not open the display "ABSENT" named by DISPLAY
EOF_CASES

# A list whose later platform can be opened is left to Qt: the program runs
# (here on the offscreen platform) until it is stopped.
timeout 3 env QT_QPA_PLATFORM='nonesuch;offscreen' "$program" >/dev/null 2>&1 </dev/null
status=$?
if [[ $status != 124 ]]; then
    echo "FAIL: QT_QPA_PLATFORM='nonesuch;offscreen' did not keep running: exit status $status"
    failures=$((failures + 1))
fi

# A platform named by -platform is the one Qt opens, in every way the option
# is written and whatever QT_QPA_PLATFORM and DISPLAY say: the window is
# painted on it and the program ends there (status 0).
while IFS=';' read -r platform arguments; do
    arguments=${arguments//ABSENT/$absent}
    read -ra words <<<"$arguments"
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORM="$platform" \
        PELORIN_EXIT_AFTER_FIRST_PAINT=1 "$program" "${words[@]}" >"$tmp" 2>&1 </dev/null
    status=$?
    if [[ $status != 0 ]]; then
        echo "FAIL: QT_QPA_PLATFORM='$platform' $program $arguments: exit status $status: $(<"$tmp")"
        failures=$((failures + 1))
    fi
done <<'EOF_CASES'
;-platform offscreen
;--platform offscreen
;-platform=offscreen
;--platform=offscreen
xcb;-platform offscreen
nonesuch;-platform nonesuch;offscreen
;-platform offscreen -display ABSENT -style fusion -reverse -qwindowgeometry 800x600+0+0
EOF_CASES

if ((failures)); then
    echo "0 passed, $failures failed"
    exit 1
fi
echo "1 passed, 0 failed"
