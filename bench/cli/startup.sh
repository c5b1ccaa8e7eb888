#!/usr/bin/env bash
# Whole-process time of `raveridizi-cli check zymurgy` beside
# `grep -Fixc zymurgy enable1.txt`, run side by side in the folder of the
# bundled list, with the page faults of one run of each (on a virtual
# machine, mapping the shared libraries dominates a short run).
#
#   bench/cli/startup.sh [path/to/raveridizi-cli]    (default: the ci build)
#
# Needs hyperfine. grep prints 0 and exits 1 here: the list's CR LF line ends
# keep -x from matching, but it reads the whole file all the same.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cli=$(readlink -f "${1:-$root/build/ci/cli/raveridizi-cli}")
cd "$root/data"

check=("$cli" check zymurgy)
grep=(grep -Fixc zymurgy enable1.txt)
for command in check grep; do
    declare -n argv=$command
    /usr/bin/time -f "$command: %R minor page faults, %e s" "${argv[@]}" >/dev/null || true
done
hyperfine -N -i --warmup 10 --runs "${RUNS:-200}" "${check[*]}" "${grep[*]}"
