#!/usr/bin/env bash
# A second start of the real program on a folder whose first program is
# ending, or which the developer runner holds: it never shows the box that
# the program runs ("[提示]Orvanta已经在运行") over a window that is not
# there.
#   - the first program held after a click on its exit button, once its
#     window is gone and before its end drops the folder's lock
#     (QIV_TEST_END_HOLD); a second start then: the first one says it told
#     that start it ends, no box shows; let go, the first one ends and the
#     second one starts (its window and its late start-up), no box;
#   - the developer runner's window (qiv_devtool --window) on the folder: a
#     start says in a box of its own that the folder is held, never the
#     box that the program runs, and ends once that box is answered; the
#     runner goes on.
#
#   second_start_test.sh PROGRAM_FOLDER XWIN_HELPER DEVTOOL OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take second_start_test program_folder xwin devtool out -- "$@"
e2e_test_begin second_start
runs_box="[提示]Orvanta已经在运行"
refused_box="[提示]Orvanta运行失败"
second_pid=
e2e_second_ended() { ! kill -0 "$second_pid" 2>/dev/null; }
e2e_cleanup_add '[ -z "$second_pid" ] || { kill -9 "$second_pid" 2>/dev/null; wait "$second_pid" 2>/dev/null; }'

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
printf x >"$scratch/hold"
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
SDL_AUDIODRIVER=dummy "$folder/Qiv" >"$out/second_start_second.log" 2>&1 &
second_pid=$!
waiting_for="the start's box that the folder is held"
xwin wait "$refused_box" 20 >/dev/null || fail "the start beside the runner showed no box: $(cat "$out/second_start_second.log")"
xwin gone "$runs_box" 1 >/dev/null || fail "the start beside the runner said that the program runs"
tries=0
while kill -0 "$second_pid" 2>/dev/null && [ "$tries" -lt 20 ]; do
  xwin key Return >/dev/null || true
  e2e_poll 1 e2e_second_ended || true
  tries=$((tries + 1))
done
kill -0 "$second_pid" 2>/dev/null && fail "the start beside the runner did not end after its box"
set +e
wait "$second_pid"
code=$?
set -e
second_pid=
[ "$code" = 1 ] || fail "the start beside the runner ended with $code, not refused (1)"
kill -0 "$program_pid" 2>/dev/null || fail "the runner ended when the start beside it did"
e2e_help_close
e2e_program_exit
echo "second_start_test: passed"
