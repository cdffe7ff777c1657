#!/usr/bin/env bash
# The real-window test of an idle wait for input: the window program of the
# real-window test, shown and left alone under its own Xvfb display, sleeps
# until the X server sends something, where looking for input every 2 ms
# woke it 500 times a second. Once it has painted, the voluntary context
# switches of all its threads are counted in each of three spans of 2 s of
# rest (at most 40 in every span; a span over it counts only when the
# machine's load kept the program waiting, rest_lib.sh), then a typed
# character must still redraw its block at once, and the close request end
# it with 0.
#
#   idle_test.sh PROGRAM XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/rest_lib.sh"
e2e_arguments_take idle_test program xwin out -- "$@"
title="Orvanta e2e"
e2e_folder_new qi
e2e_scratch_new
e2e_processes_watch
mkdir -p "$folder/Module" "$folder/Sentence" "$folder/Temp" "$folder/User" "$out"
cp "$program" "$folder/"
e2e_display_start "$out/xvfb_idle.log" || exit 1
SDL_AUDIODRIVER=dummy "$folder/$(basename "$program")" >"$out/idle.log" 2>&1 &
program_pid=$!
window=$(e2e_bounded 35 "$xwin" wait "$title" 30) || { echo "idle_test: no window"; cat "$out/idle.log"; exit 1; }

# Painted: its background and its scroll-bar's thumb, as the window test sees them.
e2e_until "$title" "$out/idle_window.png" pixel 5 5 204060 pixel 710 300 C0C0C0 ||
  { echo "idle_test: the window never painted ($(echo $measured))"; exit 1; }

# Every thread's wake-ups, added up: a thread of its own that ran on would show.
rest_kept() {  # BEFORE AFTER
  awk 'NR == FNR { was[$1] = $2; next } { woken += $2 - was[$1] }
    END { printf " %d", woken; exit (woken > 40) }' "$1" "$2"
}
e2e_rest_judge "$program_pid" rest_kept || { echo "idle_test: the idle window $rest_failure"; exit 1; }

e2e_shot_of "$xwin" "$title" "$out/idle_rest.png" || { echo "idle_test: no screenshot at rest"; exit 1; }
e2e_bounded 10 "$xwin" key a
e2e_until "$title" "$out/idle_window.png" differ "$out/idle_rest.png" 1x1+150+450 1x1+150+450 1 1 ||
  { echo "idle_test: the typed character did not redraw the block after the rest"; exit 1; }

e2e_bounded 10 "$xwin" close "$title"
e2e_poll 10 e2e_program_ended || { echo "idle_test: the program did not end after the close request"; exit 1; }
set +e
wait "$program_pid"
code=$?
set -e
program_pid=""
[ "$code" -eq 0 ] || { echo "idle_test: the program ended with $code"; exit 1; }
echo "idle_test: passed (woken in each span of 2 s of rest:$rest_spans)"
