#!/usr/bin/env bash
# Minimising hides the main window to one icon in the system tray, whichever
# way it is minimised: the title-bar button, the window menu, the taskbar
# button, or another client's request. The icon shows the title as its
# tooltip; a left click (on release) brings the window back where it was,
# active, with the query box ready; the right and the middle button do
# nothing. An open markup window goes to the tray and comes back with it,
# still modal; an open error box keeps the window from going.
source "$(dirname "$0")/desktop.sh"

start_desktop
start_dictionary
record_browser
start_on_word_list
read -r CX CY < <(client_origin)

to_tray() {
    wait_for 10 in_tray || fail "$1 left the window $(is_mapped "$WINDOW" && echo on screen || echo hidden)," \
        "$(is_listed "$WINDOW" && echo with || echo without) a taskbar button, $(tray_icons | wc -l) tray icons"
}

icon_centre() {
    window_centre "$(tray_icons)"
}

# Nothing of the program on screen but its icon (and perhaps its tooltip).
only_the_icon() {
    local w icon
    icon=$(tray_icons)
    in_tray || return 1
    for w in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
        [ "$w" = "$icon" ] || grep -q -x "$w" <(tooltips) || return 1
    done
}

restored() {
    wait_for 10 back_on_screen || fail "$1 did not bring the window back"
    [ "$(window_frame)" = "$FRAME" ] || fail "$1 brought the window back at $(window_frame), not at $FRAME"
}

# Typing into the query box, Enter and a double-click on the top row open the
# typed word's page only when the box had the focus with its whole text
# selected (otherwise the typed word would join the old text).
check_and_look_up() {
    : >"$BROWSER_LOG"
    xdotool type --delay 20 "$1"
    xdotool key Return
    double_click $((CX + 64)) $((CY + 62))
    wait_for 10 test -s "$BROWSER_LOG" || fail "$2: no check and lookup of a typed word"
    [ "$(cat "$BROWSER_LOG")" = "http://dictionary.test/$1" ] \
        || fail "$2: typing $1 looked up \"$(cat "$BROWSER_LOG")\""
}

restore_with_click() {
    local x y
    read -r x y < <(icon_centre)
    click "$x" "$y"
    restored "a click on the icon"
}

# The title-bar button.
read -r x y < <(frame_button Minimize)
click "$x" "$y"
to_tray "the title-bar button"
shot tray-hidden

# The tooltip comes up as the pointer rests on the icon.
read -r ix iy < <(icon_centre)
xdotool mousemove $((ix - 4)) $((iy - 4))
for _ in 1 2 3; do xdotool mousemove_relative 1 1; done
wait_for 10 any tooltips || fail "no tooltip on the icon"
shot tray-tooltip

click "$ix" "$iy" 3
stays 1 only_the_icon || fail "the right button did something"
click "$ix" "$iy" 2
stays 1 only_the_icon || fail "the middle button did something"
xdotool mousedown 1
stays 1 only_the_icon || fail "the window came back before the button was released"
xdotool mouseup 1
restored "releasing the left button on the icon"
shot tray-restored

check_and_look_up aa "the restored window"

# The window menu.
read -r x y < <(frame_button SysMenu)
click "$x" "$y"
wait_for 10 xdotool search --onlyvisible --name '^IceMenu$' || fail "the window menu did not open"
xdotool key n
to_tray "Minimize in the window menu"
restore_with_click

# The taskbar button of the active window.
read -r x y < <(task_buttons | head -n 1)
click "$x" "$y"
to_tray "the taskbar button"
restore_with_click

# Another client's request; then a double click on the icon restores once,
# and the window stays.
xdotool windowminimize "$WINDOW"
to_tray "xdotool windowminimize"
read -r ix iy < <(icon_centre)
double_click "$ix" "$iy"
restored "a double click on the icon"
stays 1 back_on_screen || fail "the window went away again after a double click on the icon"

# With the markup window open, Minimize on the main window's taskbar button.
# (The check of "aa" above left its answer there, and the list holds AA.)
click $((CX + 336)) $((CY + 28))
wait_for 10 any program_windows Markup || fail "the markup window did not open"
MARKUP=$(program_windows Markup)
wait_for 10 is_active "$MARKUP" || fail "the markup window is not active"
read -r x y < <(task_buttons | head -n 1)
click "$x" "$y" 3
wait_for 10 xdotool search --onlyvisible --name '^IceMenu$' || fail "the taskbar button's menu did not open"
xdotool key n
to_tray "Minimize on the taskbar button with the markup window open"
wait_for 10 eval '! is_mapped "$MARKUP"' || fail "the markup window stayed on screen"
shot tray-modal-hidden

read -r x y < <(icon_centre)
click "$x" "$y"
wait_for 10 is_mapped "$WINDOW" || fail "the main window did not come back"
wait_for 10 is_active "$MARKUP" || fail "the markup window did not come back in front"
[ "$(window_frame)" = "$FRAME" ] || fail "the main window came back at $(window_frame), not at $FRAME"
shot tray-modal-back

# Still modal: a click on the main window's check box is refused and the
# markup window stays active.
click $((CX + 32)) $((CY + 407))
wait_for 10 is_active "$MARKUP" || fail "the main window took the markup window's place"
read -r x y < <(frame_button Close "$MARKUP")
click "$x" "$y"
wait_for 10 eval '! is_mapped "$MARKUP"' || fail "the markup window did not close"
wait_for 10 is_active "$WINDOW" || fail "the main window is not active after the markup window closed"

# The query box has the focus back, text selected. The check box kept its
# tick: the check lists the exact match alone (unticked, zyzzyvas would
# follow), so after a new check, which selects nothing, a double-click on the
# second row finds no word there and nothing selected.
check_and_look_up zyzzyva "after the markup window closed"
click $((CX + 26 + 60)) $((CY + 26 + 8))
xdotool key ctrl+a
xdotool type --delay 20 zyzzyva
xdotool key Return
double_click $((CX + 64)) $((CY + 62 + 13))
wait_for 10 any error_boxes || fail "the second row held a word: the check box changed under the markup window"
[ "$(wc -l <"$BROWSER_LOG")" -eq 1 ] || fail "opened $(cat "$BROWSER_LOG")"

# The error box waits for its OK: minimised, the window comes back with it.
BOX=$(error_boxes)
xdotool windowminimize "$WINDOW"
stays 1 eval 'is_mapped "$WINDOW" && is_mapped "$BOX" && none tray_icons' \
    || fail "the window went to the tray, or the error box went away, with the error box open"
wait_for 10 is_active "$BOX" || fail "the error box is not active after the minimise was undone"
shot tray-error-box
xdotool key Return
wait_for 10 none error_boxes || fail "the error box did not close"
xdotool windowminimize "$WINDOW"
to_tray "minimising once the error box was closed"
restore_with_click
echo "PASS: every way of minimising ends in the tray; one click brings the window back"
