# Shared by the tests that work in a fresh Debian system. Source it before
# making WORK: it moves TMPDIR into memory where there is room, since dpkg's
# unpacking and the clean-up are several times faster there than on a disk.
# The caller defines fail.
#
#   debian_system CODENAME ROOT   a minimal Debian CODENAME at ROOT, with
#                                 apt's sources as a fresh installation has
#                                 them and the packages earlier runs fetched
#                                 in apt's cache
#   in_root ROOT COMMAND...       runs COMMAND inside the system at ROOT
#   install_deb ROOT DEB [PACKAGE...]
#                                 installs the package file DEB with apt, which
#                                 fetches its dependencies (without
#                                 Recommends, so its Depends alone must be
#                                 enough), and the other packages named
#   keep_fetched CODENAME ROOT    keeps what apt fetched in ROOT for the next
#                                 run, less what the mirror no longer has
#   check_cli ROOT                the installed raveridizi-cli finds zymurgy
#                                 in the installed list and not zymurgyq, and
#                                 defines zymurgies from WordNet, with no key
#
# The minimal system is made once with debootstrap and kept as a tarball in
# DEBIAN_CACHE, made again when a month old so that apt has little to upgrade.
# Like apt's own cache, DEBIAN_CACHE holds only what Debian's mirror serves,
# so it is kept per user (in the XDG cache folder unless set), and every
# clone of the source shares it; nothing built from the source goes there.
# Making and entering a system needs root and Debian's mirror: without them
# the test is skipped (exit 77).
: "${DEBIAN_CACHE:=${XDG_CACHE_HOME:-$HOME/.cache}/raveridizi-tests/debian}"
DEBIAN_MIRROR=http://deb.debian.org/debian
debian_here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")

[ "$(id -u)" -eq 0 ] || { echo "SKIP: making and entering a Debian system needs root"; exit 77; }
command -v debootstrap >/dev/null || { echo "SKIP: no debootstrap"; exit 77; }
# A run killed on its time-out leaves its system behind in memory; the next
# run of the same test from the same build tree (its working folder) removes it.
if [ "$(df --output=avail -k /dev/shm 2>/dev/null | tail -n 1)" -gt 4000000 ] 2>/dev/null; then
    export TMPDIR=/dev/shm/raveridizi-$(basename "$0" .sh)-$(md5sum <<<"$PWD" | cut -c 1-8)
    rm -rf "$TMPDIR"
    mkdir -p "$TMPDIR"
fi

in_root() {
    "$debian_here/in-root.sh" "$@"
}

debian_system() {
    local codename=$1 root=$2
    local base=$DEBIAN_CACHE/$codename-minbase.tar.zst
    # No mirror, no test: what fails then is not the program. (debootstrap
    # fetches with wget.)
    wget -q --spider --timeout=20 --tries=2 "$DEBIAN_MIRROR/dists/$codename/Release" \
        || { echo "SKIP: Debian's mirror $DEBIAN_MIRROR does not answer"; exit 77; }
    mkdir -p "$DEBIAN_CACHE/archives-$codename"
    if [ -z "$(find "$base" -mtime -30 2>/dev/null)" ]; then
        echo "Making a minimal Debian $codename with debootstrap"
        local made=$root.debootstrap
        debootstrap --variant=minbase "$codename" "$made" "$DEBIAN_MIRROR" >"$made.log" 2>&1 \
            || fail "debootstrap failed: $(tail -n 20 "$made.log")"
        rm -f "$made/var/cache/apt/archives/"*.deb
        tar --zstd -C "$made" -cf "$base.part" . && mv "$base.part" "$base" || fail "could not store $base"
        rm -f "$made.log"
        mv "$made" "$root"
    else
        mkdir -p "$root"
        tar --zstd -C "$root" -xf "$base" || fail "could not unpack $base"
    fi

    cat >"$root/etc/apt/sources.list" <<EOF
deb $DEBIAN_MIRROR $codename main
deb $DEBIAN_MIRROR $codename-updates main
deb http://deb.debian.org/debian-security $codename-security main
EOF
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    cp "$DEBIAN_CACHE/archives-$codename/"*.deb "$root/var/cache/apt/archives/" 2>/dev/null
    in_root "$root" apt-get update -q >"$root.apt.log" 2>&1 \
        || fail "apt-get update in Debian $codename failed: $(tail -n 20 "$root.apt.log")"
}

install_deb() {
    local root=$1 deb=$2 started=$SECONDS
    shift 2
    cp "$deb" "$root/tmp/" || fail "could not copy $deb"
    in_root "$root" sh -c 'cd /tmp && apt-get install -y -q --no-install-recommends "./$0" "$@"' \
        "${deb##*/}" "$@" >"$root.install.log" 2>&1 \
        || fail "apt-get install ./${deb##*/} failed: $(tail -n 30 "$root.install.log")"
    [ "$(in_root "$root" dpkg-query -W -f='${Status}' raveridizi)" = "install ok installed" ] \
        || fail "raveridizi is not installed: $(tail -n 30 "$root.install.log")"
    echo "TIME: installed with $(grep -o '[0-9]* newly installed' "$root.install.log") in $((SECONDS - started)) s"
}

keep_fetched() {
    local codename=$1 root=$2 cached
    local fetched=$root/var/cache/apt/archives
    in_root "$root" apt-get autoclean -q >/dev/null 2>&1
    for cached in "$DEBIAN_CACHE/archives-$codename/"*.deb; do
        [ -e "$fetched/${cached##*/}" ] || rm -f "$cached"
    done
    cp -n "$fetched/"*.deb "$DEBIAN_CACHE/archives-$codename/" 2>/dev/null
    return 0
}

check_cli() {
    local root=$1 out status
    out=$(in_root "$root" sh -c 'cd /usr/share/raveridizi && raveridizi-cli check zymurgy' 2>&1)
    status=$?
    [ "$status" -eq 0 ] && [ "$out" = ZYMURGY ] \
        || fail "raveridizi-cli check zymurgy: status $status, output '$out'"
    in_root "$root" sh -c 'cd /usr/share/raveridizi && raveridizi-cli check zymurgyq' >/dev/null 2>&1
    status=$?
    [ "$status" -eq 1 ] || fail "raveridizi-cli check zymurgyq: status $status, expected 1"
    # No settings file: the definition comes from the WordNet database the
    # package depends on.
    out=$(in_root "$root" sh -c 'HOME=/tmp raveridizi-cli define zymurgies' 2>&1 | head -n 1 | tr -d '\r')
    [ "$out" = "ZYMURGIES: plural of ZYMURGY" ] || fail "raveridizi-cli define zymurgies without a key: '$out'"
}
