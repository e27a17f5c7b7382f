#!/usr/bin/env bash
# Measures Pelorin against an empty Qt window of the same size (the
# empty_window target: scripts/empty_window.cpp), in private X servers, and
# prints both with their ratio or difference. Not a test: it prints numbers.
# Ratios hold on a noisy machine where absolute times do not.
#
#   bash scripts/benchmark.sh [build-dir] [runs]
#
#  1. instructions from launch to the first painted frame: perf stat where the
#     kernel allows it, otherwise callgrind (valgrind);
#  2. wall time from launch to the first painted frame, over [runs] (default
#     15) interleaved launches of each program, medians;
#  3. peak resident memory after a 100-problem drill played on the keyboard,
#     the problems read off the screen (the empty window idles meanwhile);
#  4. wake-ups per second and CPU while idle for 30 s (BENCH_IDLE_SECONDS),
#     before any drill and after the results.
#
# Both programs end by themselves right after their first frame when the
# environment variable PELORIN_EXIT_AFTER_FIRST_PAINT is set (shell/first_paint.h).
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
start_xvfb display_a
start_xvfb display_b
export DISPLAY=$display_a

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# ---- 1. instructions to the first frame -------------------------------------

instructions() {
    if [[ $counter == perf ]]; then
        PELORIN_EXIT_AFTER_FIRST_PAINT=1 LC_ALL=C perf stat -x, -e instructions:u "$1" 2>&1 >/dev/null |
            awk -F, '$3 ~ /instructions/ {print $1}'
    else
        # Only the program's own process: a child it forks writes its own file.
        PELORIN_EXIT_AFTER_FIRST_PAINT=1 valgrind --tool=callgrind \
            --callgrind-out-file="$work/callgrind.%p" "$1" >/dev/null 2>&1 &
        local pid=$!
        wait "$pid"
        awk '/^summary:/ {print $2}' "$work/callgrind.$pid"
        rm -f "$work"/callgrind.*
    fi
}
ins_p=$(instructions "$pelorin")
ins_e=$(instructions "$empty")

# ---- 2. wall time to the first frame ----------------------------------------

launch_ms() {
    local start=$EPOCHREALTIME
    PELORIN_EXIT_AFTER_FIRST_PAINT=1 timeout 30 "$1" >/dev/null 2>&1
    local end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN {printf "%.1f\n", (e - s) * 1000}'
}
launch_ms "$pelorin" >/dev/null # warm the page cache
launch_ms "$empty" >/dev/null
for i in $(seq "$runs"); do
    if ((i % 2)); then
        launch_ms "$pelorin" >>"$work/wall.pelorin"
        launch_ms "$empty" >>"$work/wall.empty"
    else
        launch_ms "$empty" >>"$work/wall.empty"
        launch_ms "$pelorin" >>"$work/wall.pelorin"
    fi
done
wall_p=$(median <"$work/wall.pelorin")
wall_e=$(median <"$work/wall.empty")

# ---- 3. and 4. a drill, memory and idle cost --------------------------------

# Both programs run at once, each in its own X server, so that neither
# disturbs the other.
"$pelorin" >/dev/null 2>&1 &
pid_p=$!
pids+=("$pid_p")
DISPLAY=$display_b "$empty" >/dev/null 2>&1 &
pid_e=$!
pids+=("$pid_e")
win=$(xdotool search --sync --onlyvisible --name '^Pelorin' | head -1)
DISPLAY=$display_b xdotool search --sync --onlyvisible --name '^Empty window' >/dev/null
eval "$(xdotool getwindowgeometry --shell "$win")"
win_x=$X win_y=$Y
sleep 2 # start-up settles

# Voluntary context switches of all threads (each wake-up of a sleeping thread
# ends in one) and CPU time in clock ticks.
switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }
cpu_ticks() { awk '{print $14 + $15}' /proc/"$1"/stat; }
# idle_start PID starts a measurement of a process; idle_result PID ends it.
idle_start() {
    echo "$(switches "$1") $(cpu_ticks "$1") $EPOCHREALTIME" >"$work/idle.$1"
}
idle_result() {
    local s0 c0 t0
    read -r s0 c0 t0 <"$work/idle.$1"
    awk -v s0="$s0" -v s1="$(switches "$1")" -v c0="$c0" -v c1="$(cpu_ticks "$1")" \
        -v t0="$t0" -v t1="$EPOCHREALTIME" -v hz="$(getconf CLK_TCK)" \
        'BEGIN {t = t1 - t0; printf "%.1f %.2f\n", (s1 - s0) / t, 100 * (c1 - c0) / hz / t}'
}

idle_start "$pid_p"
idle_start "$pid_e"
sleep "$idle"
read -r wake1_p cpu1_p < <(idle_result "$pid_p")
read -r wake1_e cpu1_e < <(idle_result "$pid_e")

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
# TEST holds, for at most about 20 s.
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
hwm() { awk '/^VmHWM/ {print $2}' /proc/"$1"/status; }
hwm_p=$(hwm "$pid_p")
hwm_e=$(hwm "$pid_e")

idle_start "$pid_p"
idle_start "$pid_e"
sleep "$idle"
read -r wake2_p cpu2_p < <(idle_result "$pid_p")
read -r wake2_e cpu2_e < <(idle_result "$pid_e")

# ---- report -----------------------------------------------------------------

awk -v ip="$ins_p" -v ie="$ins_e" -v counter="$counter" \
    -v wp="$wall_p" -v we="$wall_e" -v runs="$runs" \
    -v mp="$hwm_p" -v me="$hwm_e" -v idle="$idle" \
    -v w1p="$wake1_p" -v c1p="$cpu1_p" -v w1e="$wake1_e" -v c1e="$cpu1_e" \
    -v w2p="$wake2_p" -v c2p="$cpu2_p" -v w2e="$wake2_e" -v c2e="$cpu2_e" 'BEGIN {
    printf "%-44s %14s %14s %12s\n", "", "Pelorin", "empty window", "Pelorin is"
    printf "%-44s %13.1fM %13.1fM %11.2fx\n", "instructions to the first frame (" counter ")", ip / 1e6, ie / 1e6, ip / ie
    printf "%-44s %12.1fms %12.1fms %11.2fx\n", "wall time to the first frame (median of " runs ")", wp, we, wp / we
    printf "%-44s %12.1fMB %12.1fMB %+10.1fMB\n", "peak resident after a 100-problem drill", mp / 1024, me / 1024, (mp - me) / 1024
    printf "%-44s %14s %14s\n", "idle " idle " s before any drill: wake-ups/s, CPU", w1p "/s " c1p "%", w1e "/s " c1e "%"
    printf "%-44s %14s %14s\n", "idle " idle " s after the results: wake-ups/s, CPU", w2p "/s " c2p "%", w2e "/s " c2e "%"
}'
