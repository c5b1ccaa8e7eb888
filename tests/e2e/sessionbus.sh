# The session bus and the desktop services on it, for the end-to-end tests
# that reach the program over D-Bus. Source it after desktop.sh; call the
# starts after start_desktop (which leaves the tests without a session bus) and
# before the program starts, which looks for these services once, as it starts.
#
#   start_session_bus       a session bus of the test's own; exports its address
#   start_panel             the panel's side of the StatusNotifierItem tray
#                           (panel.py watch): a watcher with a host registered;
#                           sets PANEL_PID
#   panel ARGS...           panel.py ARGS: items, describe ITEM, Activate ITEM...
#   sni_items               the items registered with the panel, one a line
#   start_accessibility     the accessibility bus, switched on, as a desktop
#                           with a screen reader has it
#   a11y COMMAND [ARGS...]  a11y.py COMMAND PROGRAM_PID ARGS: what a screen
#                           reader reads of the program (tree, focus, text NAME)
#   reads EXPECTED CMD...   true when CMD prints exactly EXPECTED
#   expect_reading WHAT EXPECTED CMD...
#                           waits for CMD to print EXPECTED; fails showing both
#   WINDOW_AT_START         what a11y tree reads of the program right after it
#                           has started

WINDOW_AT_START="application: Raveridizi
  frame: Raveridizi 1.0 beta :: by Deruzazi
    label: Definition
    text: Word
    list: Matching words
    check box: Only check word availability"

# Debian's own interpreter: the gi, dbus and pyatspi modules are its.
PYTHON=/usr/bin/python3
E2E_DIR=$(dirname "${BASH_SOURCE[0]}")

start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$WORK/session-bus" >>"$WORK/session-bus.log" 2>&1 &
    PIDS+=($!)
    wait_for 10 test -s "$WORK/session-bus" || fail "the session bus did not start: $(cat "$WORK/session-bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/session-bus")
    export DBUS_SESSION_BUS_ADDRESS
}

start_panel() {
    "$PYTHON" -u "$E2E_DIR/panel.py" watch >"$WORK/panel.out" 2>"$WORK/panel.log" &
    PANEL_PID=$!
    PIDS+=($PANEL_PID)
    wait_for 10 grep -q -x ready "$WORK/panel.out" || fail "the panel stand-in did not start: $(cat "$WORK/panel.log")"
}

panel() {
    "$PYTHON" "$E2E_DIR/panel.py" "$@"
}

sni_items() {
    panel items
}

# Asks the bus, not the service: a call to the service would have the bus start
# one more launcher, with accessibility off.
a11y_bus_running() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.a11y.Bus | grep -q 'boolean true'
}

start_accessibility() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >>"$WORK/a11y.log" 2>&1 &
    PIDS+=($!)
    wait_for 10 a11y_bus_running || fail "the accessibility bus did not start: $(cat "$WORK/a11y.log")"
}

a11y() {
    local command=$1; shift
    "$PYTHON" "$E2E_DIR/a11y.py" "$command" "$PROGRAM_PID" "$@"
}

reads() {
    local expected=$1; shift
    [ "$("$@" 2>/dev/null)" = "$expected" ]
}

expect_reading() {
    local what=$1 expected=$2; shift 2
    wait_for 10 reads "$expected" "$@" || fail "$what: read
$("$@" 2>&1)
expected
$expected"
}
