#!/usr/bin/env bash
# The window benchmark: what a learner feels, timed from outside the program
# under Xvfb with real keys and clicks (qiv_window_bench, XTest). First the
# floor, a trivial window on the same backend (qiv_e2e_window: a typed
# character redraws a block); then Qiv from a fresh copy of the build's
# program folder with the pristine demo: typed letters on screen 2, page
# turns on screen 3, the entry of screen 1 over 2, 300, 800 and 1,000
# libraries (a first entry after libraries were added, then two more), each
# line with the machine's load. Run by hand, not by the tests:
#
#   bash bench/window/window_bench.sh [BUILD [keys]]   (BUILD: the build tree, build by default;
#                                                       keys: the floor and screens 2 and 3 only)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
source "$here/../../tests/e2e/xvfb_lib.sh"
xwin=$build/tests/e2e/qiv_xwin
bench=$build/bench/qiv_window_bench
floor=$build/tests/e2e/qiv_e2e_window
out=$build/bench/window_out
for tool in "$xwin" "$bench" "$floor" "$build/program/Qiv" "$build/qiv_launch"; do
  [ -x "$tool" ] || { echo "window_bench: $tool is missing (build the targets qiv_xwin, qiv_window_bench, qiv_e2e_window, program_folder)"; exit 1; }
done
e2e_tools_need window_bench
mkdir -p "$out"
e2e_name=window_bench
title="Orvanta"
waiting_for="the start"
e2e_folder_new qwb
e2e_scratch_new
e2e_processes_watch
stages="$out/stages.log"
export QIV_STAGE_LOG=$stages SDL_AUDIODRIVER=dummy

load() { cut -d' ' -f1 /proc/loadavg; }
say() { echo "$1 (load $(load))"; }
timed() {  # WHAT COMMAND...
  local what=$1 line
  shift
  line=$("$@") || fail "$what: $line"
  echo "$line" | while IFS= read -r l; do say "$what, $l"; done
}

# ---- the floor ----
waiting_for="Xvfb"
e2e_display_start "$out/xvfb.log" || exit 1
"$floor" >"$out/floor.log" 2>&1 &
program_pid=$!
xwin wait "Orvanta e2e" 30 >/dev/null || fail "no floor window"
: >"$stages"
timed "floor window, typed character" "$bench" keys "Orvanta e2e" 100x100+100+400 30 "$stages" a s d f
xwin close "Orvanta e2e" || fail "could not close the floor window"
wait "$program_pid" || true
program_pid=""

# ---- the program ----
waiting_for="the copy of the program folder"
"$build/qiv_launch" --copy "$build" "$scratch/program" || fail "could not make a fresh program folder"
cp -a "$scratch/program/." "$folder/"
"$folder/Qiv" >"$out/qiv.log" 2>&1 &
program_pid=$!
e2e_program_started
e2e_help_close

# Screen 2, the dictation running: letters no word of the sentence begins
# with, each drawn in the input line, every second one taken back.
waiting_for="screen 2"
xwin click "$title" 50 262 || fail "could not click the left menu"
idea="“逆向听写”学习方法的建议"
xwin wait "$idea" 20 >/dev/null || fail "no advice window at the screen's start"
xwin click "$idea" 300 218 || fail "could not close the advice window"
xwin gone "$idea" 10 || fail "the advice window stayed open"
xwin click "$title" 400 400 || fail "could not click the input line"
sleep 1
: >"$stages"
timed "screen 2, typed letter or BackSpace" "$bench" keys "$title" 495x30+264+387 30 "$stages" x BackSpace z BackSpace
xwin key Escape || fail "could not press Esc"
xwin key Escape || fail "could not press Esc"
for _ in $(seq 1 30); do
  [ -e "$folder/Temp/VeerSpot.tmp" ] || break
  sleep 0.3
done

# Screen 3: a page turn each way.
waiting_for="screen 3"
xwin click "$title" 50 304 || fail "could not click the left menu"
sleep 3
: >"$stages"
timed "screen 3, page turn" "$bench" keys "$title" 590x320+183+110 20 "$stages" Next Prior
xwin key Escape || fail "could not press Esc"
sleep 2

if [ "${2:-}" = keys ]; then
  e2e_program_exit
  say "window_bench: done"
  exit 0
fi

# Screen 1 over more and more libraries: entered from the left menu, left
# with its cancel button.
entries() {  # LIBRARIES
  local n
  for n in first second third; do
    timed "screen 1, $1 libraries, $n entry" "$bench" click "$title" 420x340+360+130 50 220
    xwin click "$title" 720 545 || fail "could not leave screen 1"
    sleep 2
  done
}
entries 2
"$bench" libraries "$folder" 0 298 || fail "could not make the libraries"
entries 300
"$bench" libraries "$folder" 298 500 || fail "could not make the libraries"
entries 800
"$bench" libraries "$folder" 798 200 || fail "could not make the libraries"
entries 1000

e2e_program_exit
say "window_bench: done"
