#!/usr/bin/env bash
# A second start of the real program on a folder whose first program is
# ending, or which the developer runner holds: it never shows the box that
# the program runs ("[提示]Orvanta已经在运行") over a window that is not
# there, and a start that raised a program which then ends leaves the
# program running.
#   - the first program held after a click on its exit button, once its
#     window is gone and before its end drops the folder's lock
#     (QIV_TEST_END_HOLD); a second start then: the first one says it told
#     that start it ends, no box shows; let go, the first one ends and the
#     second one starts (its window and its late start-up), no box;
#   - a second start held at the point where the running program has
#     answered that its window is raised (QIV_TEST_RAISED_HOLD), that
#     program then closed (a TERM, as a close of its window) and ended: let
#     go, the second start is the program (its window and its late
#     start-up), no box;
#   - the same through the launcher as scripts/run.sh runs it (qiv_launch
#     BUILD, a scratch build tree and data folder of the test's own), and a
#     third start there whose box that the program runs is up when the
#     program is closed: once the box is answered, it is the program;
#   - the developer runner's window (qiv_devtool --window) on the folder: a
#     start says in a box of its own that the folder is held, never the
#     box that the program runs, and ends once that box is answered; the
#     runner goes on.
#
#   second_start_test.sh PROGRAM_FOLDER XWIN_HELPER DEVTOOL BUILD_TREE OUTPUT_FOLDER
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/../scripts/scratch_tree.sh"
e2e_arguments_take second_start_test program_folder xwin devtool build out -- "$@"
e2e_test_begin second_start
runs_box="[提示]Orvanta已经在运行"
refused_box="[提示]Orvanta运行失败"
second_pid=
e2e_second_ended() { ! kill -0 "$second_pid" 2>/dev/null; }
e2e_cleanup_add '[ -z "$second_pid" ] || e2e_started_end "$second_pid"'

# A hold is let go by a byte through its FIFO, which the held process holds
# open: written without waiting for a reader (1<>), so that a process that
# ended meanwhile makes the wait after it fail, not hang.

# The running program ($program_pid) closed as a close of its window does,
# by a TERM (while another start's main window, not yet shown, bears its
# title, a click finds no window by it), and ended with 0.
program_close() {
  local code
  waiting_for="the program's end after its close"
  kill -TERM "$program_pid"
  e2e_poll 20 e2e_program_ended || fail "the program did not end after its close"
  set +e
  wait "$program_pid"
  code=$?
  set -e
  program_pid=
  [ "$code" = 0 ] || fail "the program ended with $code after its close"
}
# START... as a second start, held once its raise is answered; the
# running program closed and ended, then the second let go: it runs, as
# $program_pid, with no box.
raised_start() {  # LOG START...
  local log=$1
  shift
  rm -f "$scratch/raised"
  mkfifo "$scratch/raised"
  QIV_TEST_RAISED_HOLD=$scratch/raised SDL_AUDIODRIVER=dummy "$@" >"$log" 2>&1 &
  second_pid=$!
  waiting_for="the second start held after the running program raised its window"
  e2e_poll 20 grep -qx 'Qiv: held after the raise' "$log" || fail "the second start was not held: $(cat "$log")"
  program_close
  printf x 1<>"$scratch/raised"
  program_pid=$second_pid second_pid=
  e2e_program_started
  xwin gone "$runs_box" 1 >/dev/null || fail "the start said that the program runs, which had ended"
  e2e_help_close
}

waiting_for="the copy of the program folder"
e2e_bounded 60 cp -a "$program_folder/." "$folder/" || fail "could not copy the program folder"
waiting_for="Xvfb"
e2e_display_start "$out/second_start_xvfb.log" || fail "no display"
mkfifo "$scratch/hold"
QIV_TEST_END_HOLD=$scratch/hold SDL_AUDIODRIVER=dummy "$folder/Qiv" >"$out/second_start.log" 2>&1 &
program_pid=$!
e2e_program_started
e2e_help_close

# ---- a start as the first program ends ----
waiting_for="the first program held at its end"
xwin click "$title" 49 564 || fail "could not click the exit button"
e2e_poll 20 grep -qx 'Qiv: held at the end' "$out/second_start.log" || fail "the first program was not held at its end"
xwin gone "$title" 10 || fail "the first program's window stayed after its exit button"
SDL_AUDIODRIVER=dummy "$folder/Qiv" >"$out/second_start_second.log" 2>&1 &
second_pid=$!
waiting_for="the first program's word that it told the second start it ends"
e2e_poll 20 grep -qx 'Qiv: a start was told that this one ends' "$out/second_start.log" ||
  fail "the second start did not ask the ending program: $(cat "$out/second_start_second.log")"
