#!/bin/bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A sheet and its answer sheet printed on a real cups-pdf queue while the
# command is ended by a signal, run after run: SIGINT, SIGTERM, SIGHUP and
# SIGKILL in turn, each sent at a random moment of the run (from the start to
# past the end), or while the command hands a document to lp. After each run
# the queue is read back over IPP once every process of the run is gone:
#   split    one of the pair printed without the other (counted apart,
#            and allowed, when SIGKILL came between the two jobs)
#   order    the answer sheet's job accepted before the sheet's
#   stuck    a job of the run left held, incoming or pending
#   cut-off  a job accepted with a document shorter than the one sent
#            (cups-pdf's output has fewer pages than the set, or the
#            queue's filters stopped on a damaged PDF)
# Usage: signals_on_pairs.sh BINARY QUEUE RUNS [COUNT]
# The queue must be a cups-pdf queue of this machine's scheduler that nobody
# else prints on while the script runs. Exit status 1 when any run failed,
# 77 when there is no such queue.
set -uo pipefail

binary=$1
queue=$2
runs=${3:-100}
count=${4:-30}
export LC_ALL=C

lpstat -p "$queue" >/dev/null 2>&1 || { echo "SKIP: no print queue $queue"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/jobs.test" <<'IPP'
{
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name $user
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-id,job-state,job-name,job-state-reasons
  DISPLAY job-id
  DISPLAY job-state
  DISPLAY job-name
  DISPLAY job-state-reasons
}
IPP

# The queue's jobs numbered above $1: "id,state,name,reasons" a line, by id.
# A request the scheduler did not answer (a busy machine) is asked again, so
# that no answer is never read as no jobs; after 10 s the run gives up.
jobs_after() {
    local table tries
    for ((tries = 0; tries < 100; ++tries)); do
        if table=$(ipptool -c "ipp://localhost/printers/$queue" "$work/jobs.test" 2>/dev/null); then
            awk -F, -v after="$1" '$1 ~ /^[0-9]+$/ && $1 > after' <<<"$table" | sort -t, -k1,1n
            return 0
        fi
        sleep 0.1
    done
    echo "the scheduler did not answer for 10 s" >&2
    exit 1
}

last_job() {
    local jobs
    jobs=$(jobs_after 0) || exit 1
    tail -n 1 <<<"$jobs" | cut -d, -f1 | grep . || echo 0
}

# Where cups-pdf puts this user's jobs (the Out directive, ${HOME} filled in).
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | head -n 1)
out=${out:-/var/spool/cups-pdf/\${USER\}}
out=${out//\$\{HOME\}/$HOME}
out=${out//\$\{USER\}/$(id -un)}

lp_of_queue() { pgrep -f -- "^lp -d $queue( |$)" >/dev/null; }

signals=(INT TERM HUP KILL)
both=0 neither=0 split=0 killsplit=0 order=0 stuck=0 cutoff=0
for ((run = 0; run < runs; ++run)); do
    sig=${signals[run % 4]}
    before=$(last_job) || exit 1
    seed=$((10000 + run))
    QT_QPA_PLATFORM=offscreen "$binary" --worksheet products --answers --count "$count" \
        --printer "$queue" --seed "$seed" >"$work/out" 2>"$work/err" &
    pid=$!
    # When to send: a random moment, or while lp has the sheet or the answers.
    moment=$((RANDOM % 3))
    if ((moment == 0)); then
        sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
    else
        for ((wait = 0; wait < 2000; ++wait)); do
            kill -0 "$pid" 2>/dev/null || break
            lps=$(pgrep -P "$pid" -x lp | wc -l)
            seen=${seen_lp:-0}
            if ((lps > 0)); then
                if ((moment == 1)) || [[ -n ${first_lp:-} && $(pgrep -P "$pid" -x lp) != "$first_lp" ]]; then
                    break
                fi
                first_lp=${first_lp:-$(pgrep -P "$pid" -x lp | head -n 1)}
            fi
            sleep 0.001
        done
        unset first_lp seen_lp
    fi
    kill -s "$sig" "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=$?
    # Every lp of the run gone, then every job settled (done, cancelled, or
    # left waiting for good).
    for ((wait = 0; wait < 600 && $(lp_of_queue && echo 1 || echo 0); ++wait)); do sleep 0.1; done
    for ((wait = 0; wait < 600; ++wait)); do
        jobs=$(jobs_after "$before") || exit 1
        awk -F, '$2 == "pending" || $2 == "processing" { busy = 1 } END { exit !busy }' <<<"$jobs" || break
        sleep 0.1
    done
    # A job still held is given five seconds more to show it is stuck.
    jobs=$(jobs_after "$before") || exit 1
    if awk -F, '$2 == "pending-held" || $2 == "held" { h = 1 } END { exit !h }' <<<"$jobs"; then
        sleep 5
        jobs=$(jobs_after "$before") || exit 1
    fi
    printed=$(awk -F, '$2 == "completed"' <<<"$jobs")
    broken=$(awk -F, '$2 == "processing-stopped" || $2 == "aborted"' <<<"$jobs")
    left=$(awk -F, '$2 == "pending" || $2 == "processing" || $2 ~ /held/' <<<"$jobs")
    verdict=ok
    if [[ -n $left ]]; then
        ((++stuck))
        verdict="stuck:$(tr '\n' ' ' <<<"$left")"
    fi
    if [[ -n $broken ]]; then
        ((++cutoff))
        verdict+=" refused-by-filter:$(tr '\n' ' ' <<<"$broken")"
    fi
    while IFS=, read -r id _; do
        [[ -n $id ]] && cancel -x "$queue-$id" 2>/dev/null
    done <<<"$left$broken"
    # Whether all the pages of each printed job came, in cups-pdf's output;
    # its size tells the sheet from the answer sheet, which has the same
    # page with every product written in (cups-pdf's PDF keeps no text to
    # read back).
    kinds= sizes=()
    while IFS=, read -r id _; do
        [[ -n $id ]] || continue
        file=
        for ((wait = 0; wait < 100; ++wait)); do
            file=$(ls "$out"/*-job_"$id".pdf 2>/dev/null | head -n 1)
            [[ -n $file ]] && break
            sleep 0.1
        done
        pages=$(pdfinfo "$file" 2>/dev/null | awk '/^Pages:/ { print $2 }')
        if [[ ${pages:-0} != "$count" ]]; then
            ((++cutoff))
            verdict+=" cut-off(job $id: ${pages:-no} pages)"
        fi
        sizes+=("$(stat -c %s "$file" 2>/dev/null || echo 0)")
        rm -f "$file"
    done <<<"$printed"
    kinds=${#sizes[@]}
    case $kinds in
    0) ((++neither)) ;;
    2)
        ((++both))
        if ((sizes[0] >= sizes[1])); then
            ((++order))
            verdict+=" answers-first(${sizes[*]})"
        fi
        ;;
    *)
        # kill -9 between the two jobs can part the pair; nothing else may.
        if [[ $sig == KILL ]]; then
            ((++killsplit))
            verdict+=" split-by-kill($kinds)"
        else
            ((++split))
            verdict+=" split($kinds)"
        fi
        ;;
    esac
    echo "run $run SIG$sig moment $moment status $status printed $kinds: $verdict $(head -c 300 "$work/err" | tr '\n' ' ')"
done
echo "runs $runs: both printed $both, neither $neither, split $split, split by kill -9 $killsplit, answers first $order, stuck $stuck, cut-off $cutoff"
((split + order + stuck + cutoff == 0))
