#!/usr/bin/env bash
# Study mode on a real desktop, as a player meets it: a pattern search, then
# Ctrl+6 and a quiz of five alphagrams on it, each answer typed and sent with
# Enter, its verdict and the quiz's progress read over AT-SPI as a screen
# reader reads them, Enter to the next; at the end the outcome, and the study
# file holds the five answers. The screenshot of a question with its verdict
# is the README's picture: with STUDY_PICTURE set, it is written there too.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/sessionbus.sh"

start_desktop
start_session_bus
start_accessibility
export XDG_DATA_HOME="$WORK/data"
STUDY_FILE="$XDG_DATA_HOME/Raveridizi/study.sqlite"

# The label of the window whose name starts with "$1: ".
label() {
    a11y named label | grep "^$1: "
}

mkdir "$WORK/list"
printf '%s\n' act cat ate eat tea bat tab dog god zoo eats seat >"$WORK/list/enable1.txt"
start_program "$WORK/list" "Raveridizi Word Tools"
wait_for 10 is_active "$WINDOW" || fail "the window is not active"
expect_reading "the status bar" "$WORK/list/enable1.txt: 12 words" eval "a11y named label | grep enable1"

xdotool key ctrl+3
xdotool type --delay 20 '???'
expect_reading "the count of the search" "10 words" eval "a11y named label | grep -x '[0-9]* words*'"

xdotool key ctrl+6
expect_reading "the last search" "Last search: Pattern ???: 10 words" label "Last search"
expect_reading "what is due" "Due: Due today: 0 · tomorrow: 0" label Due
# On Linux a combo box reads as its choice; its label names it.
expect_reading "the focus on the quiz kind" "combo box: Anagrams" eval "a11y focus | head -n 1"
shot study-setup
xdotool key alt+s

# Question, what is typed, the verdict: one alphagram of each set of
# anagrams, in the order of the list; AET is answered short of TEA.
n=0
while IFS='|' read -r question typed verdict; do
    n=$((n + 1))
    expect_reading "the progress of question $n" "Progress: Question $n of 5 · $((5 - n)) left" label Progress
    expect_reading "question $n" "Question: $question" label Question
    expect_reading "the verdict before the answer" "Verdict: none" label Verdict
    xdotool type --delay 20 "$typed"
    xdotool key Return
    expect_reading "the verdict on $question" "Verdict: $verdict" label Verdict
    if [ "$question" = AET ]; then
        expect_reading "what was missed" "Marking: Found: ATE EAT
Missed: TEA" eval "a11y named label | grep -A1 '^Marking: '"
        expect_reading "the answers with their hooks" "ATE
s EAT s
TEA" eval "a11y named 'list item'"
        shot study-verdict
        if [ -n "${STUDY_PICTURE:-}" ]; then
            import -window "$WINDOW" +dither -colors 16 -strip "png8:$STUDY_PICTURE" || fail "no picture written"
        fi
    fi
    xdotool key Return
done <<'EOF'
ACT|act cat|Right
AET|eat ate|Wrong
ABT|tab bat|Right
DGO|god dog|Right
OOZ|zoo|Right
EOF

expect_reading "the outcome" "Last quiz: Quiz done: 4 of 5 right." label "Last quiz"
# Nothing left to save: the answers are in the file while the program runs.
reads 5 sqlite3 "$STUDY_FILE" 'SELECT COUNT(*) FROM answers' \
    || fail "the study file holds $(sqlite3 "$STUDY_FILE" 'SELECT COUNT(*) FROM answers' 2>&1) answers, not 5"
reads "ABT|1
ACT|1
AET|0
DGO|1
OOZ|1" sqlite3 "$STUDY_FILE" "SELECT question, box FROM cards WHERE list = 'enable1.txt' AND kind = 'anagrams' ORDER BY question" \
    || fail "the cards: $(sqlite3 "$STUDY_FILE" 'SELECT * FROM cards' 2>&1)"
echo "PASS: a quiz on the last search is answered, read and kept"
