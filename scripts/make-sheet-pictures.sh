#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's pictures of printed sheets in docs/ from the program's
# own PDFs, each with the problem number 12345:
#   docs/worksheet.png  the かけ算 sheet of every row on A4, at 60 dpi, in
#                       grey with a one-pixel grey frame;
#   docs/products.png   the 九九プリント of the rows 2 to 5 in ばら order with
#                       readings on B5, at 70 dpi, in 16 greys;
#   docs/hyakumasu.png  the 百ます計算 sheet on B5, at 70 dpi, as pdftoppm
#                       writes it;
#   docs/class-list.png the first sheet of a class set made from a class list
#                       (the 九九プリント of the rows 2 to 5 on B5, its pupil's
#                       number and name in the name field), at 70 dpi, in 16
#                       greys;
#   docs/two-up.png     the first page of the same set two sheets a page, on
#                       a landscape B4, at 40 dpi, in 16 greys.
# The pictures depend on the fonts installed; run it where the program's
# fonts are as a user's would be.
#
#   bash scripts/make-sheet-pictures.sh [build-dir]
#
# Needs: poppler-utils (pdftoppm), imagemagick (convert).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
docs="$here/docs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sheet() { QT_QPA_PLATFORM=offscreen PAPERSIZE=a4 "$build/pelorin" "$@" --seed 12345 >/dev/null; }
# ImageMagick's PNGs without the dates it would stamp in them.
png=(-define 'png:exclude-chunks=date,time')

sheet --worksheet multiplication --pdf "$work/worksheet.pdf"
pdftoppm -gray -scale-to-x 496 -scale-to-y 702 -png -singlefile "$work/worksheet.pdf" "$work/worksheet"
convert "$work/worksheet.png" -bordercolor '#888888' -border 1 "${png[@]}" "$docs/worksheet.png"

sheet --worksheet products --order mixed --readings --paper b5 --rows 2,3,4,5 \
    --pdf "$work/products.pdf"
pdftoppm -r 70 -png -singlefile "$work/products.pdf" "$work/products"
convert "$work/products.png" -colorspace Gray -depth 4 "${png[@]}" "$docs/products.png"

sheet --worksheet hyakumasu --paper b5 --pdf "$work/hyakumasu.pdf"
pdftoppm -r 70 -png -singlefile "$work/hyakumasu.pdf" "$docs/hyakumasu"

printf '%s\n' '# 3年2組' '1,青木 さくら' '2,井上 はると' '3,髙橋 ゆい' >"$work/class.csv"
sheet --worksheet products --order mixed --paper b5 --rows 2,3,4,5 --roster "$work/class.csv" \
    --pdf "$work/class-list.pdf"
pdftoppm -r 70 -png -f 1 -l 1 -singlefile "$work/class-list.pdf" "$work/class-list"
convert "$work/class-list.png" -colorspace Gray -depth 4 "${png[@]}" "$docs/class-list.png"

sheet --worksheet products --order mixed --paper b4 --two-up --rows 2,3,4,5 \
    --roster "$work/class.csv" --pdf "$work/two-up.pdf"
pdftoppm -r 40 -png -f 1 -l 1 -singlefile "$work/two-up.pdf" "$work/two-up"
convert "$work/two-up.png" -colorspace Gray -depth 4 -bordercolor '#888888' -border 1 \
    "${png[@]}" "$docs/two-up.png"
