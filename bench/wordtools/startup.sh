#!/usr/bin/env bash
# Whole-process start of both windows on a real X desktop (Xvfb + icewm):
# from starting the program in the folder of the bundled list until its
# window is on screen, each run in turn, with the median of each.
#
#   bench/wordtools/startup.sh [build folder]    (default: the ci build)
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(readlink -f "${1:-$root/build/ci}")
export PROGRAM=$build/app/raveridizi SHOTS=${TMPDIR:-/tmp}
source "$root/tests/e2e/desktop.sh"
start_desktop
cd "$root/data"
runs=${RUNS:-11}
for program in "app/raveridizi:Raveridizi 1.0 beta" "wordtools/raveridizi-tools:Raveridizi Word Tools"; do
    binary=${program%%:*} title=${program#*:} times=()
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$build/$binary" >/dev/null 2>&1 &
        pid=$!
        wait_for 20 xdotool search --onlyvisible --pid "$pid" --name "$title" || fail "$binary showed no window"
        times+=($((($(date +%s%N) - start) / 1000000)))
        kill "$pid"
        wait "$pid" 2>/dev/null
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$((runs / 2 + 1))p")
    echo "$(basename "$binary"): to a window on screen, median $median ms (${times[*]})"
done
