#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates every picture in assets/pictures/ (57 baseline JFIF JPEGs, and
# each again as NAME@2x.jpg at twice the width and height, drawn from the same
# source for screens that scale by 2) and the program's icon in assets/icon/
# (an SVG, PNGs of 48, 64, 128 and 256 pixels, and PNGs of 16, 22, 24 and 32
# pixels drawn more simply, so that they stay legible that small).
#
# Debian packages this script needs (it installs nothing itself):
#   librsvg2-bin         rsvg-convert: SVG -> PNG at an exact pixel size
#   imagemagick          convert: PNG -> PPM
#   libjpeg-turbo-progs  cjpeg: PPM -> baseline JPEG
#   fonts-dejavu-core    DejaVu Sans
#   fonts-dejavu-extra   DejaVu Sans ExtraLight (the thin digits and key signs)
#   fontconfig           fc-list, to check the font is really there
#   nodejs npm           fetch the emoji artwork and read its icons.json
#
# The emoji come from the npm package @iconify-json/noto@1.2.9 (Noto Emoji,
# Apache-2.0). It is fetched with `npm pack` into a temporary folder that is
# removed afterwards; nothing from npm is kept in the tree.
#
# Everything else (digits, keypad keys, keypad cover, history marks, tile, and
# the icon's background and its "九九") is drawn here as SVG. The output is the same byte for byte on every run, so
# running the script again leaves the working tree unchanged.
#
# Usage: assets/tools/make-pictures.sh        (from anywhere)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out_dir="$(cd "$here/.." && pwd)/pictures"
icon_dir="$(cd "$here/.." && pwd)/icon"

NOTO_PKG='@iconify-json/noto@1.2.9'
NOTO_SHA256='3e918d88fc945c0bb3d468dbace6f88caef67f01c9f0e7bcae0915a042e8f1ad'

GREEN='#008000'       # window background; every picture but the tile sits on it
FONT_FAMILY='DejaVu Sans'
FONT_WEIGHT=200       # DejaVu Sans ExtraLight

die() { echo "make-pictures: $*" >&2; exit 1; }

for tool in rsvg-convert convert cjpeg fc-list node npm sha256sum tar; do
    command -v "$tool" >/dev/null 2>&1 || die "missing tool '$tool' (see the package list at the top of this script)"
done
# Without the ExtraLight face rsvg-convert would quietly fall back to another
# weight and the digits would come out bold.
fc-list ':family=DejaVu Sans:style=ExtraLight' file | grep -q . \
    || die "font DejaVu Sans ExtraLight not found (Debian package fonts-dejavu-extra)"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/svg" "$tmp/jpg" "$tmp/noto"

# ---------------------------------------------------------------------------
# SVG -> JPEG
# ---------------------------------------------------------------------------

# render_jpeg SVG W H JPEG: renders SVG at exactly W x H onto green and writes
# it as JPEG. 4:4:4 sampling keeps thin white strokes free of a colour halo;
# cjpeg writes baseline (not progressive) JFIF by default.
render_jpeg() {
    local svg="$1" w="$2" h="$3" jpeg="$4"
    rsvg-convert -w "$w" -h "$h" -b "$GREEN" -f png -o "$tmp/render.png" "$svg"
    convert "$tmp/render.png" -alpha off -depth 8 ppm:- \
        | cjpeg -sample 1x1 -quality 92 -optimize -outfile "$jpeg"
    rm -f "$tmp/render.png"
}

# to_jpeg NAME W H: $tmp/svg/NAME.svg as $tmp/jpg/NAME.jpg at W x H, and as
# $tmp/jpg/NAME@2x.jpg at 2W x 2H (every drawing here is vector, so the large
# one is drawn afresh, not enlarged).
to_jpeg() {
    local name="$1" w="$2" h="$3"
    render_jpeg "$tmp/svg/$name.svg" "$w" "$h" "$tmp/jpg/$name.jpg"
    render_jpeg "$tmp/svg/$name.svg" $((2 * w)) $((2 * h)) "$tmp/jpg/$name@2x.jpg"
}

