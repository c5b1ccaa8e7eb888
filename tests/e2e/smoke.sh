#!/usr/bin/env bash
# The built program on a real desktop: its window appears with its caption,
# centred on the screen, and a word typed into it is checked.
source "$(dirname "$0")/desktop.sh"

start_desktop
mkdir "$WORK/list"
printf 'aa\r\nzyzzyva\r\nzyzzyvas' >"$WORK/list/enable1.txt"
start_program "$WORK/list"
wait_for 5 is_active "$WINDOW" || fail "the main window is not active"
sleep 0.5

read -r fx fy fw fh < <(window_frame)
expected_x=$((SCREEN_W / 2 - fw / 2))
expected_y=$((SCREEN_H / 2 - fh / 2))
[ "$fx" -eq "$expected_x" ] && [ "$fy" -eq "$expected_y" ] \
    || fail "frame at $fx,$fy (${fw}x$fh), expected centred at $expected_x,$expected_y"
shot smoke-start

# The query box has the focus with its text selected: typing replaces it.
xdotool type --delay 20 zyzzyva
xdotool key Return
sleep 0.5
shot smoke-checked
echo "PASS: centred at $fx,$fy; screenshots in $SHOTS"
