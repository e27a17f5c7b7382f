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
#                       writes it.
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
