#!/usr/bin/env bash
# raveridizi-cli's bash completion, as bash runs it at a <TAB>: with Debian's
# bash-completion and the completion file the package installs, on the built
# program. Command names, a command's own options, and files after --file.
set -uo pipefail
source /usr/share/bash-completion/bash_completion || exit 1
source "$COMPLETION" || exit 1
PATH=$(dirname "$CLI"):$PATH
failures=0

# What <TAB> at the end of LINE offers, sorted, on one line.
offered() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _raveridizi_cli raveridizi-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

expect() {
    local line=$1 wanted=$2 got
    got=$(offered "$line")
    if [ "$got" = "$wanted" ]; then
        echo "ok: '$line<TAB>' offers '$got'"
    else
        echo "FAIL: '$line<TAB>' offers '$got', not '$wanted'"
        failures=$((failures + 1))
    fi
}

expect 'raveridizi-cli an' 'anagram'
expect 'raveridizi-cli ' 'anagram check define extract hooks judge search study'
expect 'raveridizi-cli --' '--help --version'
expect 'raveridizi-cli search --' \
    '--begins --blanks --contains --ends --excludes --file --help --includes --length --limit --order'
expect 'raveridizi-cli anagram --s' '--sub'
expect 'raveridizi-cli check --all --f' '--file'
expect 'raveridizi-cli define --' '--crlf --help --markup'
# A word is not completed; a file is, after --file and for extract.
expect 'raveridizi-cli check zym' ''
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
touch "$files/list-one.txt" "$files/list-two.txt"
expect "raveridizi-cli check --file $files/list-" "$files/list-one.txt $files/list-two.txt"
expect "raveridizi-cli extract $files/list-o" "$files/list-one.txt"

((failures == 0))