# svg_open W H: start of a W x H picture in pixel units.
svg_open() {
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n' "$1" "$2" "$1" "$2"
}

# sign X BASELINE SIZE COLOUR TEXT: thin centred sign in DejaVu Sans ExtraLight.
sign() {
    printf '<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" text-anchor="middle" fill="%s">%s</text>\n' \
        "$1" "$2" "$FONT_FAMILY" "$FONT_WEIGHT" "$3" "$4" "$5"
}

# bevel W H B LIGHT DARK: frame of width B around a W x H box, LIGHT on the
# upper and left edges, DARK on the lower and right ones.
bevel() {
    local w="$1" h="$2" b="$3" light="$4" dark="$5"
    local iw=$((w - b)) ih=$((h - b))
    printf '<polygon fill="%s" points="0,0 %s,0 %s,%s %s,%s"/>\n' "$light" "$w" "$iw" "$b" "$b" "$b"
    printf '<polygon fill="%s" points="0,0 %s,%s %s,%s 0,%s"/>\n' "$light" "$b" "$b" "$b" "$ih" "$h"
    printf '<polygon fill="%s" points="0,%s %s,%s %s,%s %s,%s"/>\n' "$dark" "$h" "$b" "$ih" "$iw" "$ih" "$w" "$h"
    printf '<polygon fill="%s" points="%s,0 %s,%s %s,%s %s,%s"/>\n' "$dark" "$w" "$w" "$h" "$iw" "$ih" "$iw" "$b"
}

# ---------------------------------------------------------------------------
# Digits: 54 x 72, a large thin white digit on green; blank: plain green.
# ---------------------------------------------------------------------------
DIGIT_W=54 DIGIT_H=72
DIGIT_SIZE=80       # DejaVu digits are 0.729 em tall: about 58 px of the 72
DIGIT_BASE=65       # baseline that centres that height vertically

for d in 0 1 2 3 4 5 6 7 8 9; do
    {
        svg_open "$DIGIT_W" "$DIGIT_H"
        sign $((DIGIT_W / 2)) "$DIGIT_BASE" "$DIGIT_SIZE" '#ffffff' "$d"
        echo '</svg>'
    } >"$tmp/svg/digit$d.svg"
    to_jpeg "digit$d" "$DIGIT_W" "$DIGIT_H"
done
{ svg_open "$DIGIT_W" "$DIGIT_H"; echo '</svg>'; } >"$tmp/svg/blank.svg"
to_jpeg blank "$DIGIT_W" "$DIGIT_H"

# ---------------------------------------------------------------------------
# Keypad keys: 73 x 65 digit keys, 154 x 65 clear key; normal and pressed.
# ---------------------------------------------------------------------------
KEY_W=73 KEY_H=65 KEYC_W=154
KEY_BEVEL=3
KEY_SIZE=50          # sign about 36 px tall
KEY_BASE=51          # baseline centring the sign in the 65 px key

KEY_FACE="$GREEN"
KEY_LIGHT='#5cad5c'
KEY_DARK='#004600'
KEY_INK='#ffffff'

# key_body W H FACE LIGHT DARK INK TEXT SHIFT: one key at the origin; SHIFT
# moves the sign right and down (the pressed look).
key_body() {
    local w="$1" h="$2" face="$3" light="$4" dark="$5" ink="$6" text="$7" shift="$8"
    printf '<rect width="%s" height="%s" fill="%s"/>\n' "$w" "$h" "$face"
    bevel "$w" "$h" "$KEY_BEVEL" "$light" "$dark"
    sign "$(awk -v w="$w" -v s="$shift" 'BEGIN { print w / 2 + s }')" $((KEY_BASE + shift)) "$KEY_SIZE" "$ink" "$text"
}

