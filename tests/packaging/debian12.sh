#!/usr/bin/env bash
# The package on a fresh Debian 12 system: a minimal system made by
# debootstrap installs it with `apt-get install ./raveridizi_*.deb`, which
# fetches its dependencies from the Debian mirror (without Recommends, so the
# Depends alone must be enough), `man` (installed beside it) shows the three
# programs' manual pages, raveridizi-cli checks words in the installed list,
# and the two window programs, started as their desktop entries say, find a
# word in the installed list on a real X desktop.
#
#   DEB_DIR   the folder holding the package that packaging_deb made
#   DEBIAN_CACHE  kept between runs: the minimal system and the packages apt
#             fetched (see debian-system.sh)
#   SHOTS     the folder for screenshots
here=$(dirname "$(readlink -f "$0")")
PROGRAM=$here/start-entry.sh
PROGRAM_CLASS=raveridizi # what the entry starts
: "${DEB_DIR:?}"
source "$here/debian-system.sh"
source "$here/../e2e/desktop.sh"

debs=("$DEB_DIR"/raveridizi_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $DEB_DIR"

phase=$SECONDS
export DEBIAN_ROOT=$WORK/root
debian_system bookworm "$DEBIAN_ROOT"
echo "TIME: minimal system ready in $((SECONDS - phase)) s"
install_deb "$DEBIAN_ROOT" "${debs[0]}" man-db
keep_fetched bookworm "$DEBIAN_ROOT"

for name in raveridizi raveridizi-cli raveridizi-tools; do
    shown=$(in_root "$DEBIAN_ROOT" env MANWIDTH=80 man "$name" 2>&1)
    grep -Eq "^ +$name +- +[a-z]" <<<"$shown" || fail "man $name: $(head -c 300 <<<"$shown")"
done

check_cli "$DEBIAN_ROOT"
in_root "$DEBIAN_ROOT" test -f /usr/share/bash-completion/completions/raveridizi-cli \
    || fail "apt-get install left no bash completion for raveridizi-cli"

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

# The word tools, through their own entry: judged against the installed
# list, a play submitted with Enter shows its verdict in green when valid
# and in red when not.
export ENTRY=raveridizi-tools.desktop
start_program "$WORK" "Raveridizi Word Tools"
wait_for 10 is_active "$WINDOW" || fail "the word tools window is not active"
verdict_colour() {
    import -window "$WINDOW" "$WORK/tools.png" \
        && convert "$WORK/tools.png" -format %c histogram:info:- | grep -qi "$1"
}
valid_shown() {
    verdict_colour '#1B7A2E' && ! verdict_colour '#B01C1C'
}
invalid_shown() {
    verdict_colour '#B01C1C' && ! verdict_colour '#1B7A2E'
}
xdotool key ctrl+5
xdotool type --delay 20 zymurgy
xdotool key Return
wait_for 10 valid_shown || fail "the word tools do not judge zymurgy valid"
shot debian12-tools-valid
xdotool type --delay 20 ' zymurgyq'
xdotool key Return
wait_for 10 invalid_shown || fail "the word tools do not judge zymurgy zymurgyq invalid"
shot debian12-tools-invalid
echo "TIME: desktop check in $((SECONDS - phase)) s"
echo "PASS: ${debs[0]##*/} installs on Debian 12, and its programs find zymurgy; screenshots in $SHOTS"
