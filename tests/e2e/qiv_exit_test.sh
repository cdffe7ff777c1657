#!/usr/bin/env bash
# Starts the real program 20 times from a copy of its program folder under
# one Xvfb display and ends it each time with its exit button, as a person
# would. Each time the process must be gone within a second of its window
# going (QIV_E2E_EXIT_BOUND_MS: three in the sanitizer build, whose leak
# check runs at the exit), and end with 0; when it lives on, the test shows
# where every thread of it waits (gdb's backtraces, or the kernel's view
# without gdb) and fails. Last, a second program started on the folder while the first
# runs is refused with a box, which stands above the first one's raised
# window, and ends, and the first one goes on.
#
#   qiv_exit_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take qiv_exit_test program_folder xwin home_picture out -- "$@"
runs=20
bound_ms=${QIV_E2E_EXIT_BOUND_MS:-1000}
# The test runner stops the test at 300 s; everything here is done by 260 s.
deadline=$((SECONDS + 260))

mkdir -p "$out"
e2e_folder_new qx
e2e_processes_watch

fail() {
  echo "qiv_exit_test: run $run: $1"
  if [ -n "$xvfb_pid" ] && e2e_bounded 10 "$xwin" screen "$out/qiv_exit_last.png" 2>/dev/null; then
    echo "qiv_exit_test: the whole display at that moment: $out/qiv_exit_last.png"
  fi
  echo "--- the program's output ($out/qiv_exit.log):"
  cat "$out/qiv_exit.log" 2>/dev/null || true
  exit 1
}
program_alive() { kill -0 "$program_pid" 2>/dev/null; }
# The last paints of the late start-up: the chosen library's cover over the
# home page's picture (bitmap 130), and the row of step marks that each of
# its steps adds to cleared again after the last step.
late_start_over() {
  e2e_until "$title" "$out/qiv_exit_home.png" differ "$home_picture" 100x140+630+210 100x140+630+210 7001 999999 \
    differ "$home_picture" 82x10+709+565 82x10+709+565 0 0
}
time_left() { echo $((deadline - SECONDS)); }

# Where each thread of the program waits.
backtraces() {
  if command -v gdb >/dev/null; then
    e2e_bounded 30 gdb -p "$program_pid" -batch -nx -ex "thread apply all bt" 2>&1 | grep -v '^\[New LWP' || true
  else
    local task
    for task in /proc/"$program_pid"/task/*; do
      echo "thread ${task##*/}: $(cat "$task/comm" 2>/dev/null) waits in $(cat "$task/wchan" 2>/dev/null)"
      cat "$task/stack" 2>/dev/null || true
    done
  fi
}

e2e_bounded 60 cp -a "$program_folder/." "$folder/" || { echo "qiv_exit_test: could not copy the program folder"; exit 1; }
run=0
slowest=0
e2e_display_start "$out/xvfb_exit.log" || fail "no display"

for run in $(seq 1 $runs); do
  [ "$(time_left)" -gt 20 ] || fail "out of time after $((run - 1)) runs"
  SDL_AUDIODRIVER=dummy "$folder/Qiv" >"$out/qiv_exit.log" 2>&1 &
  program_pid=$!
  e2e_bounded 35 "$xwin" wait "$title" 30 >/dev/null || fail "no window \"$title\""
  # Odd runs leave at once, most often while the late start-up still
  # works; even runs once the window shows that it is over, so that the
  # exit after it is tried whatever the machine's load. Either must end
  # well.
  if [ $((run % 2)) -eq 0 ]; then
    late_start_over || fail "the window never showed the end of the late start-up ($(echo $measured))"
  fi
  # The window is looked for again right before the click: a window just
  # shown that is gone again is told apart from a click that went nowhere.
  if ! e2e_bounded 10 "$xwin" wait "$title" 5 >/dev/null || ! e2e_bounded 10 "$xwin" click "$title" 49 564; then
    program_alive && echo "qiv_exit_test: the program still runs" || echo "qiv_exit_test: the program has ended"
    command -v xwininfo >/dev/null && e2e_bounded 10 xwininfo -root -tree | grep -v "has no name" || true
    fail "could not click the exit button"
  fi
  e2e_bounded 20 "$xwin" gone "$title" 15 >/dev/null || fail "the window did not go after the exit button"
  gone_at=$(date +%s%N)
  while program_alive && [ $(($(date +%s%N) - gone_at)) -lt $((bound_ms * 1000000)) ]; do sleep 0.01; done
  lived=$((($(date +%s%N) - gone_at) / 1000000))
  [ "$lived" -le "$slowest" ] || slowest=$lived
  if program_alive; then
    echo "qiv_exit_test: run $run: the process outlived its window by $bound_ms ms; its threads:"
    backtraces
    fail "the process outlived its window"
  fi
  set +e
  wait "$program_pid"
  code=$?
  set -e
  program_pid=""
  [ "$code" -eq 0 ] || fail "the program ended with $code"
