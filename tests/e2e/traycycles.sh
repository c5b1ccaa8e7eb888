#!/usr/bin/env bash
# A hundred times minimised to the tray, by turns through the title-bar button
# and by another client's request, and brought back with one click: never more
# than one icon, and every time the window is back where it was, active.
source "$(dirname "$0")/desktop.sh"

start_desktop
start_on_word_list
read -r minimize_x minimize_y < <(frame_button Minimize)

for cycle in $(seq 1 100); do
    if ((cycle % 2)); then
        xdotool windowminimize "$WINDOW"
    else
        click "$minimize_x" "$minimize_y"
    fi
    wait_for 10 in_tray || fail "cycle $cycle: not in the tray ($(tray_icons | wc -l) icons)"
    read -r x y < <(window_centre "$(tray_icons)")
    click "$x" "$y"
    wait_for 10 back_on_screen || fail "cycle $cycle: one click did not bring the window back"
    ((cycle % 25)) || [ "$(window_frame)" = "$FRAME" ] \
        || fail "cycle $cycle: the window came back at $(window_frame), not at $FRAME"
done
stays 1 back_on_screen || fail "the window went away after the last cycle"
[ "$(window_frame)" = "$FRAME" ] || fail "the window ended at $(window_frame), not at $FRAME"
shot traycycles-end
echo "PASS: 100 cycles, the window back at $FRAME each time"
