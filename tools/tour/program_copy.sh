# A fresh copy of an assembled program tree for a run that drives the program (the tour, the walk),
# and the demo market beside it. Sourced; defines:
#   need_arguments COUNT GIVEN USAGE
#       says how the script is called ("usage: SCRIPT USAGE") on stderr and is false when fewer
#       than COUNT arguments are GIVEN.
#   prepare_program_copy TREE OUT [LIBRARY...]
#       empties OUT, copies the tree into OUT/program (the programs and libraries linked, not copied,
#       where the file system lets them be; LIBRARY names a driver library to put beside the
#       program), gives the run its own home, settings, registry and runtime folder under OUT, and
#       enters OUT/program. Addresses and documents the program hands the desktop are written to
#       OUT/outside-browser.txt instead of opened, and the desktop's calculators are stand-ins that
#       run and end. Sets out and program.
#   start_demo_market ARGS...
#       starts ./demo_market with ARGS and waits for its port. Sets demo_pid and port; says so on
#       stderr and is false when it did not start.
#   stop_demo_market
#   end_programs_of_copy
#       ends the programs still running from the copy (those the driven program started: the
#       simulated trading, the pen), which outlive the program's own end.
program_copy_root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")

need_arguments() {
    [ "$2" -ge "$1" ] || { echo "usage: $0 $3" >&2; return 1; }
}

prepare_program_copy() {
    local tree name
    tree=$(realpath "$1")
    mkdir -p "$2" || return 1
    out=$(realpath "$2")
    shift 2
    # A fresh program folder each time: the same files give the same pictures, and what the run's
    # commands change stays there.
    rm -rf "${out:?}"/*
    program=$out/program
    mkdir -p "$program" "$out/home" "$out/run"
    # Every program and library of the tree, in its place, and the driver libraries beside the
    # program: linked, not copied, where the file system lets them be. Nothing writes to them, and a
    # sanitized tree's copies would fill the disk with every run.
    (cd "$tree" && find . -type f \( -perm -u+x -o -name '*.so' \) -print0) |
        while IFS= read -r -d '' name; do
            mkdir -p "$program/$(dirname "$name")"
            ln -f "$tree/$name" "$program/$name" 2>/dev/null || cp "$tree/$name" "$program/$name"
        done
    for name in "$@"; do
        ln -f "$name" "$program/" 2>/dev/null || cp "$name" "$program/"
    done
    # The settings and pictures come from the source's runtime folders, as a fresh installation has
    # them (the tree's own may carry what a run of the program changed there).
    for name in Setting SelfDir SelfMenu res ObjectButtomDir Face skin Rorovozi; do
        cp -r "$program_copy_root/runtime/$name" "$program/"
    done
    mkdir -p "$program/ExternExeProgram"
    cp -r "$program_copy_root/runtime/Inkpane" "$program/ExternExeProgram/"
    # What the build writes into the tree: the shipped formulas, the status bar's indexes, the demo's
    # authority and its pages.
    cp -r "$tree/Setting/Indicators" "$program/Setting/"
    for name in UserDefineIndex DemoCa DemoContent; do
        if [ -e "$tree/$name" ]; then cp -r "$tree/$name" "$program/"; fi
    done
    export TZ=Asia/Shanghai LMR_DISPLAY=headless
    # Nothing of the user's own: settings, the registry and the runtime folder stay in the run's.
    export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_RUNTIME_DIR=$out/run \
        LMR_REGISTRY_DIR=$out/home/registry
    export LMR_TRUSTED_CA_FILE=$program/DemoCa/demo-ca.pem
    # The outside browser and the desktop's opener: the run's machine may have none, and what the
    # program hands them would leave it.
    mkdir -p "$out/bin"
    ln -sf "$program_copy_root/tools/tour/outside_browser.sh" "$out/bin/xdg-open"
    # The desktop's programs the terminal starts (the calculator) need a display a headless run has
    # none of: stand-ins of their names run and end.
    for name in gnome-calculator kcalc xcalc; do
        ln -sf "$program_copy_root/tools/tour/desktop_stand_in.sh" "$out/bin/$name"
    done
    export PATH=$out/bin:$PATH BROWSER=$program_copy_root/tools/tour/outside_browser.sh \
        LMR_TOUR_BROWSER_LOG=$out/outside-browser.txt
    cd "$program" || return 1
}

start_demo_market() {
    coproc DEMO { exec ./demo_market "$@"; }
    demo_pid=$DEMO_PID
    port=
    local line
    while read -r line <&"${DEMO[0]}"; do
        case $line in port\ *) port=${line#port }; break ;; esac
    done
    [ -n "$port" ] || { echo "the demo market did not start" >&2; return 1; }
}

stop_demo_market() {
    kill "$demo_pid" 2>/dev/null
    wait "$demo_pid" 2>/dev/null
}

end_programs_of_copy() {
    local entry folder
    for entry in /proc/[0-9]*; do
        folder=$(readlink "$entry/cwd" 2>/dev/null) || continue
        # The script itself works in the copy too.
        [ "${entry#/proc/}" = $$ ] && continue
        case $folder in "$out"/*) kill "${entry#/proc/}" 2>/dev/null ;; esac
    done
}
