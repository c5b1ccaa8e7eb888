#!/usr/bin/env bash
# The tray of KDE Plasma, and of GNOME with the AppIndicator extension: the
# program's icon is a StatusNotifierItem on the session bus, shown by the panel
# (here a stand-in, panel.py), not a window of its own. Minimising registers
# one item, with the title as its tooltip and the program's icon; the panel's
# Activate, as on a left click, brings the window back where it was, active,
# with the query box focused and its whole text selected, and the item goes.
# Twenty rounds leave one item at most. SecondaryActivate and ContextMenu (the
# middle and the right button) do nothing. A restarted panel gets the item
# back. The item goes when the program ends.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/sessionbus.sh"

start_desktop
start_session_bus
start_panel
start_accessibility
start_on_word_list
read -r minimize_x minimize_y < <(frame_button Minimize)

[ "$(xdotool getwindowname "$WINDOW")" = "Raveridizi 1.0 beta :: by Deruzazi" ] \
    || fail "the caption reads \"$(xdotool getwindowname "$WINDOW")\""
none sni_items || fail "an item is registered while the window is shown: $(sni_items)"

QUERY_READY="text: Word
  value: Enter your word here
  selected: Enter your word here"

# The icon is the panel's alone: icewm's own tray stays empty.
in_sni_tray() {
    ! is_mapped "$WINDOW" && [ "$(sni_items | wc -l)" -eq 1 ] && ! is_listed "$WINDOW" && none tray_icons
}

back() {
    is_active "$WINDOW" && is_mapped "$WINDOW" && none sni_items
}

to_tray() {
    wait_for 10 in_sni_tray || fail "$1: the window $(is_mapped "$WINDOW" && echo on screen || echo hidden)," \
        "$(is_listed "$WINDOW" && echo with || echo without) a taskbar button, items: $(sni_items | xargs)," \
        "$(tray_icons | wc -l) icons in icewm's tray"
    ITEM=$(sni_items)
}

restore() {
    panel Activate "$ITEM" || fail "$1: Activate failed"
    wait_for 10 back || fail "$1: Activate did not bring the window back (items: $(sni_items | xargs))"
    [ "$(window_frame)" = "$FRAME" ] || fail "$1: the window came back at $(window_frame), not at $FRAME"
    expect_reading "$1: the focus" "$QUERY_READY" a11y focus
}

# What the panel shows of the item.
xdotool windowminimize "$WINDOW"
to_tray "the first minimise"
shown=$(panel describe "$ITEM")
[ "$(sed -n 's/^tooltip: //p' <<<"$shown")" = "$APP_TITLE" ] || fail "the item shows: $shown"
[ "$(sed -n 's/^title: //p' <<<"$shown")" = Raveridizi ] || fail "the item shows: $shown"
grep -q -w 32x32 <<<"$(sed -n 's/^icon: //p' <<<"$shown")" || fail "no 32 x 32 icon: $shown"
shot statusnotifier-hidden

# The middle and the right button do nothing, and open no menu.
panel SecondaryActivate "$ITEM" || fail "SecondaryActivate was not delivered"
panel ContextMenu "$ITEM" || fail "ContextMenu was not delivered"
stays 1 eval 'in_sni_tray && none xdotool search --onlyvisible --pid "$PROGRAM_PID"' \
    || fail "SecondaryActivate or ContextMenu did something"
restore "the first Activate"

# Each round starts with the focus away from the query box.
for round in $(seq 1 20); do
    xdotool key Tab
    expect_reading "round $round: Tab" "list: Matching words" a11y focus
    if ((round % 2)); then
        xdotool windowminimize "$WINDOW"
    else
        click "$minimize_x" "$minimize_y"
    fi
    to_tray "round $round"
    restore "round $round"
done

# Hidden while the left button was down in the window: the program never sees
# its release, and the panel's click still brings the window back.
read -r cx cy < <(client_origin)
xdotool mousemove $((cx + 100)) $((cy + 200)) mousedown 1
xdotool windowminimize "$WINDOW"
to_tray "minimising with the button held"
xdotool mouseup 1
restore "the Activate after the button was released elsewhere"

# The panel restarts while the window is in the tray: the item comes back.
xdotool windowminimize "$WINDOW"
to_tray "the minimise before the panel restarts"
kill "$PANEL_PID"
wait "$PANEL_PID" 2>/dev/null
start_panel
to_tray "the restarted panel"
restore "the Activate from the restarted panel"

# The session ends with the program in the tray.
xdotool windowminimize "$WINDOW"
to_tray "the last minimise"
kill -TERM "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null
wait_for 10 none sni_items || fail "the item stayed after the program ended: $(sni_items)"
echo "PASS: one item each time over 23 rounds, Activate brings the window back, focused, at $FRAME"
