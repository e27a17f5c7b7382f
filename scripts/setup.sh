#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets Pelorin up on a Debian 12 or Debian 13 machine and then runs it or its
# tests.
#
#   bash scripts/setup.sh run    install what is missing, build the program, start Pelorin
#   bash scripts/setup.sh test   install what is missing, build everything, run every test
#   bash scripts/setup.sh fuzz   install what is missing and clang, build everything with clang,
#                                AddressSanitizer, UBSan and libFuzzer (build-fuzz), replay the
#                                fuzz targets' inputs, then run each target for 60 seconds
#                                (fuzz_command_line, fuzz_facts, fuzz_class_list: every fuzz_*
#                                that tests/fuzz builds, each with tests/fuzz/NAME.dict)
#
# The fuzz mode is CI's: PELORIN_FUZZ_SECONDS sets each target's time, and a
# target that finds a crash or a failed check fails it, leaving the input as
# build-fuzz/fuzz-out/NAME/crash-… (see the README's developer section).
# A second argument --install-only stops after installing what is missing
# (scripts/test-in-root.sh installs while it has the network, and tests
# without). PELORIN_BUILD_DIR (default: build) and PELORIN_CMAKE_ARGS choose
# the build.
set -euo pipefail

mode=${1:-}
install_only=${2:-}
if [[ $mode != run && $mode != test && $mode != fuzz ]] || [[ -n $install_only && $install_only != --install-only ]]; then
    echo "usage: bash scripts/setup.sh run|test|fuzz [--install-only]" >&2
    exit 2
fi

cd "$(dirname "$0")/.."

# To build, run and package (cpack needs dpkg-dev and file to find the
# package's dependencies); Qt's Japanese texts for --help; the sheets' font.
packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libjpeg62-turbo-dev libxcb1-dev
          libpaper-dev fonts-ipafont-gothic fonts-morisawa-bizud-gothic fonts-dejavu-core
          qt6-translations-l10n dpkg-dev file)
# To run the tests: a real X server driven like a child would, screenshots,
# the clipboard, PDF text extraction, real print queues (and pgrep, for the
# test that ends the program while it prints on one), and the checkers of
# the installed files (man for the manual pages) and the Debian package, and the
# check that every source file names its licence (reuse).
if [[ $mode == test ]]; then
    packages+=(xvfb xdotool xclip x11-utils imagemagick poppler-utils
               cups printer-driver-cups-pdf procps desktop-file-utils appstream lintian man-db reuse)
fi
# To fuzz: clang with its sanitizer and libFuzzer runtimes.
if [[ $mode == fuzz ]]; then
    packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[[ -z $install_only ]] || exit 0


# The print queue tests print worksheets through real CUPS queues of cups-pdf,
# which turns every job into a PDF file: "PDF", whose paper is A4 unless
# chosen, and "PDF-Letter", whose paper is Letter, so that a sheet's own paper
# is seen to reach the paper whatever the queue's default, "PDF-Pair", on
# which only the test that ends the program while it prints a sheet and its
# answer sheet prints, so that it reads back only its own jobs, and
# "PDF-Duplex" (below), which prints both sides. There is no init system
# here, so the scheduler is started directly; every step is skipped when
# already done.
start_print_queue() {
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    if ! LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; then
        "${sudo[@]}" cupsd
        local tries
        for ((tries = 0; tries < 100; ++tries)); do
            LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running' && break
            sleep 0.1
        done
        LC_ALL=C lpstat -r | grep -qx 'scheduler is running'
    fi
    local queue paper
    for queue in PDF:A4 PDF-Letter:Letter PDF-Pair:A4; do
        paper=${queue#*:}
        queue=${queue%%:*}
        if ! lpstat -p "$queue" >/dev/null 2>&1; then
            "${sudo[@]}" lpadmin -p "$queue" -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
                -o "PageSize=$paper" -o "media-default=$paper" -E
        fi
        "${sudo[@]}" cupsenable "$queue"
        "${sudo[@]}" cupsaccept "$queue"
    done
    # "PDF-Duplex" is "PDF" with a unit that prints both sides: its
    # description offers Duplex, so a sheet meant for both sides is seen to
    # ask for it where a queue offers it (and not where none does).
    if ! lpstat -p PDF-Duplex >/dev/null 2>&1; then
        local ppd
        ppd=$(mktemp)
        sed '/^\*OpenUI \*Resolution/i\
*OpenUI *Duplex/2-Sided Printing: PickOne\
*OrderDependency: 20 AnySetup *Duplex\
*DefaultDuplex: None\
*Duplex None/Off: "<</Duplex false>>setpagedevice"\
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"\
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"\
*CloseUI: *Duplex\
' /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$ppd"
        "${sudo[@]}" lpadmin -p PDF-Duplex -v cups-pdf:/ -P "$ppd" -o PageSize=A4 \
            -o media-default=A4 -E
        rm -f "$ppd"
    fi
    "${sudo[@]}" cupsenable PDF-Duplex
    "${sudo[@]}" cupsaccept PDF-Duplex
}
if [[ $mode == test ]]; then
    start_print_queue
fi

if [[ $mode == fuzz ]]; then
    build=${PELORIN_BUILD_DIR:-build-fuzz}
    # shellcheck disable=SC2086
    CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPELORIN_SANITIZE=ON -DPELORIN_LIBFUZZER=ON ${PELORIN_CMAKE_ARGS:-}
    cmake --build "$build" -j "$(nproc)"
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$build" --output-on-failure -R '^fuzz_.*_replays$'
    for target in "$build"/tests/fuzz/fuzz_*; do
        [[ -f $target && -x $target ]] || continue
        name=${target##*/fuzz_}
        out=$build/fuzz-out/$name
        mkdir -p "$out/corpus"
        echo "Fuzzing $name for ${PELORIN_FUZZ_SECONDS:-60} s"
        "$target" -max_total_time="${PELORIN_FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=4096 \
            -print_final_stats=1 -artifact_prefix="$out/" -dict="tests/fuzz/$name.dict" \
            "$out/corpus" "tests/fuzz/corpus/$name"
    done
    exit 0
fi

build=${PELORIN_BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PELORIN_CMAKE_ARGS:-}

if [[ $mode == run ]]; then
    cmake --build "$build" -j "$(nproc)" --target pelorin
    exec "$build/pelorin"
fi
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure
