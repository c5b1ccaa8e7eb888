#!/usr/bin/env bash
# The package on a fresh Debian 12 system: a minimal system made by
# debootstrap installs it with `apt-get install ./raveridizi_*.deb`, which
# fetches its dependencies from the Debian mirror (without Recommends, so the
# Depends alone must be enough), `man` (installed beside it) shows both
# programs' manual pages, raveridizi-cli checks words in the installed list,
# and the installed program, started as its desktop entry says, finds a word
# in the installed list on a real X desktop.
#
#   DEB_DIR   the folder holding the package that packaging_deb made
#   CACHE     kept between runs: the minimal system and the packages apt fetched
#   SHOTS     the folder for screenshots
here=$(dirname "$(readlink -f "$0")")
PROGRAM=$here/start-entry.sh
PROGRAM_CLASS=raveridizi # what the entry starts
# The system is made in a tmpfs where there is room: dpkg's unpacking and the
# clean-up are several times faster there than on a disk. A run killed on its
# time-out leaves its system behind in memory; the next run from the same
# build tree removes it.
if [ "$(df --output=avail -k /dev/shm 2>/dev/null | tail -n 1)" -gt 2000000 ] 2>/dev/null; then
    export TMPDIR=/dev/shm/raveridizi-debian12-$(md5sum <<<"${CACHE:?}" | cut -c 1-8)
    rm -rf "$TMPDIR"
    mkdir -p "$TMPDIR"
fi
source "$here/../e2e/desktop.sh"
: "${DEB_DIR:?}" "${CACHE:?}"
MIRROR=http://deb.debian.org/debian

[ "$(id -u)" -eq 0 ] || { echo "SKIP: making and entering a Debian system needs root"; exit 77; }
debs=("$DEB_DIR"/raveridizi_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $DEB_DIR"
deb=$(basename "${debs[0]}")

export DEBIAN_ROOT=$WORK/root
in_root() {
    "$here/in-root.sh" "$DEBIAN_ROOT" "$@"
}

# The minimal system is made once and kept as a tarball, made again when a
# month old so that apt has little to upgrade.
phase=$SECONDS
base=$CACHE/bookworm-minbase.tar.zst
mkdir -p "$CACHE/archives"
if [ -z "$(find "$base" -mtime -30 2>/dev/null)" ]; then
    echo "Making a minimal Debian 12 with debootstrap"
    debootstrap --variant=minbase bookworm "$WORK/base" "$MIRROR" >"$WORK/debootstrap.log" 2>&1 \
        || fail "debootstrap failed: $(tail -n 20 "$WORK/debootstrap.log")"
    rm -f "$WORK/base/var/cache/apt/archives/"*.deb
    tar --zstd -C "$WORK/base" -cf "$base.part" . && mv "$base.part" "$base" || fail "could not store $base"
    rm -rf "$WORK/base"
fi
mkdir "$DEBIAN_ROOT"
tar --zstd -C "$DEBIAN_ROOT" -xf "$base" || fail "could not unpack $base"
echo "TIME: minimal system ready in $((SECONDS - phase)) s"

# As a fresh installation has it: the release, its updates and security.
cat >"$DEBIAN_ROOT/etc/apt/sources.list" <<EOF
deb $MIRROR bookworm main
deb $MIRROR bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
cp -L /etc/resolv.conf "$DEBIAN_ROOT/etc/resolv.conf"
cp "${debs[0]}" "$DEBIAN_ROOT/tmp/"
cp "$CACHE/archives/"*.deb "$DEBIAN_ROOT/var/cache/apt/archives/" 2>/dev/null

phase=$SECONDS
in_root apt-get update -q >"$WORK/apt.log" 2>&1 \
    || fail "apt-get update failed: $(tail -n 20 "$WORK/apt.log")"
in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$deb man-db" >>"$WORK/apt.log" 2>&1 \
    || fail "apt-get install ./$deb failed: $(tail -n 30 "$WORK/apt.log")"
[ "$(in_root dpkg-query -W -f='${Status}' raveridizi)" = "install ok installed" ] \
    || fail "raveridizi is not installed: $(tail -n 30 "$WORK/apt.log")"
echo "TIME: installed with $(grep -o '[0-9]* newly installed' "$WORK/apt.log") in $((SECONDS - phase)) s"
# Keep what apt fetched for the next run, less what the mirror no longer has.
in_root apt-get autoclean -q >/dev/null 2>&1
fetched=$DEBIAN_ROOT/var/cache/apt/archives
for cached in "$CACHE/archives/"*.deb; do
    [ -e "$fetched/${cached##*/}" ] || rm -f "$cached"
done
cp -n "$fetched/"*.deb "$CACHE/archives/"

for name in raveridizi raveridizi-cli; do
    shown=$(in_root env MANWIDTH=80 man "$name" 2>&1)
    grep -Eq "^ +$name +- +[a-z]" <<<"$shown" || fail "man $name: $(head -c 300 <<<"$shown")"
done

out=$(in_root sh -c 'cd /usr/share/raveridizi && raveridizi-cli check zymurgy' 2>&1)
status=$?
[ "$status" -eq 0 ] && [ "$out" = ZYMURGY ] \
    || fail "raveridizi-cli check zymurgy: status $status, output '$out'"
in_root sh -c 'cd /usr/share/raveridizi && raveridizi-cli check zymurgyq' >/dev/null 2>&1
status=$?
[ "$status" -eq 1 ] || fail "raveridizi-cli check zymurgyq: status $status, expected 1"
# No settings file: the definition comes from the WordNet database the package depends on.
out=$(in_root sh -c 'HOME=/tmp raveridizi-cli define zymurgies' 2>&1 | head -n 1 | tr -d '\r')
[ "$out" = ZYMURGY ] || fail "raveridizi-cli define zymurgies without a key: '$out'"

# The installed program on the desktop, through its desktop entry.
phase=$SECONDS
start_desktop
start_program "$WORK"
wait_for 5 is_active "$WINDOW" || fail "the main window is not active"
shot debian12-start

# Colours inside the result list (ListBox1 at 24,56, 241 x 337): one when it is empty.
list_colours() {
    import -window "$WINDOW" "$WORK/window.png" && convert "$WORK/window.png" -crop 235x331+27+59 -format %k info:
}
list_empty() {
    [ "$(list_colours)" = 1 ]
}

# The definition panel (Label1 at 296,56, 249 x 337), as a signature of its pixels.
panel_signature() {
    import -window "$WINDOW" "$WORK/panel.png" && convert "$WORK/panel.png" -crop 249x337+296+56 -format %# info:
}
panel_changed() {
    [ "$(panel_signature)" != "$usage_panel" ]
}
list_filled() {
    [ "$(list_colours)" -gt 1 ]
}

usage_panel=$(panel_signature)
xdotool type --delay 20 zymurgy
xdotool key Return
wait_for 10 list_filled || fail "the result list is empty after checking zymurgy: the installed list lacks it"
# With no dictionary key set, the definition comes from the WordNet database
# the package depends on: the panel changes, and no error box opens.
wait_for 10 panel_changed || fail "no definition shown for zymurgy"
stays 1 no_error_box || fail "an error box after checking zymurgy"
shot debian12-zymurgy

xdotool key ctrl+a
xdotool type --delay 20 zymurgyq
xdotool key Return
wait_for 5 list_empty || fail "the result list still holds words after checking zymurgyq"
no_error_box || fail "an error after checking zymurgyq, a word not in the list"
shot debian12-zymurgyq
echo "TIME: desktop check in $((SECONDS - phase)) s"
echo "PASS: $deb installs on Debian 12 and its program finds zymurgy; screenshots in $SHOTS"
