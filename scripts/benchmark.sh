#!/usr/bin/env bash
# Measures how fast Pelorin starts and how much memory it takes, in a private
# X server: the time from launch until its window is mapped, and the peak
# resident memory after a drill has been played. Not a test: it prints numbers.
#
#   bash scripts/benchmark.sh [path/to/pelorin] [runs]
set -euo pipefail
binary=${1:-build/pelorin}
runs=${2:-10}

for n in $(seq 150 190); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
done
Xvfb ":$n" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=":$n"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$binary" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^Pelorin' >/dev/null 2>&1; do sleep 0.005; done
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "start-up to a mapped window over $runs runs (ms): min $(head -1 <<<"$sorted")," \
    "median $(sed -n "$(((runs + 1) / 2))p" <<<"$sorted"), max $(tail -1 <<<"$sorted")"

# Memory: a window with a 100-problem drill started and 20 answers typed.
"$binary" >/dev/null 2>&1 &
pid=$!
win=$(xdotool search --sync --onlyvisible --name '^Pelorin' | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 490)) $((Y + 180)) click 1
for _ in $(seq 20); do xdotool type --delay 20 "12c"; done
sleep 0.5
echo "memory after a drill: $(grep VmHWM /proc/$pid/status | awk '{print $2, $3}') peak resident," \
    "$(grep VmRSS /proc/$pid/status | awk '{print $2, $3}') now"
kill "$pid"
