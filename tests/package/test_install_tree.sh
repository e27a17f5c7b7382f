#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging directory (DESTDIR) and checks the tree:
# exactly the expected files, valid under desktop-file-validate and
# appstreamcli, the names agreeing with one another, and the installed
# program answering --version and showing its icon in a real X server.
#
#   test_install_tree.sh BUILD_DIR APP_ID
source "$(dirname "$0")/../e2e/lib.sh"
build=$1
id=$2

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "cmake --install failed"; }
root=$stage/usr

expected=(
    bin/pelorin
    share/applications/$id.desktop
    share/doc/pelorin/ATTRIBUTION.md
    share/doc/pelorin/LICENSE-Apache-2.0.txt
    share/doc/pelorin/changelog.gz
    share/doc/pelorin/copyright
    share/icons/hicolor/128x128/apps/$id.png
    share/icons/hicolor/16x16/apps/$id.png
    share/icons/hicolor/22x22/apps/$id.png
    share/icons/hicolor/24x24/apps/$id.png
    share/icons/hicolor/256x256/apps/$id.png
    share/icons/hicolor/32x32/apps/$id.png
    share/icons/hicolor/48x48/apps/$id.png
    share/icons/hicolor/64x64/apps/$id.png
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/ja/man1/pelorin.1.gz
    share/man/man1/pelorin.1.gz
    share/metainfo/$id.metainfo.xml
)
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
[[ $installed == "$wanted" ]] || fail "installed tree differs: $(diff <(echo "$wanted") <(echo "$installed"))"
[[ $(cd "$stage" && find . -path ./usr -prune -o -print | sed '/^\.$/d') == "" ]] \
    || fail "files installed outside /usr"

[[ -x $root/bin/pelorin ]] || fail "the program is not executable"
for size in 16 22 24 32 48 64 128 256; do
    file -b "$root/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size," \
        || fail "the ${size}px icon is not a ${size}x$size PNG"
done
file -b "$root/share/icons/hicolor/scalable/apps/$id.svg" | grep -q "SVG" || fail "the scalable icon is no SVG"

# The validators of the desktop, with nothing to say.
desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
out=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $out ]] || fail "desktop-file-validate: $out"
# AppStream 1.0 (Debian 13) warns when no home page is named; Pelorin names
# one only when it was set up, so that warning alone is expected then.
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || true # fails on warnings too
grep -q 'Validation' <<<"$out" || fail "appstreamcli validate did not run: $out"
complaints=$(grep -E '^[EW]:' <<<"$out" || true)
if ! grep -q '^PELORIN_HOMEPAGE:STRING=.' "$build/CMakeCache.txt"; then
    complaints=$(grep -v '^W: [^ ]*: url-homepage-missing$' <<<"$complaints" || true)
fi
[[ -z $complaints ]] || fail "appstreamcli validate: $out"
# The developer in both forms, the same names in each: the block with an id
# for AppStream 1.0, developer_name for 0.16. AppStream 1.0 has nothing more
# to ask about it (that developer_name is old is a note, not a warning).
developer=$(sed -n '/^ *<developer id="[a-z][a-z0-9.-]*">$/,/<\/developer>/p' "$metainfo")
[[ -n $developer ]] || fail "the metadata has no <developer id=\"…\"> block"
for lang in '' ' xml:lang="ja"'; do
    name=$(sed -n "s|^ *<name$lang>\(.*\)</name>\$|\1|p" <<<"$developer")
    old=$(sed -n "s|^ *<developer_name$lang>\(.*\)</developer_name>\$|\1|p" "$metainfo")
    [[ -n $name && $name == "$old" ]] ||
        fail "the developer's name$lang is '$name', its developer_name$lang '$old'"
done
if [[ $(appstreamcli --version) =~ AppStream\ version:\ ([0-9]+)\. ]] && ((BASH_REMATCH[1] >= 1)); then
    out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || true
    ! grep -E '^[EWIP]: [^ ]*: developer-' <<<"$out" | grep -v ': developer-name-tag-deprecated' ||
        fail "appstreamcli validate --pedantic, on the developer: $out"
fi

# The names agree: the desktop entry starts the installed program with the
# installed icon; the metadata names the entry; versions are the program's.
entry() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$desktop"; }
[[ -x $root/bin/$(entry Exec) ]] || fail "Exec=$(entry Exec) is not the installed program"
# Its two actions open the worksheet window and the drill window ready for
# the exact divisions, a command line the installed program takes (it opens
# the window offscreen and ends after its first frame).
[[ $(sed -n 's/^Actions=//p' "$desktop") == "worksheets;division;" ]] \
    || fail "the actions are not the worksheet window's and the division drill's"
action() { sed -n "/^\[Desktop Action $1\]/,/^\[/s/^$2=//p" "$desktop"; }
[[ $(action worksheets Exec) == "pelorin --worksheets" &&
   $(action worksheets 'Name\[ja\]') == "プリントをつくる" &&
   $(action worksheets Name) == "Make a worksheet" ]] \
    || fail "the worksheet action is not 'pelorin --worksheets'"
[[ $(action division Exec) == "pelorin --drill exact-division" &&
   $(action division 'Name\[ja\]') == "わり算れんしゅう" ]] \
    || fail "the division action is not 'pelorin --drill exact-division' named わり算れんしゅう"
read -ra division_command <<<"$(action division Exec)"
PELORIN_EXIT_AFTER_FIRST_PAINT=1 timeout 60 "$root/bin/${division_command[0]}" \
    "${division_command[@]:1}" -platform offscreen >"$work/division.log" 2>&1 \
    || fail "the division action's command failed: $(cat "$work/division.log")"
