#!/usr/bin/env bash
# Peak memory (maximum resident set) of the two windows, each started in the
# folder of the bundled list on the offscreen platform and ended after
# $SECONDS_UP seconds: the main window idle (it reads the list only on a
# check), and the word tools with the whole list read into its index.
#
#   bench/wordtools/memory.sh [build folder]    (default: the ci build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(readlink -f "${1:-$root/build/ci}")
up=${SECONDS_UP:-3}
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
cd "$root/data"
for program in app/raveridizi wordtools/raveridizi-tools; do
    # time(1) reports the program's peak even though timeout ends it.
    XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen \
        /usr/bin/time -f "$(basename "$program"): peak %M KiB" \
        timeout -s TERM "$up" "$build/$program" 2>&1 >/dev/null | grep 'peak' || true
done
