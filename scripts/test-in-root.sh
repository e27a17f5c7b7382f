#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Pelorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command (bash scripts/setup.sh test) on a fresh,
# minimal Debian root of the release given, as a new user of that release
# would, on a copy of this checkout.
#
#   bash scripts/test-in-root.sh trixie      (as root; CI runs it)
#
# The root is made with debootstrap from the package mirror this machine's apt
# is configured with (and its security mirror, when it has one). While it has
# the network, setup.sh installs what the tests need; then the tests run in a
# network namespace of their own with only the loopback, so that the root's
# print system and X servers and the machine's do not meet, and in a process
# namespace of their own, so that the CUPS scheduler that setup.sh starts ends
# with them (and all of it ends with the unshare process that holds it).
# Downloads are tried three times before giving up.
#
# PELORIN_ROOTS (default /var/cache/pelorin-roots) keeps the release's
# downloaded packages between runs; each run makes its root afresh below it
# and removes it at the end. PELORIN_CMAKE_ARGS is passed on to setup.sh.
set -euo pipefail

die() {
    echo "test-in-root: $*" >&2
    exit 1
}

release=${1:-}
[[ $release =~ ^[a-z]+$ ]] || { echo "usage: bash scripts/test-in-root.sh RELEASE (e.g. trixie)" >&2; exit 2; }
((EUID == 0)) || die "needs root (debootstrap, chroot and namespaces)"
cd "$(dirname "$0")/.."
checkout=$PWD

# retry COMMAND...: runs a command that downloads up to three times.
retry() {
    local attempt
    for attempt in 1 2 3; do
        "$@" && return 0
        echo "test-in-root: attempt $attempt of 3 failed: $*" >&2
        ((attempt == 3)) || sleep $((attempt * 20))
    done
    return 1
}

missing=()
for tool in debootstrap:debootstrap unshare:util-linux ip:iproute2 git:git; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
[[ -e /usr/share/keyrings/debian-archive-keyring.gpg ]] || missing+=(debian-archive-keyring)
if ((${#missing[@]})); then
    retry apt-get update -qq
    DEBIAN_FRONTEND=noninteractive retry apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# mirror_for SUITE: the first address this machine's apt takes SUITE from,
# in one-line (sources.list) or deb822 (.sources) form.
mirror_for() {
    local suite=$1 file
    {
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [[ -e $file ]] || continue
            awk -v suite="$suite" '$1 == "deb" {
                i = 2
                if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                if ($(i + 1) == suite) print $i
            }' "$file"
        done
        for file in /etc/apt/sources.list.d/*.sources; do
            [[ -e $file ]] || continue
            awk -v suite="$suite" 'BEGIN { RS = ""; FS = "\n" } {
                types = uris = suites = ""
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^Types:/) types = " " substr($i, 7) " "
                    else if ($i ~ /^URIs:/) uris = substr($i, 6)
                    else if ($i ~ /^Suites:/) suites = " " substr($i, 8) " "
                }
                gsub(/[ \t]+/, " ", types); gsub(/[ \t]+/, " ", suites)
                if (index(types, " deb ") && index(suites, " " suite " ")) { split(uris, u, " "); print u[1] }
            }' "$file"
        done
    } | head -n1
}
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[[ -n $codename ]] || die "this machine's release has no code name in /etc/os-release"
mirror=$(mirror_for "$codename")
security=$(mirror_for "$codename-security")
[[ $mirror =~ ^https?://[^[:space:]]+$ ]] || die "no Debian mirror for $codename in this machine's apt sources"
[[ -z $security || $security =~ ^https?://[^[:space:]]+$ ]] || die "odd security mirror '$security'"
echo "test-in-root: Debian $release from $mirror${security:+ and $security}"

cache=${PELORIN_ROOTS:-/var/cache/pelorin-roots}/$release
mkdir -p "$cache/debs" "$cache/apt/partial"
root=$(mktemp -d "$cache/root.XXXXXX")
cleanup() {
    # Every mount was made in a mount namespace that has ended with its
    # processes, so the root is plain files now.
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

make_root() {
    rm -rf --one-file-system "$root"
    mkdir "$root"
    debootstrap --variant=minbase --cache-dir="$cache/debs" "$release" "$root" "$mirror" \
        >"$cache/debootstrap.log" 2>&1 || { tail -n 20 "$cache/debootstrap.log" >&2; return 1; }
}
started=$SECONDS
retry make_root || die "debootstrap $release failed"
echo "test-in-root: root made in $((SECONDS - started)) s"

rm -f "$root/etc/apt/sources.list"
{
    printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$mirror" "$release" "$release"
    [[ -z $security ]] || printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$security" "$release"
} >"$root/etc/apt/sources.list.d/debian.sources"

# The checkout as it is, without build directories and other ignored files.
mkdir "$root/root/pelorin"
git -C "$checkout" ls-files -z --cached --others --exclude-standard \
    | (cd "$checkout" && tar --null --ignore-failed-read -T - -cf -) 2>/dev/null \
    | tar -C "$root/root/pelorin" -xf -

# in_root online|offline COMMAND...: runs COMMAND in the root, with /dev and
# /sys, the kept packages as apt's archive and a /proc of its own; offline,
# also in a network namespace with only the loopback up.
in_root() {
    local network=$1 flags=(--mount --propagation private --pid --fork --kill-child --mount-proc="$root/proc")
    shift
    [[ $network == offline ]] && flags+=(--net)
    unshare "${flags[@]}" bash -euc '
        network=$1 root=$2 archive=$3
        shift 3
        [[ $network == online ]] || ip link set lo up
        mount --rbind /dev "$root/dev"
        mount --rbind /sys "$root/sys"
        mount --bind "$archive" "$root/var/cache/apt/archives"
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            PELORIN_CMAKE_ARGS="${PELORIN_CMAKE_ARGS:-}" "$@"
    ' in_root "$network" "$root" "$cache/apt" "$@"
}
export PELORIN_CMAKE_ARGS=${PELORIN_CMAKE_ARGS:-}

started=$SECONDS
retry in_root online bash -c 'cd /root/pelorin && apt-get -o Acquire::Retries=3 update -qq \
    && bash scripts/setup.sh test --install-only' || die "installing what the tests need failed"
echo "test-in-root: packages installed in $((SECONDS - started)) s"

started=$SECONDS
status=0
in_root offline bash -c 'cd /root/pelorin && bash scripts/setup.sh test' || status=$?
echo "test-in-root: the test command took $((SECONDS - started)) s and ended with status $status"
exit "$status"
