#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck disable=SC2016 # the drill's tests are bash kept in single quotes
# Measures Pelorin against an empty Qt window of the same size (the
# empty_window target: scripts/empty_window.cpp) and against the same window
# showing one line of Japanese text (the floor of any window with text: it
# starts fontconfig and loads a font), in private X servers, and prints them
# with Pelorin's ratio or difference to each. Not a test: it prints numbers.
# Ratios hold on a noisy machine where absolute times do not.
#
#   bash scripts/benchmark.sh [build-dir] [runs]
#
#  1. instructions from launch to the first painted frame: perf stat where the
#     kernel allows it, otherwise callgrind (valgrind);
#  2. wall time from launch to the first painted frame, over [runs] (default
#     15) interleaved launches of each program, medians;
#  3. peak resident memory after a 100-problem drill played on the keyboard,
#     the problems read off the screen (the other two windows idle meanwhile);
#  4. wake-ups per second and CPU while idle for 30 s (BENCH_IDLE_SECONDS),
#     before any drill and after the results.
#
# Both programs end by themselves right after their first frame when the
# environment variable PELORIN_EXIT_AFTER_FIRST_PAINT is set (app/first_paint.h).
#
# Needs: cmake and a C++ toolchain, Xvfb, xdotool, x11-utils (xdpyinfo),
# imagemagick, and valgrind unless perf can count instructions.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
runs=${2:-15}
idle=${BENCH_IDLE_SECONDS:-30}

need=()
for tool in Xvfb xdotool xdpyinfo import convert md5sum cmake; do
    command -v "$tool" >/dev/null || need+=("$tool")
done
counter=callgrind
if command -v perf >/dev/null &&
    LC_ALL=C perf stat -x, -e instructions:u true 2>&1 >/dev/null | grep -q '^[0-9]'; then
    counter=perf
elif ! command -v valgrind >/dev/null; then
    need+=(valgrind)