kill -0 "$second_pid" 2>/dev/null || fail "the second start ended while the first one ends: $(cat "$out/second_start_second.log")"
xwin gone "$runs_box" 1 >/dev/null || fail "the second start said that the program runs, with its window gone"
printf x 1<>"$scratch/hold"
waiting_for="the first program's end once let go"
e2e_poll 20 e2e_program_ended || fail "the first program did not end once let go"
set +e
wait "$program_pid"
code=$?
set -e
[ "$code" = 0 ] || fail "the first program ended with $code"
program_pid=$second_pid second_pid=
e2e_program_started
xwin gone "$runs_box" 1 >/dev/null || fail "the second program said that the program runs"
e2e_help_close
e2e_program_exit

# ---- a start while the developer runner holds the folder ----
waiting_for="the developer runner's window"
SDL_AUDIODRIVER=dummy "$devtool" --window "$folder" SuckAutoPush_Echo >"$out/second_start_runner.log" 2>&1 &
program_pid=$!
e2e_program_started
# The runner's clip editor up first: one that opens after the box covers
# it and keeps the keyboard from it.
waiting_for="the developer runner's clip editor"
xwin wait " 音波剪辑" 20 >/dev/null || fail "the runner's clip editor did not open"
SDL_AUDIODRIVER=dummy "$folder/Qiv" >"$out/second_start_second.log" 2>&1 &
second_pid=$!
waiting_for="the start's box that the folder is held"
xwin wait "$refused_box" 20 >/dev/null || fail "the start beside the runner showed no box: $(cat "$out/second_start_second.log")"
xwin gone "$runs_box" 1 >/dev/null || fail "the start beside the runner said that the program runs"
# Its Enter once the box holds the keyboard: before, it goes to the runner.
waiting_for="the start's box that the folder is held to take the keyboard"
e2e_key_on "$refused_box" Return
waiting_for="the end of the start beside the runner after Enter on its box"
e2e_poll 30 e2e_second_ended || fail "the start beside the runner did not end after its box"
set +e
wait "$second_pid"
code=$?
set -e
second_pid=
[ "$code" = 1 ] || fail "the start beside the runner ended with $code, not refused (1)"
kill -0 "$program_pid" 2>/dev/null || fail "the runner ended when the start beside it did"
e2e_help_close
e2e_program_exit

# ---- a start whose raise was answered, the program then closed ----
# On a folder of its own, whose quick-start help has not shown its last.
e2e_folder_new q
waiting_for="the second copy of the program folder"
e2e_bounded 60 cp -a "$program_folder/." "$folder/" || fail "could not copy the program folder"
SDL_AUDIODRIVER=dummy "$folder/Qiv" >"$out/second_start_first.log" 2>&1 &
program_pid=$!
e2e_program_started
e2e_help_close
raised_start "$out/second_start_raised.log" "$folder/Qiv"
e2e_program_exit

# ---- the same through the launcher ----
launch=$build/qiv_launch
tree=$scratch/b
scratch_tree_make "$build" "$tree" linked || fail "could not make the scratch build tree"
export XDG_DATA_HOME=$scratch/share
waiting_for="the launcher's set-up and the program's start"
SDL_AUDIODRIVER=dummy "$launch" "$tree" >"$out/second_start_launch.log" 2>&1 &
program_pid=$!
e2e_program_started
e2e_help_close
raised_start "$out/second_start_launch_raised.log" "$launch" "$tree"
# A third start's box up while the program is closed, then answered.
SDL_AUDIODRIVER=dummy "$launch" "$tree" >"$out/second_start_launch_box.log" 2>&1 &
second_pid=$!
waiting_for="the third start's box that the program runs"
xwin wait "$runs_box" 20 >/dev/null || fail "the third start showed no box: $(cat "$out/second_start_launch_box.log")"
program_close
program_pid=$second_pid second_pid=
e2e_box_enter "$runs_box"
e2e_program_started
e2e_help_close
e2e_program_exit
echo "second_start_test: passed"
