#!/usr/bin/env bash
# `cmake --install` to two prefixes: each gets the programs, the word list, a
# desktop entry for each window that starts it in the list's folder, their
# icons at every size, the AppStream metadata, the manual pages that `man` finds by name and
# the copyright and changelog; the freedesktop and AppStream validators accept
# what was installed without a remark.
#
#   CMAKE  cmake    BUILD  the build tree to install    SOURCE  the source tree
#   VERSION  the project version
set -u
: "${CMAKE:?}" "${BUILD:?}" "${SOURCE:?}" "${VERSION:?}"
here=$(dirname "$(readlink -f "$0")")
source "$here/manpages.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL [$prefix]: $*" >&2
    failures=$((failures + 1))
}

# entry_value KEY FILE: the value of KEY in a desktop entry.
entry_value() {
    sed -n "s/^$1=//p" "$2"
}

# The keys that common/settings.cpp reads, each as text("Key", default).
mapfile -t settings < <(grep -o 'text("[A-Za-z]*"' "$SOURCE/common/settings.cpp" | cut -d '"' -f 2)
((${#settings[@]})) || { echo "FAIL: no settings found in common/settings.cpp" >&2; exit 1; }

for prefix in /usr /opt/raveridizi; do
    root=$work/root-${prefix//\//-}
    if ! DESTDIR=$root "$CMAKE" --install "$BUILD" --prefix "$prefix" >"$work/install.log" 2>&1; then
        fail "cmake --install failed: $(cat "$work/install.log")"
        continue
    fi
    dir=$root$prefix

    [ -x "$dir/bin/raveridizi" ] || fail "no program in bin/"
    [ -x "$dir/bin/raveridizi-cli" ] || fail "no raveridizi-cli in bin/"
    # extract runs in the definitions program, found from bin/: an answer
    # without an entry gives 1, where a program not found would give 2.
    HOME=$work "$dir/bin/raveridizi-cli" extract - <<<'<entry_list/>' >/dev/null 2>"$work/extract.err"
    status=$?
    [ "$status" -eq 1 ] || fail "raveridizi-cli extract exited $status: $(cat "$work/extract.err")"
    cmp -s "$SOURCE/data/enable1.txt" "$dir/share/raveridizi/enable1.txt" \
        || fail "share/raveridizi/enable1.txt is not the bundled word list"

    # Each program has its entry, started in the list's folder, and its icon at every size.
    for program in raveridizi raveridizi-tools; do
        [ -x "$dir/bin/$program" ] || fail "no $program in bin/"
        entry=$dir/share/applications/$program.desktop
        if [ -f "$entry" ]; then
            # The programs read enable1.txt from their working folder.
            [ "$(entry_value Path "$entry")" = "$prefix/share/raveridizi" ] \
                || fail "$program: Path=$(entry_value Path "$entry"), expected $prefix/share/raveridizi"
            [ "$(entry_value Exec "$entry")" = $program ] || fail "$program: Exec=$(entry_value Exec "$entry")"
            [ "$(entry_value Icon "$entry")" = $program ] || fail "$program: Icon=$(entry_value Icon "$entry")"
            report=$(desktop-file-validate "$entry" 2>&1) && [ -z "$report" ] \
                || fail "desktop-file-validate: $report"
        else
            fail "no desktop entry $program.desktop in share/applications/"
        fi

        icons=$dir/share/icons/hicolor
        [ -f "$icons/scalable/apps/$program.svg" ] || fail "no scalable icon $program.svg"
        for size in 32 64 128 256; do
            icon=$icons/${size}x$size/apps/$program.png
            actual=$(identify -format '%wx%h' "$icon" 2>/dev/null)
            [ "$actual" = "${size}x$size" ] || fail "$icon is '${actual:-missing}', expected ${size}x$size"
        done
    done

    metainfo=("$dir"/share/metainfo/*.metainfo.xml)
    if [ -f "${metainfo[0]}" ]; then
        # Errors and warnings fail; infos and pedantic remarks are advice.
        for check in validate validate-tree; do
            # The tree check also finds the entry and icon that the metadata names.
            [ $check = validate ] && what=("${metainfo[@]}") || what=("$dir")
            report=$(appstreamcli $check --no-net "${what[@]}" 2>&1) && ! grep -Eq '^[EW]: ' <<<"$report" \
                || fail "appstreamcli $check: $report"
        done
        # The newest release is this version, as in the changelog.
        release=$(grep -o -m 1 '<release version="[^"]*"' "${metainfo[0]}" | cut -d '"' -f 2)
        [ "$release" = "$VERSION" ] || fail "the newest AppStream release is '$release', not $VERSION"
        # Its screenshots are the README's, kept in docs/.
        shots=$(grep -o '<image>[^<]*</image>' "${metainfo[0]}" | sed 's|.*/docs/\([^<]*\)</image>|\1|')
        [ "$(wc -l <<<"$shots")" -ge 3 ] || fail "AppStream shows fewer than three screenshots: $shots"
        for shot in $shots; do
            [ -f "$SOURCE/docs/$shot" ] || fail "AppStream names the screenshot $shot, which docs/ lacks"
        done
    else
        fail "no AppStream metadata in share/metainfo/"
    fi

    check_manpages "$dir/share/man"
    # NEWS and the Debian changelog open with this version.
    news=$(sed -n 's/^\* \([0-9.]*\) .*/\1/p' "$SOURCE/NEWS" | head -1)
    [ "$news" = "$VERSION" ] || fail "NEWS opens with '$news', not $VERSION"
    changelog=$(sed -n '1s/^raveridizi (\([^)]*\)).*/\1/p' "$SOURCE/packaging/changelog")
    [ "$changelog" = "$VERSION" ] || fail "the changelog opens with '$changelog', not $VERSION"
    # The window's page documents every setting the program reads.
    page=$(gzip -dc "$dir/share/man/man1/raveridizi.1.gz" 2>/dev/null)
    for key in "${settings[@]}"; do
        grep -Eq "^\.B $key\$" <<<"$page" || fail "raveridizi(1) does not document the setting $key"
    done

    doc=$dir/share/doc/raveridizi
    [ -f "$doc/copyright" ] || fail "no share/doc/raveridizi/copyright"
    top=$(gzip -dc "$doc/changelog.gz" 2>/dev/null | sed -n '1s/^raveridizi (\([^)]*\)).*/\1/p')
    [ "$top" = "$VERSION" ] || fail "the changelog's first entry is '$top', not $VERSION"
done

((failures == 0)) || exit 1
echo "PASS: installs to /usr and /opt/raveridizi validate"
