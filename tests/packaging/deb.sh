#!/usr/bin/env bash
# CPack builds the Debian package from the build tree: its name and fields are
# right, dpkg-shlibdeps found the libraries the programs link, and it holds
# both programs, the word list, the desktop files, the manual pages that `man`
# finds by name and the copyright (in the machine-readable format) and
# changelog under /usr, with a desktop entry that starts the program in the
# installed list's folder; lintian finds no error and no warning in it.
#
#   CPACK    cpack              CPACK_CONFIG  the build tree's CPackConfig.cmake
#   VERSION  the project version     DEB_DIR  where the package goes
set -u
: "${CPACK:?}" "${CPACK_CONFIG:?}" "${VERSION:?}" "${DEB_DIR:?}"
here=$(dirname "$(readlink -f "$0")")
source "$here/manpages.sh"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$DEB_DIR"
"$CPACK" -G DEB -B "$DEB_DIR" --config "$CPACK_CONFIG" >"$DEB_DIR.log" 2>&1 || {
    cat "$DEB_DIR.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
}
deb=$DEB_DIR/raveridizi_${VERSION}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb; cpack made: $(ls "$DEB_DIR")" >&2; exit 1; }

field() {
    dpkg-deb --field "$deb" "$1"
}

[ "$(field Package)" = raveridizi ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "Version: $(field Version)"
[ "$(field Section)" = text ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# The description names the three programs and where definitions come from.
for text in raveridizi-tools raveridizi-cli WordNet GCIDE "DICT server" cardbox; do
    grep -qF "$text" <<<"$(field Description)" || fail "the Description does not mention $text"
done
for package in fonts-wine dict-gcide; do
    grep -qw "$package" <<<"$(field Recommends)" || fail "Recommends lacks $package: $(field Recommends)"
done

# Each library the program links, by its Debian package, with a version.
depends=$(field Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6sql6 libcurl4 libxml2 libstdc++6 libc6; do
    grep -Fq ", $package (>= " <<<", $depends" || fail "Depends lacks $package: $depends"
done
# The database that definitions without a service key come from.
grep -Eq '(^|, )wordnet-base(,|$| )' <<<"$depends" || fail "Depends lacks wordnet-base: $depends"
# The study cardbox's driver, a plugin that no library check finds.
grep -Eq '(^|, )libqt6sql6-sqlite(,|$| )' <<<"$depends" || fail "Depends lacks libqt6sql6-sqlite: $depends"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
expected=(
    ./usr/bin/raveridizi
    ./usr/bin/raveridizi-cli
    ./usr/bin/raveridizi-tools
    ./usr/libexec/raveridizi/raveridizi-cli-definitions
    ./usr/share/raveridizi/enable1.txt
    ./usr/share/applications/raveridizi.desktop
    ./usr/share/applications/raveridizi-tools.desktop
    ./usr/share/icons/hicolor/scalable/apps/raveridizi-tools.svg
    ./usr/share/icons/hicolor/256x256/apps/raveridizi-tools.png
    ./usr/share/icons/hicolor/scalable/apps/raveridizi.svg
    ./usr/share/icons/hicolor/32x32/apps/raveridizi.png
    ./usr/share/icons/hicolor/64x64/apps/raveridizi.png
    ./usr/share/icons/hicolor/128x128/apps/raveridizi.png
    ./usr/share/icons/hicolor/256x256/apps/raveridizi.png
    ./usr/share/doc/raveridizi/copyright
    ./usr/share/bash-completion/completions/raveridizi-cli
    ./usr/share/doc/raveridizi/changelog.gz
)
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
grep -Eqx '\./usr/share/metainfo/[^/]+\.metainfo\.xml' <<<"$contents" || fail "the package lacks AppStream metadata"
outside=$(grep -Ev '^\./usr/' <<<"$contents" | grep -vx './' ; grep '^\./usr/local/' <<<"$contents")
[ -z "$outside" ] || fail "files outside /usr or in /usr/local: $outside"

extract=$(mktemp -d)
trap 'rm -rf "$extract"' EXIT
dpkg-deb --extract "$deb" "$extract"
path=$(sed -n 's/^Path=//p' "$extract/usr/share/applications/raveridizi.desktop" 2>/dev/null)
[ "$path" = /usr/share/raveridizi ] || fail "the packaged entry has Path=$path"
file "$extract/usr/bin/raveridizi" | grep -q ', stripped' || fail "the program is not stripped"
check_manpages "$extract/usr/share/man"
# lintian reads no copyright file's format in a binary package.
report=$(/usr/bin/python3 "$here/copyright.py" "$extract/usr/share/doc/raveridizi/copyright" 2>&1) \
    || fail "copyright: $report"

# Errors and warnings fail; infos are shown. The package's overrides say why
# each is right.
lintian_report=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) \
    || fail "lintian: $lintian_report"

((failures == 0)) || exit 1
echo "PASS: $deb ($(du -k "$deb" | cut -f1) KiB); Depends: $depends"
[ -z "$lintian_report" ] || echo "lintian: $lintian_report"
