#!/usr/bin/env bash
# The window benchmark: what a learner feels, timed from outside the program
# under Xvfb with real keys and clicks (qiv_window_bench, XTest). First the
# floor, a trivial window on the same backend (qiv_e2e_window: a typed
# character redraws a block); then Qiv from a fresh copy of the build's
# program folder with the pristine demo: typed letters on screen 2, page
# turns on screen 3, the entry of screen 1 over 2, 300, 800 and 1,000
# libraries (a first entry after libraries were added, then two more), each
# line with the machine's load. `busy`: after the floor, only the typed
# letters on screen 2 (100 of them) and the page turns on screen 3, twice:
# with the program folder on the tmpfs, then with it on the disk (/var/tmp)
# while a writer of the bench's own keeps that disk busy (4 MB synced
# writes, one after another, into a file beside the folder), where each
# page turn's commit waits on the disk, and a letter would wait on any sync
# a start of the dictation's clips made. Run by hand, not by the tests:
#
#   bash bench/window/window_bench.sh [BUILD [keys|busy]]   (BUILD: the build tree, build by default;
#                                                            keys: the floor and screens 2 and 3 only)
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

# The program started from a fresh copy of the program folder in FOLDER.
program_start() {  # FOLDER
  folder=$1
  cp -a "$scratch/program/." "$folder/"
  "$folder/Qiv" >"$out/qiv.log" 2>&1 &
  program_pid=$!
  e2e_program_started
  e2e_help_close
}

# Screen 3: a page turn each way.
page_turns() {  # WHAT
  waiting_for="screen 3"
  xwin click "$title" 50 304 || fail "could not click the left menu"
  sleep 3
  : >"$stages"
  timed "$1" "$bench" keys "$title" 590x320+183+110 20 "$stages" Next Prior
  xwin key Escape || fail "could not press Esc"
  sleep 2
}

# Screen 2, the dictation running: COUNT letters no word of the sentence
# begins with, each drawn in the input line, every second one taken back,
# while the dictation's clips start (each deleting the one before); the
# screen left once its working table is gone.
letters() {  # WHAT COUNT
  waiting_for="screen 2"
  xwin click "$title" 50 262 || fail "could not click the left menu"
  local idea="“逆向听写”学习方法的建议"
  xwin wait "$idea" 20 >/dev/null || fail "no advice window at the screen's start"
  xwin click "$idea" 300 218 || fail "could not close the advice window"
  xwin gone "$idea" 10 || fail "the advice window stayed open"
  xwin click "$title" 400 400 || fail "could not click the input line"
  sleep 1
  : >"$stages"
  timed "$1" "$bench" keys "$title" 495x30+264+387 "$2" "$stages" x BackSpace z BackSpace
  # The clip in play is named by its number: how many clips had started.
  say "$1, the clip in play: $(cd "$folder/Temp" && ls Temp[0-9][0-9][0-9].wav 2>/dev/null | tr '\n' ' ')"
  xwin key Escape || fail "could not press Esc"
  xwin key Escape || fail "could not press Esc"
  for _ in $(seq 1 30); do
    [ -e "$folder/Temp/VeerSpot.tmp" ] || break
    sleep 0.3
  done
}

# A writer that keeps the disk of FOLDER busy: 4 MB written and synced at
# a time, 256 MB over and over, into a file of its own there; stopped
# before FOLDER goes.
busy_pid=""
busy_start() {  # FOLDER
  e2e_cleanup_add '[ -z "$busy_pid" ] || busy_stop'
  (
    trap '[ -z "${dd:-}" ] || kill "$dd" 2>/dev/null; exit 0' TERM
    while :; do
      dd if=/dev/zero of="$1/busy.bin" bs=4M count=64 oflag=sync conv=notrunc status=none &
      dd=$!
      wait "$dd" || true
    done
  ) &
  busy_pid=$!
}
busy_stop() {
  kill "$busy_pid" 2>/dev/null || true
  wait "$busy_pid" 2>/dev/null || true
  busy_pid=""
}

if [ "${2:-}" = busy ]; then
  program_start "$folder"
  letters "screen 2, typed letter or BackSpace, folder on $(stat -f -c %T "$folder")" 100
  page_turns "screen 3, page turn, folder on $(stat -f -c %T "$folder")"
  e2e_program_exit
  disk=$(mktemp -d /var/tmp/qwd.XXXXXX)
  e2e_cleanup_add 'rm -rf "$disk"'
  [ "$(stat -f -c %T "$disk")" != tmpfs ] || fail "/var/tmp is a tmpfs: no disk to keep busy"
  mkdir -m 700 "$disk/program"
  program_start "$disk/program"
  busy_start "$disk"
  sleep 2
  letters "screen 2, typed letter or BackSpace, folder on $(stat -f -c %T "$disk") beside the busy writer" 100
  page_turns "screen 3, page turn, folder on $(stat -f -c %T "$disk") beside the busy writer"
  busy_stop
  e2e_program_exit
  say "window_bench: done ($(nproc) cores)"
  exit 0
fi

program_start "$folder"
letters "screen 2, typed letter or BackSpace" 30
page_turns "screen 3, page turn"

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
