#!/bin/sh
# in-root.sh ROOT COMMAND...: runs COMMAND inside the Debian system at ROOT,
# with a clean environment (DISPLAY passed on) and its own /proc. The mount
# lives in a private mount namespace, so nothing stays mounted when COMMAND
# ends, and every step execs, so COMMAND keeps this script's process id.
root=$1
shift
exec unshare --mount --propagation private \
    sh -c 'mount -t proc proc "$0/proc" && exec chroot "$0" "$@"' "$root" \
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
