#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with cpack, checks it with lintian, installs it
# for real with apt-get, runs the installed program (--version, then its
# window in a real X server, with its icon) and removes the package again.
# It installs into the system, so it needs root (or sudo without a password);
# CI runs it on a throw-away machine.
#
#   test_debian_package.sh BUILD_DIR APP_ID FLAVOUR
#
# FLAVOUR "sanitize" skips the test: packages are made from the normal build,
# and an instrumented program is nothing to ship. Exit status 77 is a skip.
set -uo pipefail
build=$1
id=$2
flavour=$3

skip() {
    echo "SKIP: $*"
    exit 77
}
[[ $flavour == sanitize ]] && skip "the package is built from the normal build, not the sanitizer build"
sudo=()
if ((EUID != 0)); then
    sudo -n true 2>/dev/null || skip "installing a package needs root or sudo without a password"
    sudo=(sudo -n)
fi
dpkg-query -W -f='${Status}' pelorin 2>/dev/null | grep -q 'install ok installed' \
    && skip "a pelorin package is installed already; remove it to let this test install its own"

source "$(dirname "$0")/../e2e/lib.sh"
installed=
remove_package() {
    if [[ -n $installed ]]; then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 -y -qq \
            purge pelorin >"$work/remove.log" 2>&1 || cat "$work/remove.log" >&2
    fi
    cleanup
}
trap remove_package EXIT
trap 'exit 143' TERM INT

version=$(env -u DISPLAY "$build/pelorin" --version) || fail "--version failed"
version=${version#pelorin }
deb=$work/package/pelorin_${version}_$(dpkg --print-architecture).deb
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack failed"; }
[[ -f $deb ]] || fail "cpack made no ${deb##*/}: $(ls "$work/package")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == pelorin && $(field Version) == "$version" ]] || fail "control: $(field Package) $(field Version)"
[[ $(field Section) == education ]] || fail "section $(field Section)"
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "no maintainer or description"
# dpkg-shlibdeps found the libraries, and the window's and the sheets' fonts
# are asked for.
for dependency in libqt6widgets6 libjpeg62-turbo fonts-ipafont-gothic fonts-morisawa-bizud-gothic; do
    [[ $(field Depends) == *"$dependency"* ]] || fail "Depends lacks $dependency: $(field Depends)"
done
# The libpaper of the release the package is built on (libpaper1 on Debian
# 12, libpaper2 on 13): the package that holds the library the program uses.
libpaper=$(ldd "$build/pelorin" | awk '/libpaper/ { print $3 }')
[[ -n $libpaper ]] || fail "the program is not linked to libpaper"
owner=$(dpkg-query -S "$(readlink -f "$libpaper")" | cut -d: -f1)
[[ $(field Depends) =~ (^|,\ )$owner(\ |,|$) ]] || fail "Depends lacks $owner: $(field Depends)"
# A home page only when one was set up; the maintainer who was set up.
option() { sed -n "s/^PELORIN_$1:STRING=//p" "$build/CMakeCache.txt"; }
[[ $(field Homepage) == "$(option HOMEPAGE)" ]] || fail "Homepage '$(field Homepage)', set up: '$(option HOMEPAGE)'"
[[ -z $(option MAINTAINER) || $(field Maintainer) == "$(option MAINTAINER)" ]] \
    || fail "Maintainer '$(field Maintainer)', set up: '$(option MAINTAINER)'"
# Printing a worksheet runs lp.
[[ $(field Recommends) == *cups-client* ]] || fail "Recommends lacks cups-client: $(field Recommends)"
contents=$(dpkg-deb -c "$deb")
grep -q " ./usr/share/doc/pelorin/copyright$" <<<"$contents" || fail "no copyright file"

status=0
lintian -I --fail-on error "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
((status == 0)) || fail "lintian found errors"
# Built with the distribution's hardening flags.
! grep -q ' hardening-' "$work/lintian.log" || fail "lintian: the program lacks hardening"

installed=yes
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 -y -qq install "$deb" \
    >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install failed"; }
[[ $(dpkg-query -W -f='${Status} ${Version}' pelorin) == "install ok installed $version" ]] \
    || fail "pelorin $version is not installed"

# In the applications menu with its icon.
[[ -f /usr/share/applications/$id.desktop ]] || fail "no desktop entry"
grep -qx "Icon=$id" "/usr/share/applications/$id.desktop" || fail "the desktop entry has another icon"
[[ -f /usr/share/icons/hicolor/48x48/apps/$id.png && -f /usr/share/icons/hicolor/scalable/apps/$id.svg ]] \
    || fail "icon not installed"

[[ $(env -u DISPLAY /usr/bin/pelorin --version) == "pelorin $version" ]] \
    || fail "installed --version: $(env -u DISPLAY /usr/bin/pelorin --version 2>&1)"

start_pelorin /usr/bin/pelorin
icons=$(xprop -id "$win" _NET_WM_ICON)
grep -q 'Icon (48 x 48)' <<<"$icons" || fail "the installed program's window has no icon"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 -y -qq purge pelorin \
    >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "apt-get purge failed"; }
installed=
[[ ! -e /usr/bin/pelorin && ! -e /usr/share/applications/$id.desktop ]] || fail "files left after removal"
echo "1 passed, 0 failed"