for k in 0 1 2 3 4 5 6 7 8 9 C; do
    w=$KEY_W
    [[ $k == C ]] && w=$KEYC_W
    { svg_open "$w" "$KEY_H"; key_body "$w" "$KEY_H" "$KEY_FACE" "$KEY_LIGHT" "$KEY_DARK" "$KEY_INK" "$k" 0; echo '</svg>'; } \
        >"$tmp/svg/key$k.svg"
    to_jpeg "key$k" "$w" "$KEY_H"
    # Pressed: the same key sunk in, shading swapped, sign nudged 1 px.
    { svg_open "$w" "$KEY_H"; key_body "$w" "$KEY_H" "$KEY_FACE" "$KEY_DARK" "$KEY_LIGHT" "$KEY_INK" "$k" 1; echo '</svg>'; } \
        >"$tmp/svg/key${k}_pressed.svg"
    to_jpeg "key${k}_pressed" "$w" "$KEY_H"
done

# ---------------------------------------------------------------------------
# Keypad cover: 233 x 281, the whole keypad in its locked look (dimmer faces,
# dim green signs), each key exactly where the real key stands.
# ---------------------------------------------------------------------------
COVER_W=233 COVER_H=281
COVER_FACE='#006e00'
COVER_LIGHT='#3a8f3a'
COVER_DARK='#003c00'
COVER_INK='#3c8c3c'

{
    svg_open "$COVER_W" "$COVER_H"
    # "sign x y width" for every key
    while read -r k x y w; do
        printf '<g transform="translate(%s,%s)">\n' "$x" "$y"
        key_body "$w" "$KEY_H" "$COVER_FACE" "$COVER_LIGHT" "$COVER_DARK" "$COVER_INK" "$k" 0
        echo '</g>'
    done <<'EOF'
7 0 0 73
8 80 0 73
9 160 0 73
4 0 72 73
5 80 72 73
6 160 72 73
1 0 144 73
2 80 144 73
3 160 144 73
0 0 216 73
C 80 216 153
EOF
    echo '</svg>'
} >"$tmp/svg/keypad_cover.svg"
to_jpeg keypad_cover "$COVER_W" "$COVER_H"

# ---------------------------------------------------------------------------
# History marks: 9 x 9 shaded balls on green.
# ---------------------------------------------------------------------------
# mark NAME HIGHLIGHT BODY RIM
mark() {
    {
        svg_open 9 9
        cat <<EOF
<defs><radialGradient id="ball" cx="0.5" cy="0.5" r="0.5" fx="0.35" fy="0.32">
<stop offset="0" stop-color="$2"/><stop offset="0.55" stop-color="$3"/><stop offset="1" stop-color="$4"/>
</radialGradient></defs>
<circle cx="4.5" cy="4.5" r="4.2" fill="url(#ball)"/>
</svg>
EOF
    } >"$tmp/svg/$1.svg"
    to_jpeg "$1" 9 9
}
mark mark_red '#ff9a8a' '#e01010' '#8a0000'
mark mark_yellow '#fffbd8' '#ffd400' '#b08a00'

# ---------------------------------------------------------------------------
# Tile: 32 x 32 yellow square, slight bevel, light top left, dark bottom right.
# ---------------------------------------------------------------------------
{
    svg_open 32 32
    cat <<'EOF'
<defs><linearGradient id="face" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="#ffe040"/><stop offset="1" stop-color="#eec000"/>
</linearGradient></defs>
<rect width="32" height="32" fill="url(#face)"/>
EOF
    bevel 32 32 2 '#fff3a6' '#b89200'
    echo '</svg>'
} >"$tmp/svg/tile.svg"
to_jpeg tile 32 32

# ---------------------------------------------------------------------------
# Emoji: 100 x 100 on green, artwork from Noto Emoji.
# ---------------------------------------------------------------------------
( cd "$tmp/noto" && npm pack --silent "$NOTO_PKG" >/dev/null ) || die "npm pack $NOTO_PKG failed"
tarball="$(find "$tmp/noto" -maxdepth 1 -name '*.tgz' | head -n 1)"
[[ -n $tarball ]] || die "npm pack produced no tarball"
echo "$NOTO_SHA256  $tarball" | sha256sum --check --quiet - \
    || die "$NOTO_PKG is not the tarball this script was written for"
tar -xzf "$tarball" -C "$tmp/noto"

