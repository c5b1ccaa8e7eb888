#!/usr/bin/env bash
# The program on a fresh Debian 13 system, from a clean copy of the source:
# a minimal system made by debootstrap, given the packages that ./dev.sh names
# for the build and the unit tests, builds it as the ci preset does (warnings
# as errors, with Debian 13's compiler, Qt and libraries), passes the unit
# tests and makes the .deb, whose dependencies are Debian 13's own libraries;
# a second fresh Debian 13 installs that .deb with apt, and there
# raveridizi-cli checks words in the installed list and defines one.
#
#   SOURCE  the source tree; the copy is what git lists, as it stands in the
#           working tree, and no build tree
#   COMPILER_CACHE  kept between runs of this build tree: the compiler's cache
#   DEBIAN_CACHE    kept between runs: the minimal system and the packages apt
#           fetched (see debian-system.sh)
set -u
here=$(dirname "$(readlink -f "$0")")
: "${SOURCE:?}" "${COMPILER_CACHE:?}"
source "$here/debian-system.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# phase_done WHAT: prints how long WHAT took since the last phase ended.
phase_start=$SECONDS
phase_done() {
    echo "TIME: $1 in $((SECONDS - phase_start)) s"
    phase_start=$SECONDS
}

mapfile -t packages < <("$SOURCE/dev.sh" packages build unit)
((${#packages[@]})) || fail "./dev.sh packages build unit named no package"

build=$WORK/build
debian_system trixie "$build"
phase_done "minimal system ready"

mkdir "$build/src"
if git -C "$SOURCE" rev-parse --show-toplevel >/dev/null 2>&1; then
    git -C "$SOURCE" ls-files -z --cached --others --exclude-standard \
        | tar -C "$SOURCE" --null --ignore-failed-read -T - -cf - | tar -C "$build/src" -xf -
else
    tar -C "$SOURCE" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$build/src" -xf -
fi
[ -f "$build/src/CMakePresets.json" ] || fail "the copy of $SOURCE lacks CMakePresets.json"

# dpkg-dev and file: CPack's dpkg-shlibdeps and its search for programs.
in_root "$build" apt-get install -y -q --no-install-recommends "${packages[@]}" dpkg-dev file ccache \
    >"$WORK/apt.log" 2>&1 || fail "installing the build packages failed: $(tail -n 30 "$WORK/apt.log")"
keep_fetched trixie "$build"
phase_done "$(grep -o '[0-9]* newly installed' "$WORK/apt.log") for the build"

# The ci preset as ./dev.sh test builds it, less the benchmarks and the
# debugging information, which the tests do not use. The compiler's cache
# moves in for the build and back out after it.
[ -d "$COMPILER_CACHE/ccache-trixie" ] && mv "$COMPILER_CACHE/ccache-trixie" "$build/ccache"
in_root "$build" env CCACHE_DIR=/ccache CCACHE_MAXSIZE=500M sh -c '
    cd /src && cmake --preset ci -DRAVERIDIZI_BUILD_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" && cmake --build --preset ci -j2' \
    >"$WORK/build.log" 2>&1
status=$?
[ -d "$build/ccache" ] && mkdir -p "$COMPILER_CACHE" && mv "$build/ccache" "$COMPILER_CACHE/ccache-trixie"
((status == 0)) || fail "the build failed: $(grep -E -A12 'error|Error' "$WORK/build.log" | head -n 60)"
phase_done "built"

in_root "$build" sh -c "cd /src && ctest --preset ci -j2 -LE '^(e2e|packaging)\$'" >"$WORK/ctest.log" 2>&1 \
    || fail "unit tests failed: $(grep -Ev '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$WORK/ctest.log" | tail -n 80)"
grep -E 'tests passed' "$WORK/ctest.log"
phase_done "unit tests passed"

in_root "$build" cpack -G DEB -B /tmp/deb --config /src/build/ci/CPackConfig.cmake >"$WORK/cpack.log" 2>&1 \
    || fail "cpack failed: $(tail -n 30 "$WORK/cpack.log")"
debs=("$build"/tmp/deb/raveridizi_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no package: $(tail -n 30 "$WORK/cpack.log")"
deb=$WORK/${debs[0]##*/}
mv "${debs[0]}" "$deb"
rm -rf "$build"
echo "Depends: $(dpkg-deb --field "$deb" Depends)"
phase_done "packaged"

fresh=$WORK/fresh
debian_system trixie "$fresh"
install_deb "$fresh" "$deb"
check_cli "$fresh"
phase_done "installed and checked"
echo "PASS: ${deb##*/}, built on Debian 13 from a clean copy, installs there and checks and defines words"
