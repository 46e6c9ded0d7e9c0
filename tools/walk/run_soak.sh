#!/bin/bash
# The soak: the sanitized program on the demo market with quotes pushing, on the running clock, on a
# report, a K-line and an intraday page, opening and closing each of twenty windows round after round
# (see walk_soak.h). It passes when, after the warm-up, the resident memory stays within a tenth and
# the resting main thread under a tenth of a core. The samples (soak.csv), the verdict
# (soak-summary.txt), the heap's allocation sites at the end of the warm-up and at the end
# (heap-warm.txt, heap-end.txt) and the leaks at the end (leaks.txt) go into the output folder.
#     tools/walk/run_soak.sh PROGRAM_TREE WALK_LIBRARY OUTPUT_FOLDER SECONDS WARM_SECONDS ROUNDS
# SOAK_CPU_PERCENT bounds the resting main thread (10); 0 measures it without a bound.
set -u
source "$(dirname "$0")/../tour/program_copy.sh"
need_arguments 6 $# "PROGRAM_TREE WALK_LIBRARY OUTPUT_FOLDER SECONDS WARM_SECONDS ROUNDS" || exit 2
library=$(realpath "$2")
prepare_program_copy "$1" "$3" "$library" || exit 2
start_demo_market --write-settings --live || exit 2
# A small quarantine of freed memory, and freed memory given back to the system every half second,
# so that the sanitizer's own holding levels off within the warm-up and the resident memory follows
# the program's.
export ASAN_OPTIONS=${ASAN_OPTIONS:-handle_abort=1:quarantine_size_mb=16:allocator_release_to_os_interval_ms=500}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
LMR_WALK=$out LMR_WALK_MODE=soak LMR_WALK_MOMENT=$(date +%Y%m%d%H%M%S) LMR_SOAK_SECONDS=$4 \
    LMR_SOAK_WARM_SECONDS=$5 LMR_SOAK_ROUNDS=$6 LMR_SOAK_CPU_PERCENT=${SOAK_CPU_PERCENT:-10} timeout --kill-after=30 $(($4 + 900)) ./lmr /StartAutoConnect
status=$?
stop_demo_market
end_programs_of_copy
cd "$out" || exit 2
if [ "${WALK_KEEP:-0}" != 1 ]; then rm -rf program home run bin; fi
# The sanitizer's reports, each from its marker line to the next.
section() {
    awk -v from="$1" 'index($0, "=== soak: ") == 1 { on = index($0, from) > 0; next } on { print }' lmr-stderr.txt
}
section "heap profile at the end of the warm-up" >heap-warm.txt
section "heap profile at the end ===" >heap-end.txt
section "leaks at the end" >leaks.txt
if [ -f finding.txt ]; then
    echo "the soak stopped: $(sed -n 's/^what: //p' finding.txt) (in $out/lmr-stderr.txt)"
    exit 1
fi
cat soak-summary.txt 2>/dev/null || echo "the soak ended with status $status before its verdict"
exit $status
