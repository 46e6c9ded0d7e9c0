#!/bin/bash
# The random walk: starts the demo market and lmr (headless, or at a desktop: WALK_DISPLAY below) in
# a fresh copy of the program tree and lets the walk library drive the program with the seed's steps,
# or with a saved list, until its time is up or it finds something (a sanitizer's report, a crash, a
# hang, an end of the program it did not ask for). Steps, the finding, the report and a picture of the
# screen go into the output folder; the last line printed says what the walk found.
#     tools/walk/run_walk.sh PROGRAM_TREE WALK_LIBRARY OUTPUT_FOLDER SEED SECONDS [STEPS]
# PROGRAM_TREE is the sanitized tree (build/test/dist); STEPS, a saved steps.txt, is replayed instead
# of the seed's walk. WALK_CLOCK=running lets the program's clock run with real time, the demo market
# pushing quotes (the same seed then walks a little differently each time); by default the clock
# stands still between the steps, as in the tour. WALK_PLANT=1 plants the fault of the walk's test;
# WALK_KEEP=1 keeps the copy of the program tree the walk ran in. WALK_DISPLAY=desktop walks the
# program's GTK windows on an X server and a window manager of the walk's own (the launcher
# WalkDesktop beside the walk library), with X input and the X server's pictures.
# Status: 0 when the walk found nothing, 1 with a finding (OUTPUT_FOLDER/report.txt), 2 when the
# walk could not run.
set -u
source "$(dirname "$0")/../tour/program_copy.sh"
need_arguments 5 $# "PROGRAM_TREE WALK_LIBRARY OUTPUT_FOLDER SEED SECONDS [STEPS]" || exit 2
library=$(realpath "$2")
seed=$4
seconds=$5
steps=
# The list may lie in the folder the walk empties.
if [ -n "${6:-}" ]; then
    steps=$(mktemp)
    cp "$6" "$steps" || exit 2
    trap 'rm -f "$steps"' EXIT
fi
prepare_program_copy "$1" "$3" "$library" || exit 2
clock=${WALK_CLOCK:-fixed}
if [ "$clock" = running ]; then
    moment=$(date +%Y%m%d%H%M%S)
    demo=(--write-settings --live)
else
    moment=20261216143000
    demo=(--seed 20240105 --date 20261216 --still --write-settings)
fi
start_demo_market "${demo[@]}" || exit 2
# A replay takes as long as its list; a step is given half a minute at most, the start and a report's
# stack ten minutes.
limit=$((seconds + 600))
if [ -n "$steps" ]; then limit=$(($(grep -c -v '^#' "$steps") * 30 + 600)); fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-handle_abort=1:handle_sigill=1:handle_sigfpe=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
display=${WALK_DISPLAY:-headless}
on_display=()
if [ "$display" = desktop ]; then on_display=("$(dirname "$library")/WalkDesktop" "$out/desktop-output.txt"); fi
started=$(date +%s)
LMR_WALK=$out LMR_WALK_SEED=$seed LMR_WALK_SECONDS=$seconds LMR_WALK_STEPS=$steps LMR_WALK_CLOCK=$clock \
    LMR_WALK_MOMENT=$moment LMR_WALK_PLANT=${WALK_PLANT:-0} LMR_WALK_DISPLAY=$display \
    timeout --kill-after=30 "$limit" "${on_display[@]}" ./lmr /StartAutoConnect
status=$?
walked=$(($(date +%s) - started))
stop_demo_market
end_programs_of_copy

cd "$out" || exit 2
# What the walk leaves is its own files; the copy of the program tree (its data files fill a disk
# over many walks) goes, unless WALK_KEEP=1 keeps it for a look.
if [ "${WALK_KEEP:-0}" != 1 ]; then rm -rf program home run bin; fi
taken=$(grep -c -v '^#' steps.txt 2>/dev/null)
if [ ! -f finding.txt ] && [ "$(cat progress.txt 2>/dev/null)" = done ] && [ $status -eq 0 ]; then
    echo "seed $seed: ${taken:-0} steps in $walked s, nothing found"
    exit 0
fi
if [ ! -s steps.txt ]; then
    echo "seed $seed: the walk did not begin (status $status): $(cat progress.txt 2>/dev/null)" >&2
    tail -n 40 lmr-stderr.txt >&2 2>/dev/null
    exit 2
fi
if [ ! -f finding.txt ]; then
    printf 'kind: exit\nstep: %s\nwhat: the program ended with status %s\n' \
        "$(cut -f1 progress.txt 2>/dev/null)" "$status" >finding.txt
fi
kind=$(sed -n 's/^kind: //p' finding.txt)
step=$(sed -n 's/^step: //p' finding.txt)
# The sanitizer's report, from its first line to its summary, or the stack a hang printed.
excerpt=$(awk '/ERROR: (Address|Leak)Sanitizer|runtime error:|AddressSanitizer: ABRT/ { on = 1 }
               on { print } /^SUMMARY: / && on { exit }' lmr-stderr.txt)
summary=$(printf '%s\n' "$excerpt" | grep -m1 '^SUMMARY: ' | sed 's/^SUMMARY: //')
if [ -z "$summary" ]; then summary=$(printf '%s\n' "$excerpt" | grep -m1 'runtime error:'); fi
if [ -z "$summary" ]; then summary=$(sed -n 's/^what: //p' finding.txt); fi
# A sanitizer's report names the finding, whichever way the program then ended; a hang keeps its name
# (the stack it printed is its report).
if [ -n "$excerpt" ] && [ "$kind" != hang ]; then
    case $summary in
    *SEGV* | *BUS* | *FPE* | *ILL*) kind=crash ;;
    *) kind=sanitizer ;;
    esac
fi
{
    echo "seed: $seed"
    echo "clock: $clock"
    echo "display: $display"
    echo "steps: $taken"
    echo "seconds: $walked"
    echo "kind: $kind"
    echo "step: $step"
    echo "signature: $kind: $(printf '%s' "$summary" | sed 's/0x[0-9a-f]*//g; s/==[0-9]*==//g')"
    echo "picture: $(test -f screen.png && echo screen.png || echo none)"
    echo
    grep "^${step}"$'\t' steps.txt
    echo
    printf '%s\n' "$excerpt"
} >report.txt
echo "seed $seed: $kind in step $step after $walked s: $summary"
exit 1
