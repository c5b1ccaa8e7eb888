#!/usr/bin/env bash
# cli-manpage.sh HELP2MAN PROGRAM INCLUDE OUTPUT: writes raveridizi-cli's
# gzipped manual page from the program's own help. help2man turns the overall
# --help into the page; each command named there gets a subsection made from
# its `COMMAND --help`; INCLUDE adds what the help does not say.
set -euo pipefail
help2man=$1 program=$2 include=$3 output=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The help names the settings file under the home folder; the page names it
# as it is for every user, not for whoever builds the page.
export HOME='~'
unset XDG_CONFIG_HOME

# The commands are the lines that start with a name under "Commands:".
commands=$("$program" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || { echo "cli-manpage.sh: no commands in '$program --help'" >&2; exit 1; }

{
    echo '[COMMANDS]'
    for command in $commands; do
        usage=$("$program" "$command" --help | sed -n '1s/^Usage: //p')
        [ -n "$usage" ] || { echo "cli-manpage.sh: '$command --help' has no usage line" >&2; exit 1; }
        echo ".SS \"${usage//-/\\-}\""
        # The command's page, less its title, name and synopsis; its sections
        # become paragraphs of this subsection. In an include file help2man
        # reads a line that starts with "[" as a section's name and one that
        # starts with "/" as a pattern: roff's zero-width \& keeps such a line
        # of the help ("[abc] one of the letters listed") as text.
        "$help2man" --no-info --no-discard-stderr --help-option="$command --help" \
            --version-string=unused "$program" \
            | sed -n '/^\.SH DESCRIPTION/,$p' \
            | sed -e '1d' -e 's/^\.SH OPTIONS$/.PP\nOptions:/' -e 's/^\.SS "\(.*\)"$/.PP\n\1/' \
                  -e 's|^\([[/]\)|\\\&\1|'
    done
} >"$work/commands.h2m"

"$help2man" --no-info --no-discard-stderr \
    --name='check words against a word-game list and look up their definitions' \
    --include="$include" --include="$work/commands.h2m" \
    --output="$work/page.1" "$program"
gzip -9n <"$work/page.1" >"$output"