fi
if ((${#need[@]})); then
    echo "benchmark.sh needs: ${need[*]} (Debian: xvfb xdotool x11-utils imagemagick valgrind)" >&2
    exit 2
fi

[[ -f $build/CMakeCache.txt ]] || cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target pelorin empty_window >/dev/null
pelorin=$build/pelorin
empty=$build/empty_window

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM

# start_xvfb VAR: a private X server; its display name goes into VAR.
start_xvfb() {
    local n
    for n in $(seq 150 199); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
        pids+=($!)
        for _ in $(seq 50); do
            if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
                printf -v "$1" ':%s' "$n"
                return 0
            fi
            sleep 0.1
        done
    done
    echo "could not start Xvfb" >&2
    exit 1
}
display_a='' display_b=''
start_xvfb display_a
start_xvfb display_b
export DISPLAY=$display_a

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# ---- 1. instructions to the first frame -------------------------------------

# The three programs, each as a command line.
programs=(pelorin empty text)
declare -A command=([pelorin]="$pelorin" [empty]="$empty" [text]="$empty --text")

instructions() {
    if [[ $counter == perf ]]; then
        # shellcheck disable=SC2086
        PELORIN_EXIT_AFTER_FIRST_PAINT=1 LC_ALL=C perf stat -x, -e instructions:u $1 2>&1 >/dev/null |
            awk -F, '$3 ~ /instructions/ {print $1}'
    else
        # Only the program's own process: a child it forks writes its own file.
        # shellcheck disable=SC2086
        PELORIN_EXIT_AFTER_FIRST_PAINT=1 valgrind --tool=callgrind \
            --callgrind-out-file="$work/callgrind.%p" $1 >/dev/null 2>&1 &
        local pid=$!
        wait "$pid"
        awk '/^summary:/ {print $2}' "$work/callgrind.$pid"
        rm -f "$work"/callgrind.*
    fi
}
declare -A ins
for p in "${programs[@]}"; do ins[$p]=$(instructions "${command[$p]}"); done

# ---- 2. wall time to the first frame ----------------------------------------

launch_ms() {
    local start=$EPOCHREALTIME
    # shellcheck disable=SC2086
    PELORIN_EXIT_AFTER_FIRST_PAINT=1 timeout 30 $1 >/dev/null 2>&1
    local end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN {printf "%.1f\n", (e - s) * 1000}'
}
for p in "${programs[@]}"; do launch_ms "${command[$p]}" >/dev/null; done # warm the caches
# Interleaved, each program first in turn.
for i in $(seq "$runs"); do
    for j in 0 1 2; do
        p=${programs[(i + j) % 3]}
        launch_ms "${command[$p]}" >>"$work/wall.$p"
    done
done
declare -A wall
for p in "${programs[@]}"; do wall[$p]=$(median <"$work/wall.$p"); done

# ---- 3. and 4. a drill, memory and idle cost --------------------------------

# The programs run at once, Pelorin in its own X server, so that the drill
# played on it disturbs no other.
declare -A pid
"$pelorin" >/dev/null 2>&1 &
pid[pelorin]=$!
DISPLAY=$display_b "$empty" >/dev/null 2>&1 &
pid[empty]=$!
DISPLAY=$display_b "$empty" --text >/dev/null 2>&1 &
pid[text]=$!
pids+=("${pid[@]}")
win=$(xdotool search --sync --onlyvisible --name '^Pelorin' | head -1)
until (($(DISPLAY=$display_b xdotool search --onlyvisible --name '^Empty window' | wc -l) == 2)); do
    sleep 0.1
done
eval "$(xdotool getwindowgeometry --shell "$win")"
win_x=$X win_y=$Y
sleep 2 # start-up settles

# Wake-ups are counted as voluntary context switches, thread by thread (each
# wake-up of a sleeping thread ends in one); CPU time in clock ticks. A thread
# that ends during a measurement takes its count with it.
switches() { # "thread count" lines
    local task
    for task in /proc/"$1"/task/*; do
        awk -v t="${task##*/}" '/^voluntary_ctxt_switches/ {print t, $2}' "$task/status" 2>/dev/null || true
    done
}
cpu_ticks() { awk '{print $14 + $15}' /proc/"$1"/stat; }
# idle_start PID starts a measurement of a process; idle_result PID ends it.
idle_start() {
    switches "$1" >"$work/switches.$1"
    echo "$(cpu_ticks "$1") $EPOCHREALTIME" >"$work/idle.$1"
}
idle_result() {
    local c0 t0 woken
    read -r c0 t0 <"$work/idle.$1"
    woken=$(switches "$1" | awk -v before="$work/switches.$1" '
        BEGIN { while ((getline line < before) > 0) { split(line, f, " "); was[f[1]] = f[2] } }
        { n += $2 - (($1 in was) ? was[$1] : 0) } END { print n + 0 }')
    awk -v n="$woken" -v c0="$c0" -v c1="$(cpu_ticks "$1")" \
        -v t0="$t0" -v t1="$EPOCHREALTIME" -v hz="$(getconf CLK_TCK)" \
        'BEGIN {t = t1 - t0; printf "%.1f %.2f\n", n / t, 100 * (c1 - c0) / hz / t}'
}

declare -A idle_before idle_after
# shellcheck disable=SC2034 # into names the caller's array
idle_all() { # idle_all ARRAY: the idle cost of each program into ARRAY
    local -n into=$1
    for p in "${programs[@]}"; do idle_start "${pid[$p]}"; done
    sleep "$idle"
    for p in "${programs[@]}"; do into["$p"]=$(idle_result "${pid[$p]}"); done
}
idle_all idle_before

# The drill: every row and 100 problems, as the window opens. The problem
# line is read off the screen: each slot shows a digit picture unscaled, so its
# pixels are those of one of the digit files (or of the blank).
for d in 0 1 2 3 4 5 6 7 8 9 blank; do
    file=$repo/assets/pictures/digit$d.jpg
    [[ $d == blank ]] && file=$repo/assets/pictures/blank.jpg
    echo "$d $(convert "$file" -depth 8 rgb:- | od -An -v -tx1 | tr -d ' \n')"
done >"$work/digits"
# The first operand, the second operand and the first answer digit, each a
# digit, "blank" or "?".
problem_line() {
    import -window root -crop "330x72+$((win_x + 112))+$((win_y + 47))" +repage -depth 8 rgb:- |
        od -An -v -tx1 -w990 | awk -v refs="$work/digits" '
        function name(s) { return (s in ref) ? ref[s] : "?" }
        BEGIN { while ((getline line < refs) > 0) { split(line, f, " "); ref[f[2]] = f[1] } }
        { gsub(/ /, ""); a = a substr($0, 1, 324); b = b substr($0, 769, 324); c = c substr($0, 1657, 324) }
        END { print name(a), name(b), name(c) }'
}
# wait_for TEST: reads the problem line into first, second and answer until
# TEST (bash, in single quotes) holds, for at most about 20 s.
wait_for() {
    for _ in $(seq 200); do
        read -r first second answer < <(problem_line)
        eval "$1" && return 0
        sleep 0.05
    done
    echo "the drill did not go on: no $1 (problem line: $first $second $answer)" >&2
    exit 1
}
digits='[[ $first =~ ^[0-9]$ && $second =~ ^[0-9]$ && $answer == blank ]]'
xdotool mousemove --sync $((win_x + 492)) $((win_y + 180)) click 1 # 九九れんしゅう
for n in $(seq 100); do
    wait_for "$digits"
    xdotool type --delay 10 "$((first * second))"
    if ((n < 100)); then
        wait_for '[[ $answer != blank ]]' # the answer is shown, with "ＯＫ!"
        wait_for '[[ $answer == blank ]]' # and goes with the next problem
    fi
done
# The results and, a moment later, the elapsed time.
wait_for '[[ $second == blank ]]'
sleep 1
declare -A hwm
for p in "${programs[@]}"; do hwm[$p]=$(awk '/^VmHWM/ {print $2}' /proc/"${pid[$p]}"/status); done

idle_all idle_after

# ---- report -----------------------------------------------------------------

row() { printf '%-44s %13s %13s %13s %13s %13s\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2fx", a / b}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1fMB", k / 1024}'; }
more_mb() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%+.1fMB", (a - b) / 1024}'; }
mega() { awk -v n="$1" 'BEGIN {printf "%.1fM", n / 1e6}'; }
wake() { read -r w c <<<"$1" && echo "$w/s $c%"; }

row "" Pelorin "empty window" "one text line" "P / empty" "P / text"
row "instructions to the first frame ($counter)" "$(mega "${ins[pelorin]}")" "$(mega "${ins[empty]}")" \
    "$(mega "${ins[text]}")" "$(ratio "${ins[pelorin]}" "${ins[empty]}")" "$(ratio "${ins[pelorin]}" "${ins[text]}")"
row "wall time to the first frame (median of $runs)" "${wall[pelorin]}ms" "${wall[empty]}ms" "${wall[text]}ms" \
    "$(ratio "${wall[pelorin]}" "${wall[empty]}")" "$(ratio "${wall[pelorin]}" "${wall[text]}")"
row "peak resident after a 100-problem drill" "$(mb "${hwm[pelorin]}")" "$(mb "${hwm[empty]}")" "$(mb "${hwm[text]}")" \
    "$(more_mb "${hwm[pelorin]}" "${hwm[empty]}")" "$(more_mb "${hwm[pelorin]}" "${hwm[text]}")"
row "idle ${idle} s before any drill: wake-ups, CPU" "$(wake "${idle_before[pelorin]}")" \
    "$(wake "${idle_before[empty]}")" "$(wake "${idle_before[text]}")"
row "idle ${idle} s after the results: wake-ups, CPU" "$(wake "${idle_after[pelorin]}")" \
    "$(wake "${idle_after[empty]}")" "$(wake "${idle_after[text]}")"

# ---- the worksheets ------------------------------------------------------------
bash "$repo/scripts/benchmark-worksheets.sh" "$build" "$runs"
