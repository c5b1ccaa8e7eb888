#!/bin/sh
# Starts an installed program as a desktop starts its menu entry: the Exec=
# command in the Path= folder, inside the Debian system at $DEBIAN_ROOT. The
# entry is $ENTRY, by default the main program's.
entry=$DEBIAN_ROOT/usr/share/applications/${ENTRY:-raveridizi.desktop}
path=$(sed -n 's/^Path=//p' "$entry")
command=$(sed -n 's/^Exec=//p' "$entry")
exec "$(dirname "$0")/in-root.sh" "$DEBIAN_ROOT" sh -c 'cd "$1" && exec $2' sh "$path" "$command"
