# Shared by the end-to-end tests: a real X desktop (Xvfb + icewm, which has a
# system tray) on a free display, torn down when the test ends. Source it.
#
#   start_desktop           starts Xvfb and icewm, exports DISPLAY
#   start_program DIR       starts the program in DIR, sets PROGRAM_PID and WINDOW
#   window_frame            prints "x y w h" of WINDOW's frame, from X itself
#   error_box               prints the id of the program's error box; fails when none is shown
#   dismiss_error_box       presses OK in the error box once it has the focus
#   shot NAME               writes $SHOTS/NAME.png, a screenshot of the desktop
#   fail MESSAGE            reports and ends the test

set -u
: "${PROGRAM:?the program to test}"
: "${SHOTS:?the folder for screenshots}"
SCREEN_W=${SCREEN_W:-1280}
SCREEN_H=${SCREEN_H:-800}
mkdir -p "$SHOTS"
WORK=$(mktemp -d)
PIDS=()

cleanup() {
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_for SECONDS COMMAND...: retries COMMAND until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1)); shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

start_desktop() {
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    PIDS+=($!)
    local display
    read -r -t 10 display <&"$fd" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$display"
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    export XDG_CONFIG_HOME="$WORK/config"
    export HOME="$WORK/home"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME"
    icewm >"$WORK/icewm.log" 2>&1 &
    ICEWM_PID=$!
    PIDS+=($ICEWM_PID)
    wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK || fail "icewm did not start"
    unset QT_QPA_PLATFORM
}

start_program() {
    (cd "$1" && exec "$PROGRAM") >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    PIDS+=($PROGRAM_PID)
    wait_for 10 xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "Raveridizi 1.0 beta" \
        || fail "the main window did not appear: $(cat "$WORK/program.log")"
    WINDOW=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "Raveridizi 1.0 beta" | head -n 1)
}

window_frame() {
    local x y w h left right top bottom
    eval "$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {print "x=" $NF}
        /Absolute upper-left Y/ {print "y=" $NF} /Width:/ {print "w=" $NF} /Height:/ {print "h=" $NF}')"
    read -r left right top bottom < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# The error display's caption is the application title, the program's file name.
error_box() {
    xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name '^raveridizi$'
}

no_error_box() {
    ! error_box
}

dismiss_error_box() {
    local box
    box=$(error_box | head -n 1) || fail "no error box to dismiss"
    wait_for 5 test "$(xdotool getactivewindow)" = "$box" || fail "the error box does not have the focus"
    xdotool key Return
    wait_for 5 no_error_box || fail "the error box did not close"
}

shot() {
    import -window root "$SHOTS/$1.png"
}