done
# A second program on the folder while the first runs: it says so in a box
# over the first one's window, which it has raised, and ends once the box
# is answered, and the first one goes on.
run=second
QIV_STAGE_LOG=$out/qiv_second_stages.log
rm -f "$QIV_STAGE_LOG"
QIV_STAGE_LOG=$QIV_STAGE_LOG SDL_AUDIODRIVER=dummy "$folder/Qiv" >"$out/qiv_exit.log" 2>&1 &
program_pid=$!
e2e_bounded 35 "$xwin" wait "$title" 30 >/dev/null || fail "no window \"$title\" for the first program"
# At once, as a second click on the program does, while the first one's
# late start-up may still run.
SDL_AUDIODRIVER=dummy "$folder/Qiv" >"$out/qiv_second.log" 2>&1 &
second_pid=$!
e2e_cleanup_add 'kill -9 "$second_pid" 2>/dev/null; wait "$second_pid" 2>/dev/null'
second_ended() { ! kill -0 "$second_pid" 2>/dev/null; }
box="[提示]Orvanta已经在运行"
e2e_bounded 20 "$xwin" wait "$box" 15 >/dev/null || fail "the second program showed no box"
# Once the first one's stage log shows its window raised, the box's own
# face (its corners the face grey, its text in ink) is what the screen
# shows there, standing still for a second.
waiting_for="the first program's raise in its stage log"
e2e_poll 20 grep -q '^raise ' "$QIV_STAGE_LOG" || fail "the first program did not raise its window"
read -r box_x box_y box_w box_h < <(e2e_bounded 10 "$xwin" where "$box") || fail "the box has no place"
waiting_for="the box above the raised window"
e2e_until "$box" "$out/qiv_second_box.png" pixel 2 2 C0C0C0 pixel $((box_w - 3)) 2 C0C0C0 \
  pixel 2 $((box_h - 3)) C0C0C0 pixel $((box_w - 3)) $((box_h - 3)) C0C0C0 \
  dark "$((box_w - 20))x30+10+8" 100 steady "${box_w}x${box_h}+0+0" 1000 ||
  fail "the box does not stand above the first window ($(echo $measured)): $out/qiv_second_box.png"
e2e_box_enter "$box"
waiting_for="the second program's end after its box"
e2e_poll 30 second_ended || fail "the second program did not end after its box"
set +e
wait "$second_pid"
second_code=$?
set -e
[ "$second_code" -eq 0 ] || fail "the second program ended with $second_code"
program_alive || fail "the first program ended when the second one started"
# The box lay over the first window (whose title is its own again).
read -r main_x main_y main_w main_h < <(e2e_bounded 10 "$xwin" where "$title") || fail "the first window has no place"
[ "$box_x" -ge "$main_x" ] && [ "$box_y" -ge "$main_y" ] && [ $((box_x + box_w)) -le $((main_x + main_w)) ] &&
  [ $((box_y + box_h)) -le $((main_y + main_h)) ] ||
  fail "the box at $box_x,$box_y ${box_w}x$box_h was not over the first window at $main_x,$main_y ${main_w}x$main_h"
e2e_bounded 10 "$xwin" click "$title" 49 564 || fail "could not click the first program's exit button"
e2e_bounded 20 "$xwin" gone "$title" 15 >/dev/null || fail "the first program's window did not go"
set +e
wait "$program_pid"
code=$?
set -e
program_pid=""
[ "$code" -eq 0 ] || fail "the first program ended with $code"

echo "qiv_exit_test: passed ($runs starts and exits, none outlived its window; the longest lived $slowest ms after it)"
