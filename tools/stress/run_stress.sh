#!/bin/bash
# The whole test suite of a built tree, several times, with ctest running twice as many tests at once
# as there are cores, while one busy process per core runs beside it: a test that leans on
# wall-clock time or on another process keeping up fails here, as it would on a loaded CI machine.
#     tools/stress/run_stress.sh TEST_TREE CORES [ROUNDS]
# STRESS_TESTS, a ctest regular expression, narrows the suite to the tests it matches.
# The busy processes are started here and ended when the script ends, however it ends. Status 0 when
# every round passed.
set -u
if [ $# -lt 2 ]; then
    echo "usage: $0 TEST_TREE CORES [ROUNDS]" >&2
    exit 2
fi
tree=$1
cores=$2
rounds=${3:-3}
hogs=()
end_hogs() {
    if [ ${#hogs[@]} -gt 0 ]; then kill "${hogs[@]}" 2>/dev/null; fi
    wait "${hogs[@]}" 2>/dev/null
}
trap end_hogs EXIT
for ((i = 0; i < cores; ++i)); do
    bash -c 'while :; do :; done' &
    hogs+=($!)
done
failed=0
for ((round = 1; round <= rounds; ++round)); do
    echo "round $round of $rounds: ctest -j $((2 * cores)) beside $cores busy processes"
    if ! (cd "$tree" && ctest --output-on-failure --schedule-random -j $((2 * cores)) ${STRESS_TESTS:+-R "$STRESS_TESTS"}); then
        failed=$((failed + 1))
        "$(dirname "$0")/failure_digest.sh" "$tree"
    fi
done
echo "$((rounds - failed)) of $rounds rounds passed"
[ $failed -eq 0 ]
