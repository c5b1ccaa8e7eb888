#!/usr/bin/env bash
# Builds Raveridizi on Debian 12 or 13 and either starts it or runs every
# test, installing first whatever packages the machine lacks.
#
#   ./dev.sh run     build (release) and start the program on the bundled list
#   ./dev.sh test    build (with tests, warnings as errors) and run every test:
#                    on an optimised build, the library tests again under
#                    valgrind, the unit tests again under AddressSanitizer and
#                    UBSan, then each fuzz target for 40 seconds
#   ./dev.sh packages PURPOSE...
#                    print the packages of those purposes (build, unit,
#                    desktop, packaging, checkers), one a line
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

# The Debian packages, one list per purpose. Debian 12 and 13 name them alike;
# clang, llvm and libclang-rt-dev are each release's default LLVM (14 on
# Debian 12, 19 on 13), which the fuzz preset's clang++ follows.
build_packages=(cmake make g++ pkg-config qt6-base-dev libqt6sql6-sqlite libxcb1-dev libcurl4-openssl-dev libxml2-dev
    help2man wordnet-dev wordnet-base zlib1g-dev dict-gcide fonts-wine)
# What the unit tests need beside the build.
unit_packages=(libcpp-httplib-dev libssl-dev libbrotli-dev openssl dictd dictfmt dictzip sqlite3)
# The end-to-end tests on a real X desktop.
desktop_packages=(xvfb icewm xdotool x11-utils imagemagick xauth python3 weston xwayland qt6-wayland
    dbus-daemon dbus-bin python3-dbus python3-gi at-spi2-core python3-pyatspi gir1.2-atspi-2.0)
# The install, the .deb and the fresh Debian systems it is installed on.
packaging_packages=(desktop-file-utils appstream dpkg-dev debootstrap zstd file
    lintian man-db python3-debian)
# valgrind, the sanitizers and libFuzzer.
checkers_packages=(valgrind clang llvm libclang-rt-dev)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' \
            || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc)
case "${1:-}" in
run)
    install_missing "${build_packages[@]}"
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs"
    # The program reads enable1.txt from its working folder.
    cd data
    exec ../build/release/app/raveridizi
    ;;
test)
    install_missing "${build_packages[@]}" "${unit_packages[@]}" "${desktop_packages[@]}" \
        "${packaging_packages[@]}" "${checkers_packages[@]}"
    cmake --preset ci >/dev/null
    cmake --build --preset ci -j "$jobs"
    # The unit tests side by side, then those that drive a real desktop or
    # build packages one at a time, on an otherwise quiet machine.
    ctest --preset ci -j "$jobs" -LE '^(e2e|packaging)$'
    ctest --preset ci -L '^(e2e|packaging)$' -E '^packaging_debian13$'
    tests/memcheck.sh build/ci

    # The build on a fresh Debian 13 needs neither the desktop nor a quiet
    # machine, and waits on Debian's mirror for much of its time: it runs
    # beside the checked builds below, and its report comes at the end.
    debian13_log=build/ci/packaging_debian13.log
    setsid -w ctest --preset ci -R '^packaging_debian13$' >"$debian13_log" 2>&1 &
    debian13=$!
    trap 'kill -- -$debian13 2>/dev/null' EXIT

    # The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j "$jobs"
    ctest --preset asan -j "$jobs" -LE '^(e2e|packaging)$'

    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    fuzz/run.sh 40 build/fuzz

    status=0
    wait "$debian13" || status=$?
    trap - EXIT
    cat "$debian13_log"
    exit "$status"
    ;;
packages)
    shift
    for purpose in "$@"; do
        declare -n list=${purpose}_packages 2>/dev/null && [ -n "${list+set}" ] \
            || { echo "$0 packages: no purpose '$purpose'" >&2; exit 2; }
        printf '%s\n' "${list[@]}"
        unset -n list
    done
    ;;
*)
    echo "usage: $0 run|test|packages PURPOSE..." >&2
    exit 2
    ;;
esac
