#!/bin/bash
# The picture tour: starts the demo market (a fixed seed and trade date, standing still) and lmr
# headless on the tour's clock in a fresh copy of the program tree, and lets the tour library walk
# it. Pictures, index.html and summary.txt go into the output folder.
#     tools/tour/run_tour.sh PROGRAM_TREE OUTPUT_FOLDER [STEPS]
# PROGRAM_TREE is an assembled tree (build/release/dist, or build/test/dist for the sanitizers); the
# tour's library is the build's, beside the tree (tools/tour/Tour.so), unless TOUR_LIBRARY names one;
# STEPS makes the short tour: the first page and the main menu, so many steps each. A crash or a
# sanitizer's report ends the tour; the script then names the step it happened in.
# TOUR_DISPLAY=desktop tours the program's GTK windows on an X server and a window manager of the
# tour's own (the walk's launcher WalkDesktop, beside the tour library's folder, or TOUR_LAUNCHER),
# its input as X events and its pictures the X server's; TOUR_HEADLESS then names the headless tour's
# output folder, and each step whose window opened there but not on the desktop is an error.
set -u
source "$(dirname "$0")/program_copy.sh"
need_arguments 2 $# "PROGRAM_TREE OUTPUT_FOLDER [STEPS]" || exit 2
library=$(realpath "${TOUR_LIBRARY:-$1/../tools/tour/Tour.so}")
if [ ! -f "$library" ]; then
    echo "no tour library at $library" >&2
    exit 1
fi
steps=${3:-}
display=${TOUR_DISPLAY:-headless}
on_display=()
headless=
if [ "$display" = desktop ]; then
    launcher=$(realpath "${TOUR_LAUNCHER:-$(dirname "$library")/../walk/WalkDesktop}")
    if [ ! -x "$launcher" ]; then
        echo "no desktop launcher at $launcher" >&2
        exit 1
    fi
    if [ -n "${TOUR_HEADLESS:-}" ]; then headless=$(realpath "$TOUR_HEADLESS"); fi
fi
seed=20240105
date=20261216
moment=${date}143000

prepare_program_copy "$1" "$2" "$library" || exit 1
# The status bar's animated picture steps on a thread of its own, which the held clock cannot keep in
# step with the pictures: two tours would picture it at different frames.
rm -f "$program/Setting/home.gif"

start_demo_market --seed "$seed" --date "$date" --still --write-settings || exit 1
# The start-up notice counts its seconds down on the running clock, before the tour holds it: the
# tour keeps it away as a user's "3日内不再显示" does, so that two tours picture the same start.
printf '[弹窗]\r\n时间戳=4102444800\r\n' | iconv -f utf-8 -t gb18030 >>"$program/Setting/UserSeting/UserSeting.ini"
# The news bar scrolls on the running clock too: the tour starts it hidden, as its menu command
# leaves it, so that its picture comes from the walk's own steps.
news_line=$(printf '滚动条是否显示=0' | iconv -f utf-8 -t gb18030)
LC_ALL=C sed -i "s/^\[system\]\r\$/&\n${news_line}\r/" "$program/Setting/Quillmere.ini"
if [ "$display" = desktop ]; then on_display=("$launcher" "$out/desktop-output.txt"); fi
LMR_TOUR=$out LMR_TOUR_CLOCK=$moment LMR_TOUR_LIMIT=$steps LMR_TOUR_DISPLAY=$display LMR_TOUR_HEADLESS=$headless \
    "${on_display[@]}" ./lmr /StartAutoConnect
status=$?
stop_demo_market
if [ $status -ne 0 ] || [ ! -f "$out/summary.txt" ]; then
    echo "the tour ended with status $status in step: $(cat "$out/progress.txt" 2>/dev/null)" >&2
    tail -n 40 "$out/lmr-stderr.txt" >&2 2>/dev/null
    if [ "$display" = desktop ]; then tail -n 20 "$out/desktop-output.txt" >&2 2>/dev/null; fi
    exit 1
fi
tail -n 1 "$out/summary.txt"
