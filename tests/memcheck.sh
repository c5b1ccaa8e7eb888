#!/usr/bin/env bash
# valgrind memcheck over the library tests of a build (default build/ci): a
# test fails when memcheck reports an invalid access or a leak (definitely or
# indirectly lost). Takes minutes; each test's report goes to
# <build>/memcheck/<test>.log, and its summary is printed. memcheck.supp
# holds the one report about code not ours that is not a fault.
#
#   tests/memcheck.sh [build folder] [test name...]
set -euo pipefail
build=$(readlink -f "${1:-build/ci}")
suppressions=$(dirname "$(readlink -f "$0")")/memcheck.supp
shift || true
tests=("$@")
((${#tests[@]})) || tests=(common/tst_common words/tst_wordfile words/tst_wordsearch words/tst_wordindex
    definitions/tst_xmldocument definitions/tst_definitionextraction
    definitions/tst_definitionrequest definitions/tst_fetchfaults
    definitions/tst_definitionsource definitions/tst_wordnetdictionary definitions/tst_dictddatabase
    definitions/tst_gcidelayout definitions/tst_dictserver)

mkdir -p "$build/memcheck"
status=0
for test in "${tests[@]}"; do
    log=$build/memcheck/${test##*/}.log
    start=$SECONDS
    # valgrind cannot follow code that PCRE2 compiles at run time (a test's
    # QRegularExpression): it would report the JIT's own reads.
    if QT_QPA_PLATFORM=offscreen QT_ENABLE_REGEXP_JIT=0 valgrind --tool=memcheck --leak-check=full \
        --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
        --suppressions="$suppressions" --error-exitcode=99 --log-file="$log" "$build/tests/$test" >"$log.out" 2>&1; then
        result=passed
    else
        result="FAILED (exit $?)"
        status=1
    fi
    echo "${test##*/}: $result in $((SECONDS - start)) s;" \
        "$(grep -E 'ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== //')"
    grep -E 'definitely lost|indirectly lost' "$log" | sed 's/^==[0-9]*== /    /'
done
exit $status
