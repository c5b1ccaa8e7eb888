#!/usr/bin/env bash
# The program starts centred with the query box ready for typing; a typed
# word is checked, and a double-click on the word it lists hands the word's
# page on the web dictionary to the desktop's opener. A double-click with no
# word selected is an error, and opens nothing; one below the last line opens
# the selected word, as the selection stays.
source "$(dirname "$0")/desktop.sh"

start_desktop
start_dictionary
record_browser
start_on_word_list
shot lookup-start

# Only when the query box has the focus and its whole text selected does
# typing make the query "zyzzyva", whose exact match then tops the list.
xdotool type --delay 20 zyzzyva
xdotool key Return
read -r cx cy < <(client_origin)
list_x=$((cx + 24 + 40))
top_item_y=$((cy + 56 + 6))

# Nothing is selected after a check: the list says so, nothing is opened.
double_click "$list_x" $((top_item_y + 200))
wait_for 10 any error_boxes || fail "no error box for a double-click without a selection"
shot lookup-no-selection
xdotool key Return
wait_for 10 none error_boxes || fail "the error box did not close"
[ ! -s "$BROWSER_LOG" ] || fail "opened without a selection: $(cat "$BROWSER_LOG")"

double_click "$list_x" "$top_item_y"
wait_for 10 test -s "$BROWSER_LOG" || fail "nothing was handed to the desktop's opener"
shot lookup-opened
[ "$(cat "$BROWSER_LOG")" = "http://dictionary.test/zyzzyva" ] \
    || fail "opened \"$(cat "$BROWSER_LOG")\", expected http://dictionary.test/zyzzyva once"
[ -z "$(error_boxes)" ] || fail "an error box came with the lookup"

# Below the last line the selection stays: a double-click there opens the
# selected word again.
double_click "$list_x" $((top_item_y + 200))
wait_for 10 eval '[ "$(wc -l <"$BROWSER_LOG")" -eq 2 ]' || fail "a double-click below the selected word opened nothing"
no_error_box || fail "an error box for a double-click below the selected word"
[ "$(tail -n 1 "$BROWSER_LOG")" = "http://dictionary.test/zyzzyva" ] \
    || fail "the double-click below the list opened \"$(tail -n 1 "$BROWSER_LOG")\""
echo "PASS: start centred, check, lookup opened $(head -n 1 "$BROWSER_LOG"), also from below the list"
