#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A display or platform that cannot be opened is explained in one line,
# "pelorin: " and in Japanese, with advice that fits (start the window from the
# desktop session; a worksheet with --pdf or --printer, which need no display),
# and the program exits with status 1 instead of aborting in Qt, for the
# window and for a worksheet that opens a platform or the print dialog. Qt's -platform and -display options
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
    [[ -z $problem && $out != "pelorin: "* ]] && problem="not 'pelorin: ' first"
    [[ -z $problem && $out == *xvfb-run* ]] && problem="advises xvfb-run"
    IFS='|' read -ra words <<<"$expected"
    for word in "${words[@]}"; do
        [[ -z $problem && $out != *"$word"* ]] && problem="no '$word'"
    done
    if [[ -n $problem ]]; then
        echo "FAIL: $case_name: $problem: $out"
        failures=$((failures + 1))
    fi
done <<'EOF_CASES'
-;ABSENT;-;DISPLAY の画面「ABSENT」をひらけません。|デスクトップのセッションから起動してください。
xcb;ABSENT;-;DISPLAY の画面「ABSENT」をひらけません。
-;-;-;画面（ディスプレイ）が見つかりません（DISPLAY が設定されていません）。|デスクトップのセッションから起動
xcb;-;-;画面（ディスプレイ）が見つかりません
nonesuch;-;-;「nonesuch」（QT_QPA_PLATFORM で指定）は、Qt にそのプラグインがない|QT_QPA_PLATFORM を外して、デスクトップのセッションから起動
nonesuch;ABSENT;-;「nonesuch」（QT_QPA_PLATFORM で指定）|QT_QPA_PLATFORM を外して、
nonesuch,xcb;ABSENT;-;DISPLAY の画面「ABSENT」をひらけません
-;-;-display ABSENT;-display の画面「ABSENT」をひらけません|-display を外して、デスクトップのセッションから起動
-;-;--display=ABSENT;-display の画面「ABSENT」をひらけません
-;-;-platform xcb;画面（ディスプレイ）が見つかりません
-;-;-platform nonesuch;「nonesuch」（-platform で指定）|-platform を外して、
-;-;-platform=nonesuch;「nonesuch」（-platform で指定）
offscreen;-;-platform nonesuch;「nonesuch」（-platform で指定）
-;-;-platform offscreen -platform xcb -display ABSENT;-display の画面「ABSENT」をひらけません
-;-;-style fusion -reverse -session 1a2b;画面（ディスプレイ）が見つかりません
xcb;-;--worksheet hard --pdf /nonexistent/sheet.pdf;画面（ディスプレイ）が見つかりません|画面なしでプリントを作るには、QT_QPA_PLATFORM を外し、--pdf FILE か --printer QUEUE をつけてください。
-;-;--worksheet hard -platform xcb --pdf /nonexistent/sheet.pdf;画面（ディスプレイ）が見つかりません|-platform を外し、--pdf FILE
-;ABSENT;--worksheet multiplication;DISPLAY の画面「ABSENT」をひらけません。|画面なしでプリントを作るには、--pdf FILE か --printer QUEUE をつけてください。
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
