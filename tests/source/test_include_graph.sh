#!/bin/bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's include graph, read from the #include "folder/file.h" lines
# of its folders:
# - no file includes one of a layer above its own, the layers from the bottom
#   being problems/, then drill/ and selection/ (beside each other), then
#   worksheet/, assets/, printing/, controls/, shell/ and app/;
# - inside worksheet/, printing/ and app/, no files include each other in a
#   loop, a header and its source counting as one (x.h and x.cpp are x): a
#   source that includes a header whose own source includes the first
#   header is such a loop.
# Each fault is named with its file and line, or the files of the loop.
# Usage: test_include_graph.sh [source-dir]
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

declare -A rank=([problems]=0 [drill]=1 [selection]=1 [worksheet]=2 [assets]=3
    [printing]=4 [controls]=5 [shell]=6 [app]=7)
faults=0

# folder/file.cpp:LINE:folder/name.h for every quoted include of the folders.
includes=$(grep -Hn -o '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' \
    problems/*.h problems/*.cpp drill/*.h drill/*.cpp selection/*.h selection/*.cpp \
    worksheet/*.h worksheet/*.cpp assets/*.h assets/*.cpp printing/*.h printing/*.cpp \
    controls/*.h controls/*.cpp shell/*.h shell/*.cpp app/*.h app/*.cpp 2>/dev/null |
    sed -E 's/^([^:]*:[0-9]+):.*"([^"]*)"$/\1:\2/')

while IFS=: read -r file line target; do
    from=${file%%/*}
    to=${target%%/*}
    [[ $target == */* && -n ${rank[$to]+set} ]] || continue
    if ((rank[$to] > rank[$from])); then
        echo "$file:$line: includes $target, of the layer $to/ above $from/"
        faults=$((faults + 1))
    fi
done <<<"$includes"

for folder in worksheet printing app; do
    # One edge a line, "from to", between the folder's files by their names
    # without extension; tsort names a loop on its error output.
    edges=$(while IFS=: read -r file _ target; do
        [[ ${file%%/*} == "$folder" && ${target%%/*} == "$folder" ]] || continue
        echo "${file%.*} ${target%.*}"
    done <<<"$includes")
    if ! loop=$(tsort <<<"$edges" 2>&1 >/dev/null) || [[ -n $loop ]]; then
        echo "$folder/: files include each other in a loop:"
        grep -v 'input contains a loop' <<<"$loop" | sed 's/^tsort: /  /'
        faults=$((faults + 1))
    fi
done

if ((faults > 0)); then
    echo "$faults fault(s) in the include graph"
    exit 1
fi
echo "include graph: no include of a layer above, no loop in worksheet/, printing/, app/"
