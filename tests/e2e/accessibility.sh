#!/usr/bin/env bash
# The program as a screen reader reads it, over AT-SPI: every control has a
# role and a name to speak, the definition panel reads its text, the result
# list its words, the markup window its answer; Tab goes from the query box to
# the list, the check box and the Markup button (once shown), and back.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/sessionbus.sh"

start_desktop
start_session_bus
start_accessibility
start_dictionary
start_on_word_list

expect_reading "the window at start" "$WINDOW_AT_START" a11y tree

QUERY_READY="text: Word
  value: Enter your word here
  selected: Enter your word here"
expect_reading "the focus at start" "$QUERY_READY" a11y focus

# Tab and what it reaches, from the query box back to it; the Markup button is
# left out while it is hidden. Tab selects the query box's whole text.
tab_round() {
    local step
    for step in "$@"; do
        xdotool key Tab
        expect_reading "Tab towards $step" "$step" a11y focus
    done
}
tab_round "list: Matching words" "check box: Only check word availability" "$QUERY_READY"

xdotool type --delay 20 zyzzyva
xdotool key Return
expect_reading "the window after a check" "application: Raveridizi
  frame: Raveridizi 1.0 beta :: by Deruzazi
    label: Definition
    text: Word
    list: Matching words
      list item: ZYZZYVA
    check box: Only check word availability
    push button: Markup" a11y tree
expect_reading "the definition" "'ZYZZYVA\n\n1. a tropical American weevil\n\n'" a11y text Definition

QUERY_TYPED="text: Word
  value: zyzzyva
  selected: zyzzyva"
# In a list of words, the focus is on its current word.
tab_round "list item: ZYZZYVA" "check box: Only check word availability" "push button: Markup" "$QUERY_TYPED"

# With the box unticked, the list holds the words that contain the query too.
tab_round "list item: ZYZZYVA" "check box: Only check word availability"
xdotool key space
tab_round "push button: Markup" "$QUERY_TYPED"
xdotool key Return
expect_reading "the list of an unticked check" "    list: Matching words
      list item: ZYZZYVA
      list item: zyzzyvas" eval 'a11y tree | sed -n "/list:/,/check box:/p" | sed "\$d"'

# The markup window, opened from its button, and the focus back on the button
# once it is closed.
tab_round "list item: ZYZZYVA" "check box: Only check word availability" "push button: Markup"
xdotool key space
expect_reading "the markup window" "  dialog: Markup
    text: Dictionary answer" eval 'a11y tree | grep -A 1 "^  dialog"'
a11y text "Dictionary answer" | grep -q -F '<hw>zyzzyva</hw>' \
    || fail "the markup window reads $(a11y text "Dictionary answer")"
shot accessibility-markup
xdotool key alt+F4
expect_reading "the focus after the markup window closed" "push button: Markup" a11y focus
echo "PASS: roles, names, the list, the definition, the answer and the Tab order read through AT-SPI"
