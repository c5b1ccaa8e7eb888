#!/usr/bin/env bash
# The program on a Wayland compositor, weston: through XWayland (wayland.sh
# xwayland) and natively (wayland.sh native). The X11-only touches are left
# out natively, and nothing else changes: the window shows, a word is checked
# and its definition (WordNet's: the settings hold no key) shown, read over
# AT-SPI; natively, the maximise button of Qt's title bar leaves the window at
# its size; minimising without a tray leaves the window to the compositor, and
# the program lives on.
#
# weston runs on its X11 backend inside Xvfb, as its output window there: that
# gives it a seat, so xdotool on Xvfb types and clicks into weston as a user
# would. Screenshots of the output window go to $SHOTS.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/sessionbus.sh"

MODE=${1:?xwayland or native}
WESTON_SOCKET=raveridizi-test

start_weston() {
    # No on-screen keyboard popping up under the text fields, no panel with a
    # clock that changes the screen every minute.
    printf '[core]\nidle-time=0\n[input-method]\npath=\n[shell]\npanel-position=none\n' >"$WORK/weston.ini"
    weston --backend=x11-backend.so --use-pixman --width="$SCREEN_W" --height="$SCREEN_H" \
        --socket="$WESTON_SOCKET" --config="$WORK/weston.ini" --xwayland --log="$WORK/weston.log" &
    PIDS+=($!)
    wait_for 10 test -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" || fail "weston did not start: $(cat "$WORK/weston.log")"
    wait_for 10 grep -q 'xserver listening on display' "$WORK/weston.log" \
        || fail "weston started without XWayland: $(cat "$WORK/weston.log")"
    XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log")
}

# As the program is started: on XWayland with no Wayland socket, natively
# with no X display, so that nothing of X11 can be reached.
start_program_on_weston() {
    mkdir "$WORK/list"
    printf 'aa\r\ncat\r\ncats' >"$WORK/list/enable1.txt"
    if [ "$MODE" = native ]; then
        (cd "$WORK/list" && unset DISPLAY && WAYLAND_DISPLAY=$WESTON_SOCKET QT_QPA_PLATFORM=wayland \
            exec "$PROGRAM") >"$WORK/program.log" 2>&1 &
    else
        (cd "$WORK/list" && DISPLAY=$XWAYLAND_DISPLAY QT_QPA_PLATFORM=xcb exec "$PROGRAM") \
            >"$WORK/program.log" 2>&1 &
    fi
    PROGRAM_PID=$!
    PIDS+=($PROGRAM_PID)
}

alive() {
    kill -0 "$PROGRAM_PID" 2>/dev/null
}

weston_shot() {
    import -window root "$SHOTS/$1.png"
}

# weston's desktop before the program starts: drawn (not of one colour) and
# the same in two screenshots in a row.
desktop_drawn() {
    weston_shot "wayland-$MODE-next"
    [ "$(convert "$SHOTS/wayland-$MODE-next.png" -format '%[fx:standard_deviation > 0]' info:)" = 1 ] \
        && [ -f "$SHOTS/wayland-$MODE-empty.png" ] \
        && [ "$(compare -metric AE "$SHOTS/wayland-$MODE-empty.png" "$SHOTS/wayland-$MODE-next.png" null: 2>&1)" = 0 ]
    local drawn=$?
    mv "$SHOTS/wayland-$MODE-next.png" "$SHOTS/wayland-$MODE-empty.png"
    return $drawn
}

# Where weston put the window ("WxH+X+Y", frame included): what the program
# adds to the empty desktop, at least the window's size and the same twice in
# a row (the query box's cursor blinks inside it).
WINDOW_BOX=
window_drawn() {
    local box w h
    weston_shot "wayland-$MODE-start"
    box=$(convert "$SHOTS/wayland-$MODE-empty.png" "$SHOTS/wayland-$MODE-start.png" \
        -compose difference -composite -format '%@' info:)
    IFS='x+' read -r w h _ <<<"$box"
    [ "$box" = "$WINDOW_BOX" ] && ((w >= 584 && h >= 419))
    local drawn=$?
    WINDOW_BOX=$box
    return $drawn
}

start_screen
start_session_bus
start_accessibility
start_weston
# The pointer out of the way: weston draws it into its screen.
xdotool mousemove $((SCREEN_W - 1)) $((SCREEN_H - 1))
rm -f "$SHOTS/wayland-$MODE-empty.png"
wait_for 30 desktop_drawn || fail "weston did not draw its desktop"
start_program_on_weston

