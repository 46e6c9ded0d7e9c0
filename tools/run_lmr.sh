#!/bin/bash
# Starts lmr from an assembled program folder: against the demo market when it was built there
# (its server made the current quotes server, the terminal connecting at once), else offline from
# the local store. The demo market ends with lmr. The demo's HTTPS services present a certificate of
# the authority the build made for this tree (DemoCa); the terminal started here, and the programs it
# starts, trust that authority besides the system's (LMR_TRUSTED_CA_FILE, honoured by builds made
# with LMR_DEMO_TRUST). Nothing is installed system-wide.
set -u
dist=$1
cd "$dist" || exit 1
if [ -z "${DISPLAY:-}" ] && [ "${LMR_DISPLAY:-}" != headless ]; then
    echo "No display. To run headless and get the main window's picture in $dist/lmr.png:"
    echo "    LMR_DISPLAY=headless LMR_EXIT_AFTER=10 make run"
    exit 1
fi
switches=()
if [ -x ./demo_market ]; then
    coproc DEMO { exec ./demo_market --write-settings --live; }
    demo_pid=$DEMO_PID
    while read -r line <&"${DEMO[0]}"; do
        case $line in port\ *) echo "demo market on 127.0.0.1 ${line#port }"; break ;; esac
    done
    switches=(/StartAutoConnect)
    if [ -f DemoCa/demo-ca.pem ]; then
        export LMR_TRUSTED_CA_FILE="$PWD/DemoCa/demo-ca.pem"
    fi
fi
./lmr "${switches[@]}"
status=$?
if [ -n "${demo_pid:-}" ]; then
    kill "$demo_pid" 2>/dev/null
    wait "$demo_pid" 2>/dev/null
fi
exit $status
