#!/bin/bash
# Why each failed test of the last ctest run of a tree failed: its failure lines (a failed
# expectation with what follows it, a sanitizer's report head, a failed test's name), read from
# ctest's own log. ctest -j interleaves the output of tests running at once, and a long log is often
# read only at its two ends; printed after the run, the reasons stand at its end.
#     tools/stress/failure_digest.sh TEST_TREE
# Prints nothing when the last run had no failed test.
set -u
log="${1:?usage: $0 TEST_TREE}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
function flush(   i, j, follow, printed) {
    if (name == "" || passed) return
    print "=== " name " failed after" took
    printed = 0
    for (i = 1; i <= n && printed < 60; ++i) {
        if (lines[i] ~ /: Failure$|ERROR: [A-Za-z]+Sanitizer/) {
            follow = lines[i] ~ /Sanitizer/ ? 12 : 8
            for (j = i; j <= n && j <= i + follow && printed < 60; ++j) { print lines[j]; ++printed }
            i = j - 1
        } else if (lines[i] ~ /^\[  FAILED  \] [^ ]+\.[^ ]+( \(|$)|^SUMMARY: [A-Za-z]+Sanitizer/) {
            print lines[i]; ++printed
        }
    }
    if (printed == 0) {
        print "(no failure line; the output ended with:)"
        for (i = (n > 15 ? n - 14 : 1); i <= n; ++i) print lines[i]
    }
}
/^[0-9]+\/[0-9]+ Testing: / { flush(); name = $3; n = 0; passed = 0; inOutput = 0; took = ""; next }
/^Output:$/ { inOutput = 1; next }
/^<end of output>$/ { inOutput = 0; next }
inOutput == 1 && /^-----------+$/ { inOutput = 2; next }
inOutput == 2 { lines[++n] = $0; next }
/^Test time = / { took = substr($0, 12); next }
/^Test Passed\./ { passed = 1 }
END { flush() }
' "$log"
