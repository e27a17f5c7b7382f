#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the source says under which licence it is given and whose it
# is, as REUSE asks: `reuse lint` on a copy of the source
# alone (the files git knows, or without git everything but the build
# directories, which are not the source).
#
#   bash tests/package/test_reuse.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
command -v reuse >/dev/null || { echo "reuse is not installed (Debian package reuse)" >&2; exit 1; }

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard \
        | (cd "$source_dir" && tar --null --ignore-failed-read -T - -cf -) | tar -C "$copy" -xf -
else
    tar -C "$source_dir" --exclude='./build*' --exclude='./.git' -cf - . | tar -C "$copy" -xf -
fi
cd "$copy"
reuse lint
