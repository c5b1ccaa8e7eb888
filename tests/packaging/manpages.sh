# Sourced by the package tests, which define fail().
#
# check_manpages MANDIR: `man NAME` with MANPATH=MANDIR shows the manual page
# of each program, gzipped in MANDIR/man1, renders it without a warning and
# with the sections a manual page of its kind has, in order; raveridizi-cli's
# page keeps the help's lines that look like help2man's own markup ("[abc]").
check_manpages() {
    local mandir=$1 name page found shown report
    for name in raveridizi raveridizi-tools raveridizi-cli; do
        page=$mandir/man1/$name.1.gz
        [ -f "$page" ] || { fail "no manual page $page"; continue; }
        found=$(MANPATH=$mandir man -w "$name" 2>&1)
        [ "$found" = "$page" ] || fail "man -w $name found '$found', not $page"
        shown=$(MANPATH=$mandir MANWIDTH=80 man "$name" 2>/dev/null)
        grep -Eq "^ +$name +- +[a-z]" <<<"$shown" || fail "man $name shows no NAME line: $(head -c 300 <<<"$shown")"
        report=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$report" ] || fail "$name(1) renders with warnings: $report"
        sections=$(grep -E '^[A-Z][A-Z ]+$' <<<"$shown" | paste -sd '|')
        [ "$sections" = "${manpage_sections[$name]}" ] \
            || fail "$name(1) has the sections '$sections', not '${manpage_sections[$name]}'"
    done
    shown=$(MANPATH=$mandir MANWIDTH=80 man raveridizi-cli 2>/dev/null)
    grep -Eq '^ +\[abc\] +one +tile' <<<"$shown" \
        || fail "raveridizi-cli(1) lost the line '[abc] one tile ...' of anagram --help"
}

declare -A manpage_sections=(
    [raveridizi]='NAME|SYNOPSIS|DESCRIPTION|OPTIONS|FILES|ENVIRONMENT|SETTINGS|OFFLINE DEFINITIONS|EXAMPLES|EXIT STATUS|REPORTING BUGS|SEE ALSO'
    [raveridizi-tools]='NAME|SYNOPSIS|DESCRIPTION|OPTIONS|STUDY|KEYS|FILES|ENVIRONMENT|EXAMPLES|EXIT STATUS|REPORTING BUGS|SEE ALSO'
    [raveridizi-cli]='NAME|SYNOPSIS|DESCRIPTION|OPTIONS|EXIT STATUS|COMMANDS|ENVIRONMENT|FILES|EXAMPLES|REPORTING BUGS|COPYRIGHT|SEE ALSO'
)
