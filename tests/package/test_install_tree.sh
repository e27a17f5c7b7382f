#!/usr/bin/env bash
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
    share/icons/hicolor/256x256/apps/$id.png
    share/icons/hicolor/48x48/apps/$id.png
    share/icons/hicolor/64x64/apps/$id.png
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man1/pelorin.1.gz
    share/metainfo/$id.metainfo.xml
)
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
[[ $installed == "$wanted" ]] || fail "installed tree differs: $(diff <(echo "$wanted") <(echo "$installed"))"
[[ $(cd "$stage" && find . -path ./usr -prune -o -print | sed '/^\.$/d') == "" ]] \
    || fail "files installed outside /usr"

[[ -x $root/bin/pelorin ]] || fail "the program is not executable"
for size in 48 64 128 256; do
    file -b "$root/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size," \
        || fail "the ${size}px icon is not a ${size}x$size PNG"
done
file -b "$root/share/icons/hicolor/scalable/apps/$id.svg" | grep -q "SVG" || fail "the scalable icon is no SVG"

# The validators of the desktop, with nothing to say.
desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
out=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $out ]] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
grep -qE '^[EW]:' <<<"$out" && fail "appstreamcli validate: $out"

# The names agree: the desktop entry starts the installed program with the
# installed icon; the metadata names the entry; versions are the program's.
entry() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$desktop"; }
[[ -x $root/bin/$(entry Exec) ]] || fail "Exec=$(entry Exec) is not the installed program"
# Its one action opens the worksheet window.
[[ $(sed -n 's/^Actions=//p' "$desktop") == "worksheets;" ]] \
    || fail "the actions are not the worksheet window's alone"
action() { sed -n "/^\[Desktop Action worksheets\]/,/^\[/s/^$1=//p" "$desktop"; }
[[ $(action Exec) == "pelorin --worksheets" && $(action 'Name\[ja\]') == "プリントをつくる" &&
   $(action Name) == "Make a worksheet" ]] || fail "the worksheet action is not 'pelorin --worksheets'"
[[ $(entry Icon) == "$id" ]] || fail "Icon=$(entry Icon), not $id"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metadata does not launch $id.desktop"
version=$(env -u DISPLAY "$root/bin/pelorin" --version) || fail "--version failed"
[[ $version =~ ^pelorin\ ([0-9.]+)$ ]] || fail "--version says '$version'"
version=${BASH_REMATCH[1]}
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"
zcat "$root/share/doc/pelorin/changelog.gz" | head -n1 | grep -qF "pelorin ($version)" \
    || fail "the changelog's first entry is not $version"
zcat "$root/share/man/man1/pelorin.1.gz" | grep -q '^\.TH PELORIN 1 .*"Pelorin '"$version"'"' \
    || fail "the manual page is not for $version"
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man1/pelorin.1.gz" 2>&1 >/dev/null)
[[ -z $out ]] || fail "the manual page has warnings: $out"

# The installed program's window carries the icon, and its class is the one
# the desktop entry names, so docks group the window under the entry.
start_pelorin "$root/bin/pelorin"
icons=$(xprop -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[[ $icons == *"Icon (48 x 48)"* && $icons == *"Icon (128 x 128)"* ]] || fail "window icons: '$icons'"
class=$(xprop -id "$win" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')
[[ $class == "$(entry StartupWMClass)" ]] || fail "WM_CLASS '$class', desktop entry '$(entry StartupWMClass)'"
echo "1 passed, 0 failed"