[[ $(entry Icon) == "$id" ]] || fail "Icon=$(entry Icon), not $id"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metadata does not launch $id.desktop"
version=$(env -u DISPLAY "$root/bin/pelorin" --version) || fail "--version failed"
[[ $version =~ ^pelorin\ ([0-9.]+)$ ]] || fail "--version says '$version'"
version=${BASH_REMATCH[1]}
# One version and one release date everywhere: the changelog's newest entry,
# the newest AppStream release and both manual pages.
changelog=$(zcat "$root/share/doc/pelorin/changelog.gz")
head -n1 <<<"$changelog" | grep -qF "pelorin ($version)" || fail "the changelog's first entry is not $version"
date=$(date -u -d "$(sed -n 's/^ -- .*>  //p' <<<"$changelog" | head -n1)" +%F) \
    || fail "the changelog's first entry has no date"
release=$(grep -o '<release [^>]*>' "$metainfo" | head -n1)
[[ $release == "<release version=\"$version\" date=\"$date\">" ]] \
    || fail "the newest AppStream release is '$release', not $version of $date"
for page in man1/pelorin.1.gz ja/man1/pelorin.1.gz; do
    zcat "$root/share/man/$page" | grep -q '^\.TH PELORIN 1 "'"$date"'" "Pelorin '"$version"'"' \
        || fail "$page is not for $version of $date"
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/$page" 2>&1 >/dev/null)
    [[ -z $out ]] || fail "$page has warnings: $out"
done
page() { LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/share/man/$1" 2>/dev/null; }
english=$(page man1/pelorin.1.gz)
japanese=$(page ja/man1/pelorin.1.gz)
# Japanese sentences run on across the page's source lines without a space
# (a space is left only beside a word set in italics or bold), at any width;
# the printer is プリンタ, as the program calls it. A line that groff breaks
# inside such a word (種 / 類, as Japanese may break between any two kanji)
# is read joined to the next.
for width in 60 80 100 120; do
    wide=$(LC_ALL=C.UTF-8 MANWIDTH=$width man -l "$root/share/man/ja/man1/pelorin.1.gz" 2>/dev/null \
        | perl -CSD -0pe 's/(\p{Han})\n[ ]+(?=\p{Han})/$1/g')
    stray=$(grep -nP '[、。（][ ]+\p{Han}|[\p{Hiragana}\p{Katakana}\p{Han}、。][ ]+[\p{Hiragana}（]' <<<"$wide" \
        | grep -vP '(種類|ファイル|キュー|リスト|ID|N|FILE|QUEUE) ' || true)
    [[ -z $stray ]] || fail "the Japanese manual page has stray spaces at width $width: $stray"
done
! grep -q 'プリンター' <<<"$japanese" || fail "the Japanese manual page says プリンター"
for heading in EXAMPLES ENVIRONMENT FILES 'SEE ALSO'; do
    grep -qx "$heading" <<<"$english" || fail "the manual page has no $heading"
done
for heading in 例 環境変数 ファイル 関連項目; do
    grep -qx "$heading" <<<"$japanese" || fail "the Japanese manual page has no $heading"
done
for text in "$english" "$japanese"; do
    for word in PAPERSIZE /etc/papersize 'lp(1)' 'lpstat(1)' 'pelorin --worksheet multiplication'; do
        grep -qF -- "$word" <<<"$text" || fail "a manual page does not mention $word"
    done
done
grep -q 'かけ算' <<<"$japanese" || fail "the Japanese manual page is not in Japanese"

# The metadata names an address exactly when it was set up when building,
# and none by default.
for option in 'HOMEPAGE <url type="homepage">' 'BUGTRACKER <url type="bugtracker">' 'SCREENSHOT_URL <image>'; do
    value=$(sed -n "s/^PELORIN_${option%% *}:STRING=//p" "$build/CMakeCache.txt")
    element=${option#* }
    if [[ -z $value ]]; then
        ! grep -qF "$element" "$metainfo" || fail "$element in the metadata, but PELORIN_${option%% *} is empty"
    else
        grep -qF "$element$value<" "$metainfo" || fail "PELORIN_${option%% *} is not in the metadata"
    fi
done

# The program is built with the distribution's hardening (unless it is the
# sanitizer build, or hardening was turned off): relocations read-only and
# bound at start, position independent, fortified functions.
if ! grep -qE "^PELORIN_(SANITIZE:BOOL=ON|HARDEN:BOOL=OFF)" "$build/CMakeCache.txt"; then
    dynamic=$(readelf -d "$root/bin/pelorin")
    grep -q 'BIND_NOW' <<<"$dynamic" && grep -q 'Flags: .*PIE' <<<"$dynamic" || fail "not linked with -z now and -pie"
    grep -q GNU_RELRO <<<"$(readelf -lW "$root/bin/pelorin")" || fail "not linked with -z relro"
    grep -q '__[a-z]*_chk@' <<<"$(readelf -sW --dyn-syms "$root/bin/pelorin")" || fail "no fortified function used"
fi

# The installed program's window carries the icon, and its class is the one
# the desktop entry names, so docks group the window under the entry.
start_pelorin "$root/bin/pelorin"
icons=$(xprop -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[[ $icons == *"Icon (16 x 16)"* && $icons == *"Icon (48 x 48)"* && $icons == *"Icon (128 x 128)"* ]] \
    || fail "window icons: '$icons'"
class=$(xprop -id "$win" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')
[[ $class == "$(entry StartupWMClass)" ]] || fail "WM_CLASS '$class', desktop entry '$(entry StartupWMClass)'"
echo "1 passed, 0 failed"