# One picture a line: file name, then one or more placements
#   icon-name:codepoint@x,y,size[,vx,vy,vw,vh]
# The icon is drawn as a size x size square at (x,y); the optional numbers are
# the part of the icon's own viewBox to show (to crop it). The giraffe icon is
# a whole animal: its crop keeps the head and lets the neck run off the edge.
# The mushrooms are two copies, the right one a little lower and smaller.
EMOJI_TABLE="$tmp/emoji.txt"
cat >"$EMOJI_TABLE" <<'EOF'
mouse      mouse-face:1f42d@7,7,86
sunflower  sunflower:1f33b@7,7,86
tomato     tomato:1f345@7,7,86
tangerine  tangerine:1f34a@7,7,86
apple      red-apple:1f34e@7,7,86
peach      peach:1f351@7,7,86
grapes     grapes:1f347@7,7,86
chestnut   chestnut:1f330@7,7,86
girl       girl:1f467@7,7,86
rabbit     rabbit-face:1f430@7,7,86
bear       bear:1f43b@7,7,86
giraffe    giraffe:1f992@0,0,100,10,-4,58,58
mushrooms  mushroom:1f344@1,12,62 mushroom:1f344@41,32,56
crab       crab:1f980@7,7,86
horse      horse-face:1f434@7,7,86
cow        cow-face:1f42e@7,7,86
lion       lion:1f981@7,7,86
chick      hatching-chick:1f423@7,7,86
monkey     monkey-face:1f435@7,7,86
boy        boy:1f466@7,7,86
EOF

# The icon's face, placed in the icon's 128 x 128 canvas; written as a
# fragment that the icon section below puts into its own picture.
ICON_TABLE="$tmp/icon.txt"
cat >"$ICON_TABLE" <<'EOF'
icon-face  smiling-face-with-smiling-eyes:1f60a@30,8,68
EOF

NOTO_DIR="$tmp/noto/package" SVG_DIR="$tmp/svg" TABLE="$EMOJI_TABLE" FRAGMENTS="$ICON_TABLE" node - <<'EOF'
'use strict';
const fs = require('fs');
const path = require('path');
const dir = process.env.NOTO_DIR;
const set = JSON.parse(fs.readFileSync(path.join(dir, 'icons.json'), 'utf8'));
const chars = JSON.parse(fs.readFileSync(path.join(dir, 'chars.json'), 'utf8'));
const fail = (msg) => { console.error('make-pictures: ' + msg); process.exit(1); };

