#!/bin/bash
# The picture tour: starts the demo market (a fixed seed and trade date, standing still) and lmr
# headless on the tour's clock in a fresh copy of the program tree, and lets the tour library walk
# it. Pictures, index.html and summary.txt go into the output folder.
#     tools/tour/run_tour.sh PROGRAM_TREE OUTPUT_FOLDER [STEPS]
# PROGRAM_TREE is an assembled tree (build/release/dist, or build/test/dist for the sanitizers); the
# tour's library is the build's, beside the tree (tools/tour/Tour.so), unless TOUR_LIBRARY names one;
# STEPS makes the short tour: the first page and the main menu, so many steps each. A crash or a
# sanitizer's report ends the tour; the script then names the step it happened in.
set -u
if [ $# -lt 2 ]; then
    echo "usage: $0 PROGRAM_TREE OUTPUT_FOLDER [STEPS]" >&2
    exit 2
fi
tree=$(realpath "$1")
mkdir -p "$2" || exit 1
out=$(realpath "$2")
library=$(realpath "${TOUR_LIBRARY:-$tree/../tools/tour/Tour.so}")
if [ ! -f "$library" ]; then
    echo "no tour library at $library" >&2
    exit 1
fi
steps=${3:-}
source_root=$(realpath "$(dirname "$0")/../..")
seed=20240105
date=20261216
moment=${date}143000

# A fresh program folder each time: the same files give the same pictures, and what the tour's
# commands change stays there. The settings and pictures come from the source's runtime folders, as
# a fresh installation has them (the tree's own may carry what a run of the program changed there).
rm -rf "${out:?}"/*
program=$out/program
mkdir -p "$program" "$out/home" "$out/run"
for name in Setting SelfDir SelfMenu res ObjectButtomDir Face skin Rorovozi; do
    cp -r "$source_root/runtime/$name" "$program/"
done
mkdir -p "$program/ExternExeProgram"
cp -r "$source_root/runtime/Inkpane" "$program/ExternExeProgram/"
# Every program and library of the tree, in its place: linked, not copied, where the file system
# lets them be. Nothing writes to them, and a sanitized tree's copies would fill the disk with every
# tour.
(cd "$tree" && find . -type f \( -perm -u+x -o -name '*.so' \) -print0) |
    while IFS= read -r -d '' name; do
        mkdir -p "$program/$(dirname "$name")"
        ln -f "$tree/$name" "$program/$name" 2>/dev/null || cp "$tree/$name" "$program/$name"
    done
# What the build writes into the tree: the shipped formulas, the status bar's indexes, the demo's
# authority and its pages.
cp -r "$tree/Setting/Indicators" "$program/Setting/"
for name in UserDefineIndex DemoCa DemoContent; do
    if [ -e "$tree/$name" ]; then cp -r "$tree/$name" "$program/"; fi
done
# The status bar's animated picture steps on a thread of its own, which the held clock cannot keep in
# step with the pictures: two tours would picture it at different frames.
rm -f "$program/Setting/home.gif"

export TZ=Asia/Shanghai LMR_DISPLAY=headless
# Nothing of the user's own: settings, the registry and the runtime folder stay in the tour's.
export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_RUNTIME_DIR=$out/run LMR_REGISTRY_DIR=$out/home/registry
export LMR_TRUSTED_CA_FILE=$program/DemoCa/demo-ca.pem
cd "$program" || exit 1
coproc DEMO { exec ./demo_market --seed "$seed" --date "$date" --still --write-settings; }
demo_pid=$DEMO_PID
port=
while read -r line <&"${DEMO[0]}"; do
    case $line in port\ *) port=${line#port }; break ;; esac
done
if [ -z "$port" ]; then
    echo "the demo market did not start" >&2
    exit 1
fi
# The start-up notice counts its seconds down on the running clock, before the tour holds it: the
# tour keeps it away as a user's "3日内不再显示" does, so that two tours picture the same start.
printf '[弹窗]\r\n时间戳=4102444800\r\n' | iconv -f utf-8 -t gb18030 >>"$program/Setting/UserSeting/UserSeting.ini"
# The news bar scrolls on the running clock too: the tour starts it hidden, as its menu command
# leaves it, so that its picture comes from the walk's own steps.
news_line=$(printf '滚动条是否显示=0' | iconv -f utf-8 -t gb18030)
LC_ALL=C sed -i "s/^\[system\]\r\$/&\n${news_line}\r/" "$program/Setting/Quillmere.ini"
# The outside browser: the tour's machine may have none, so the addresses the program hands it are
# written down instead of opened.
export BROWSER="$source_root/tools/tour/outside_browser.sh" LMR_TOUR_BROWSER_LOG=$out/outside-browser.txt
LMR_TOUR=$out LMR_TOUR_LIBRARY=$library LMR_TOUR_CLOCK=$moment LMR_TOUR_LIMIT=$steps ./lmr /StartAutoConnect
status=$?
kill "$demo_pid" 2>/dev/null
wait "$demo_pid" 2>/dev/null
if [ $status -ne 0 ] || [ ! -f "$out/summary.txt" ]; then
    echo "the tour ended with status $status in step: $(cat "$out/progress.txt" 2>/dev/null)" >&2
    tail -n 40 "$out/lmr-stderr.txt" >&2 2>/dev/null
    exit 1
fi
tail -n 1 "$out/summary.txt"