expect_reading "the window at start" "$WINDOW_AT_START" a11y tree
wait_for 30 window_drawn || fail "the main window is not on weston's screen: $WINDOW_BOX"

# A click on the window gives it the keyboard: it puts the focus in the query
# box with its text selected.
if [ "$MODE" = xwayland ]; then
    wait_for 10 any env DISPLAY="$XWAYLAND_DISPLAY" xdotool search --onlyvisible --name "Raveridizi 1.0 beta" \
        || fail "no main window on XWayland"
    WINDOW=$(DISPLAY=$XWAYLAND_DISPLAY xdotool search --onlyvisible --name "Raveridizi 1.0 beta" | head -n 1)
    read -r wx wy < <(DISPLAY=$XWAYLAND_DISPLAY window_centre "$WINDOW")
    click "$wx" "$wy"
fi
expect_reading "the focus at start" "text: Word
  value: Enter your word here
  selected: Enter your word here" a11y focus
xdotool type --delay 20 cat
xdotool key Return
expect_reading "the list after the check" "    list: Matching words
      list item: CAT" eval 'a11y tree | sed -n "/list:/,/check box:/p" | sed "\$d"'
# Its start, as a Python literal: WordNet knows ten senses of "cat".
DEFINITION_START='"CAT\n\n1. (noun) feline mammal usually having thick soft fur and no ability to roar: domestic cats; wildcats\n\n2. (noun)'
expect_reading "the definition" "$DEFINITION_START" eval 'a11y text Definition | cut -c "1-${#DEFINITION_START}"'
weston_shot "wayland-$MODE-checked"

if [ "$MODE" = native ]; then
    # Qt's own title bar offers maximise whatever the window's flags, and
    # weston ends a program whose window does not then take the maximised
    # size. The window keeps its size, and the program lives on.
    IFS='x+' read -r w h x y <<<"$WINDOW_BOX"
    right=$((x + w)) top=$y
    box_now() {
        weston_shot "wayland-$MODE-maximise"
        [ "$(convert "$SHOTS/wayland-$MODE-empty.png" "$SHOTS/wayland-$MODE-maximise.png" \
            -compose difference -composite -format '%@' info:)" = "$WINDOW_BOX" ]
    }
    click $((right - 40)) $((top + 14))
    xdotool mousemove $((SCREEN_W - 1)) $((SCREEN_H - 1))
    wait_for 30 box_now || fail "the window is not back at $WINDOW_BOX after maximise: $(cat "$WORK/program.log")"
    stays 1 alive || fail "the program ended on maximise: $(cat "$WORK/program.log")"
    stays 1 box_now || fail "the window did not keep $WINDOW_BOX after maximise"
fi

frame_read() {
    [ -n "$(a11y tree | grep -x '  frame: Raveridizi 1.0 beta :: by Deruzazi')" ]
}

if [ "$MODE" = xwayland ]; then
    # weston frames no X window here and ignores the minimise request that a
    # taskbar sends (WM_CHANGE_STATE): the window stays as it is, and the
    # program with it. (Without a tray on an X11 window manager that does
    # minimise, trayhost.sh shows the window staying on the taskbar.)
    DISPLAY=$XWAYLAND_DISPLAY xdotool windowminimize "$WINDOW"
    stays 1 env DISPLAY="$XWAYLAND_DISPLAY" bash -c "xwininfo -id $WINDOW | grep -q IsViewable" \
        || fail "the main window left the screen on a minimise request"
else
    # Natively the program is never told that its window was minimised: the
    # xdg-shell protocol has no such state. What a user sees: the title bar's
    # minimise button takes the window off the screen, and the program keeps
    # it as it was (still shown, as a taskbar would list it) and lives on.
    # The window is found where weston put it, by what it adds to the screen.
    IFS='x+' read -r w h x y <<<"$WINDOW_BOX"
    right=$((x + w)) top=$y
    click $((right - 63)) $((top + 14))
    xdotool mousemove $((SCREEN_W - 1)) $((SCREEN_H - 1))
    window_gone() {
        weston_shot "wayland-$MODE-minimised"
        [ "$(compare -metric AE "$SHOTS/wayland-$MODE-empty.png" "$SHOTS/wayland-$MODE-minimised.png" null: 2>&1)" = 0 ]
    }
    wait_for 30 window_gone || fail "the minimise button at $((right - 63)),$((top + 14)) left the window on the screen"
fi
stays 1 alive || fail "the program ended: $(cat "$WORK/program.log")"
frame_read || fail "the program no longer shows its window: $(a11y tree)"
echo "PASS: on weston ($MODE) the window showed, cat was checked and defined, maximising (natively) kept its size, minimising left it shown"
