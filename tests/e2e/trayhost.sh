#!/usr/bin/env bash
# The tray comes and goes with the desktop. Restarted while the window is in
# it, the tray gets the icon back. Without a tray, minimising leaves the window
# minimised on the taskbar, where it can be brought back; once a tray is there
# again, minimising hides to it again.
source "$(dirname "$0")/desktop.sh"

start_desktop
start_on_word_list

restore_with_click() {
    local x y
    read -r x y < <(window_centre "$(tray_icons)")
    click "$x" "$y"
    wait_for 10 back_on_screen || fail "$1: a click on the icon did not bring the window back"
    [ "$(window_frame)" = "$FRAME" ] || fail "$1: the window came back at $(window_frame), not at $FRAME"
}

minimise() {
    local x y
    read -r x y < <(frame_button Minimize)
    click "$x" "$y"
}

minimised_on_taskbar() {
    is_listed "$WINDOW" && ! is_mapped "$WINDOW" && xprop -id "$WINDOW" WM_STATE | grep -q Iconic
}

# The tray restarts while the window is in it.
minimise
wait_for 10 in_tray || fail "minimising did not hide the window to the tray"
first_icon=$(tray_icons)
stop_wm
stays 1 eval '! is_mapped "$WINDOW"' || fail "the window came out of hiding when the tray went away"
start_wm
wait_for 10 in_tray || fail "the icon did not come back to the restarted tray"
[ "$(tray_icons)" != "$first_icon" ] || fail "the restarted tray shows the old icon window"
shot trayhost-restarted
restore_with_click "after the tray restarted"

# No tray: the window stays minimised on the taskbar.
stop_wm
start_wm notray
xdotool windowactivate "$WINDOW"
wait_for 10 is_active "$WINDOW" || fail "the main window is not active under the trayless desktop"
FRAME=$(window_frame)
minimise
wait_for 10 minimised_on_taskbar || fail "without a tray the window did not stay minimised on the taskbar"
stays 1 minimised_on_taskbar || fail "without a tray the window did not stay on the taskbar"
shot trayhost-notray-minimised
read -r x y < <(task_buttons | head -n 1)
click "$x" "$y"
wait_for 10 is_active "$WINDOW" || fail "the taskbar button did not bring the window back"
[ "$(window_frame)" = "$FRAME" ] || fail "the taskbar brought the window back at $(window_frame), not at $FRAME"
shot trayhost-notray-back

# The tray is back: minimising hides to it again.
stop_wm
start_wm
xdotool windowactivate "$WINDOW"
wait_for 10 is_active "$WINDOW" || fail "the main window is not active after the tray came back"
FRAME=$(window_frame)
minimise
wait_for 10 in_tray || fail "with the tray back, minimising did not hide the window to it"
restore_with_click "with the tray back"
echo "PASS: the icon survives a tray restart; without a tray the window stays on the taskbar"