// The placements of one table line as SVG elements.
function draw(file, placements) {
  const used = new Set();
  let inner = '';
  for (const p of placements) {
    const m = /^([a-z0-9-]+):([0-9a-f-]+)@([0-9.,-]+)$/.exec(p);
    if (!m) fail(`${file}: bad placement '${p}'`);
    const [, name, code, nums] = m;
    const icon = set.icons[name];
    if (!icon) fail(`${file}: icon '${name}' not in icons.json`);
    if (chars[code] !== name) fail(`${file}: U+${code} is '${chars[code]}' in chars.json, not '${name}'`);
    // Two copies of an icon that defines ids would clash in one document.
    if (used.has(name) && /\bid="/.test(icon.body)) fail(`${file}: '${name}' has ids, cannot be drawn twice`);
    used.add(name);
    const n = nums.split(',').map(Number);
    if (!(n.length === 3 || n.length === 7) || n.some(Number.isNaN)) fail(`${file}: bad numbers in '${p}'`);
    const w = icon.width ?? set.width ?? 16;
    const h = icon.height ?? set.height ?? 16;
    const vb = n.length === 7 ? n.slice(3) : [icon.left ?? set.left ?? 0, icon.top ?? set.top ?? 0, w, h];
    inner += `<svg x="${n[0]}" y="${n[1]}" width="${n[2]}" height="${n[2]}" viewBox="${vb.join(' ')}">${icon.body}</svg>\n`;
  }
  return inner;
}

const lines = (table) => fs.readFileSync(table, 'utf8').split('\n').filter((l) => l.trim())
  .map((l) => l.trim().split(/\s+/));

for (const [file, ...placements] of lines(process.env.TABLE)) {
  const svg = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
    + ' width="100" height="100" viewBox="0 0 100 100">\n' + draw(file, placements) + '</svg>\n';
  fs.writeFileSync(path.join(process.env.SVG_DIR, file + '.svg'), svg);
}
for (const [file, ...placements] of lines(process.env.FRAGMENTS)) {
  fs.writeFileSync(path.join(process.env.SVG_DIR, file + '.frag'), draw(file, placements));
}
EOF

while read -r file _; do
    [[ -n $file ]] || continue
    to_jpeg "$file" 100 100
done <"$EMOJI_TABLE"

# ---------------------------------------------------------------------------
# Icon: 128 x 128 units, the window's green on a rounded square with a white
# rim (so it stands out on light and dark panels alike), the smiling face
# above and "九九" below, drawn as thick round strokes so that it needs no
# font and stays readable at 48 pixels.
# ---------------------------------------------------------------------------
# The character 九 in a 100 x 100 box: the left-falling stroke, then the
# stroke that runs right, down, along the bottom and hooks up.
KU='<path d="M44 6C44 40 36 70 8 94"/><path d="M10 34H64C62 62 60 80 68 88C73 93 82 92 94 91V74"/>'
{
    echo '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="128" height="128" viewBox="0 0 128 128">'
    printf '<rect x="4" y="4" width="120" height="120" rx="24" fill="%s" stroke="#ffffff" stroke-width="4"/>\n' "$GREEN"
    cat "$tmp/svg/icon-face.frag"
    echo '<g fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round">'
    printf '<g transform="translate(17 75) scale(0.44)">%s</g>\n' "$KU"
    printf '<g transform="translate(67 75) scale(0.44)">%s</g>\n' "$KU"
    echo '</g>'
    echo '</svg>'
} >"$tmp/icon.svg"
mkdir -p "$tmp/icon"
cp "$tmp/icon.svg" "$tmp/icon/pelorin.svg"
ICON_SIZES=(48 64 128 256)
for size in "${ICON_SIZES[@]}"; do
    rsvg-convert -w "$size" -h "$size" -f png -o "$tmp/icon/pelorin-$size.png" "$tmp/icon.svg"
done

# Small sizes (panels, title bars, file lists): at 16 to 32 pixels the face
# and the thin rim would be a blur, so these show only "九九", larger and in
# strokes as thick as a pixel or two, on the green square without its rim.
{
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'
    printf '<rect width="32" height="32" rx="6" fill="%s"/>\n' "$GREEN"
    echo '<g fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round">'
    printf '<g transform="translate(0.5 3.5) scale(0.155 0.24)">%s</g>\n' "$KU"
    printf '<g transform="translate(16 3.5) scale(0.155 0.24)">%s</g>\n' "$KU"
    echo '</g>'
    echo '</svg>'
} >"$tmp/icon-small.svg"
SMALL_ICON_SIZES=(16 22 24 32)
for size in "${SMALL_ICON_SIZES[@]}"; do
    rsvg-convert -w "$size" -h "$size" -f png -o "$tmp/icon/pelorin-$size.png" "$tmp/icon-small.svg"
done
ICON_SIZES+=("${SMALL_ICON_SIZES[@]}")

# ---------------------------------------------------------------------------
# Check and install.
# ---------------------------------------------------------------------------
count=$(find "$tmp/jpg" -name '*.jpg' | wc -l)
[[ $count -eq 114 ]] || die "made $count pictures, expected 57 and their 57 large versions"

mkdir -p "$out_dir"
for f in "$tmp"/jpg/*.jpg; do
    cmp -s "$f" "$out_dir/${f##*/}" || cp "$f" "$out_dir/${f##*/}"
done
echo "make-pictures: $count pictures (1x and 2x) in $out_dir"

icons=$(find "$tmp/icon" -type f | wc -l)
[[ $icons -eq $((${#ICON_SIZES[@]} + 1)) ]] || die "made $icons icon files, expected $((${#ICON_SIZES[@]} + 1))"
mkdir -p "$icon_dir"
for f in "$tmp"/icon/*; do
    cmp -s "$f" "$icon_dir/${f##*/}" || cp "$f" "$icon_dir/${f##*/}"
done
echo "make-pictures: icon (SVG and ${ICON_SIZES[*]} pixel PNGs) in $icon_dir"
