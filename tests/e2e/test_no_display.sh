#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Started without any display, the program says so in one line, in Japanese
# and starting "pelorin: ", advises starting it from the desktop session (and
# where worksheets need no display), and exits with an error instead of
# aborting.
set -uo pipefail
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
[[ $status == 1 ]] || { echo "FAIL: exit status $status"; exit 1; }
[[ $(wc -l <<<"$out") == 1 ]] || { echo "FAIL: more than one line: $out"; exit 1; }
[[ $out == "pelorin: 画面（ディスプレイ）が見つかりません"* &&
    $out == *"デスクトップのセッションから起動してください。"* &&
    $out == *"--worksheet KIND --pdf FILE"* ]] || {
    echo "FAIL: unexpected message: $out"
    exit 1
}
echo "1 passed, 0 failed"
