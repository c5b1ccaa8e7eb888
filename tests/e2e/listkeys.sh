#!/usr/bin/env bash
# The result list from the keyboard: with nothing selected, Down (or Home)
# selects the first item, also in a one-item list, so Enter looks it up; End
# selects the last. A click below the last item keeps the selection. Enter
# with nothing selected is the list's error, as ever.
source "$(dirname "$0")/desktop.sh"

start_desktop
start_dictionary
start_on_word_list

requests() {
    wc -l <"$DICTIONARY_REQUESTS"
}

# With "Only check word availability" ticked the list holds ZYZZYVA alone.
xdotool type --delay 20 zyzzyva
xdotool key Return
wait_for 10 eval '[ "$(requests)" -eq 1 ]' || fail "the check asked for $(requests) definitions"

WORD_PATH=$(head -n 1 "$DICTIONARY_REQUESTS")
for key in Down Home End; do
    before=$(requests)
    # From the query box: a check, then Tab into the list with nothing selected.
    xdotool key Return Tab "$key" Return shift+Tab
    wait_for 10 eval '[ "$(requests)" -eq $((before + 2)) ]' \
        || fail "$key did not select the only item: $((before + 2)) requests expected, $(requests) made"
    no_error_box || fail "an error box after $key and Enter"
    [ "$(tail -n 1 "$DICTIONARY_REQUESTS")" = "$WORD_PATH" ] \
        || fail "$key and Enter asked for $(tail -n 1 "$DICTIONARY_REQUESTS")"
done
shot listkeys-selected

# A click below the last item keeps the selection: Enter then looks it up.
read -r cx cy < <(client_origin)
before=$(requests)
xdotool key Return Tab Down
click $((cx + 24 + 40)) $((cy + 56 + 200))
xdotool key Return
wait_for 10 eval '[ "$(requests)" -eq $((before + 2)) ]' \
    || fail "Enter after a click below the list: $((before + 2)) requests expected, $(requests) made"
no_error_box || fail "an error box for Enter after a click below the list"
[ "$(tail -n 1 "$DICTIONARY_REQUESTS")" = "$WORD_PATH" ] \
    || fail "Enter after a click below the list asked for $(tail -n 1 "$DICTIONARY_REQUESTS")"
xdotool key shift+Tab

# Enter with nothing selected.
xdotool key Return Tab Return
wait_for 10 any error_boxes || fail "no error box for Enter without a selection"
shot listkeys-no-selection
dismiss_error_box
echo "PASS: Down, Home and End select from no selection; Enter without one is an error"
