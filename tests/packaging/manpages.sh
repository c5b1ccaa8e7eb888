# Sourced by the package tests, which define fail().
#
# check_manpages MANDIR: `man NAME` with MANPATH=MANDIR shows the manual page
# of each program, gzipped in MANDIR/man1, and renders it without a warning.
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
    done
}
