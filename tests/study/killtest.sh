#!/bin/bash
# The cardbox under SIGKILL: studyanswers ($DRIVER) answers into one study
# file and is killed at random moments, at least 50 times, and started again
# after its last confirmed answer, until 1,000 answers are confirmed. Then
# the file must pass SQLite's integrity check and hold every confirmed
# answer: a kill loses at most the answer being recorded, never one that
# record() confirmed. Then two drivers answer 500 questions each into one
# file at the same time: no answer may fail, and all 1,000 must be there.
#
# Waits read the driver's output as it comes, each bounded (read -t).
set -euo pipefail

: "${DRIVER:?the studyanswers program}"
if ! command -v sqlite3 >/dev/null; then
    echo "SKIP: the sqlite3 program is missing (apt-get install sqlite3)"
    exit 77
fi

work=$(mktemp -d)
driver_pid=
cleanup() {
    if [[ -n $driver_pid ]]; then kill -KILL "$driver_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

file=$work/study.sqlite
confirmed=$work/confirmed
errors=$work/errors
: >"$confirmed"
: >"$errors"
mkfifo "$work/out"

wanted=1000
least_kills=50
kills=0
last=0
while ((last < wanted || kills < least_kills)); do
    "$DRIVER" "$file" $((last + 1)) 999999 >"$work/out" 2>>"$errors" &
    driver_pid=$!
    exec {out}<"$work/out"
    # Killed after a random number of answers, at a random moment of the next.
    stop_after=$((RANDOM % 40 + 1))
    seen=0
    while ((seen < stop_after)); do
        IFS= read -r -t 30 -u "$out" line || fail "the driver stopped answering (after $seen answers, kill $kills)"
        [[ $line == "confirmed "* ]] || fail "unexpected output: $line"
        echo "${line#confirmed }" >>"$confirmed"
        seen=$((seen + 1))
    done
    sleep "0.00$((RANDOM % 10))"
    kill -KILL "$driver_pid"
    # What it confirmed before it died counts too.
    while IFS= read -r -t 30 -u "$out" line; do
        [[ $line == "confirmed "* ]] && echo "${line#confirmed }" >>"$confirmed"
    done
    exec {out}<&-
    wait "$driver_pid" 2>/dev/null || true
    driver_pid=
    kills=$((kills + 1))
    last=$(tail -n 1 "$confirmed")
done
echo "killed $kills times, $(wc -l <"$confirmed") answers confirmed"

[[ ! -s $errors ]] || fail "answers failed: $(head -n 5 "$errors")"
check=$(sqlite3 "$file" 'PRAGMA integrity_check')
[[ $check == ok ]] || fail "integrity check: $check"
sqlite3 "$file" 'SELECT DISTINCT question FROM answers' | sort >"$work/present"
printf 'Q%06d\n' $(cat "$confirmed") | sort -u >"$work/expected"
missing=$(comm -23 "$work/expected" "$work/present")
[[ -z $missing ]] || fail "confirmed answers lost: $(echo "$missing" | head -n 5 | tr '\n' ' ')"
echo "every confirmed answer is in the file"

# Two programs on one file at once.
shared=$work/shared.sqlite
"$DRIVER" "$shared" 1 500 A >"$work/a" 2>"$work/a.errors" &
a=$!
"$DRIVER" "$shared" 1 500 B >"$work/b" 2>"$work/b.errors" &
b=$!
wait "$a" || fail "the first driver failed: $(head -n 5 "$work/a.errors")"
wait "$b" || fail "the second driver failed: $(head -n 5 "$work/b.errors")"
[[ ! -s $work/a.errors && ! -s $work/b.errors ]] || fail "answers failed: $(head -n 5 "$work/a.errors" "$work/b.errors")"
[[ $(grep -c '^confirmed ' "$work/a") == 500 && $(grep -c '^confirmed ' "$work/b") == 500 ]] ||
    fail "not every answer was confirmed"
count=$(sqlite3 "$shared" 'SELECT COUNT(DISTINCT question) FROM answers')
[[ $count == 1000 ]] || fail "$count answers of 1000 in the shared file"
check=$(sqlite3 "$shared" 'PRAGMA integrity_check')
[[ $check == ok ]] || fail "integrity check of the shared file: $check"
echo "two drivers at once: all 1000 answers saved"
