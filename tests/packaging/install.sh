#!/usr/bin/env bash
# `cmake --install` to two prefixes: each gets the program, the word list, a
# desktop entry that starts the program in the list's folder, the icon at every
# size and the AppStream metadata, and the freedesktop and AppStream
# validators accept what was installed.
#
#   CMAKE  cmake    BUILD  the build tree to install    SOURCE  the source tree
set -u
: "${CMAKE:?}" "${BUILD:?}" "${SOURCE:?}"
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

for prefix in /usr /opt/raveridizi; do
    root=$work/root-${prefix//\//-}
    if ! DESTDIR=$root "$CMAKE" --install "$BUILD" --prefix "$prefix" >"$work/install.log" 2>&1; then
        fail "cmake --install failed: $(cat "$work/install.log")"
        continue
    fi
    dir=$root$prefix

    [ -x "$dir/bin/raveridizi" ] || fail "no program in bin/"
    cmp -s "$SOURCE/data/enable1.txt" "$dir/share/raveridizi/enable1.txt" \
        || fail "share/raveridizi/enable1.txt is not the bundled word list"

    entry=$dir/share/applications/raveridizi.desktop
    if [ -f "$entry" ]; then
        # The program reads enable1.txt from its working folder.
        [ "$(entry_value Path "$entry")" = "$prefix/share/raveridizi" ] \
            || fail "Path=$(entry_value Path "$entry"), expected $prefix/share/raveridizi"
        [ "$(entry_value Exec "$entry")" = raveridizi ] || fail "Exec=$(entry_value Exec "$entry")"
        [ "$(entry_value Icon "$entry")" = raveridizi ] || fail "Icon=$(entry_value Icon "$entry")"
        # Hints are advice (two main categories put the entry in two menus, as meant).
        report=$(desktop-file-validate "$entry" 2>&1) && ! grep -Eq ': (error|warning):' <<<"$report" \
            || fail "desktop-file-validate: $report"
    else
        fail "no desktop entry in share/applications/"
    fi

    icons=$dir/share/icons/hicolor
    [ -f "$icons/scalable/apps/raveridizi.svg" ] || fail "no scalable icon"
    for size in 32 64 128 256; do
        icon=$icons/${size}x$size/apps/raveridizi.png
        actual=$(identify -format '%wx%h' "$icon" 2>/dev/null)
        [ "$actual" = "${size}x$size" ] || fail "$icon is '${actual:-missing}', expected ${size}x$size"
    done

    metainfo=("$dir"/share/metainfo/*.metainfo.xml)
    if [ -f "${metainfo[0]}" ]; then
        report=$(appstreamcli validate --no-net "${metainfo[@]}" 2>&1) || fail "appstreamcli validate: $report"
        # The tree check also finds the entry and icon that the metadata names.
        report=$(appstreamcli validate-tree --no-net "$dir" 2>&1) || fail "appstreamcli validate-tree: $report"
    else
        fail "no AppStream metadata in share/metainfo/"
    fi
done

((failures == 0)) || exit 1
echo "PASS: installs to /usr and /opt/raveridizi validate"
