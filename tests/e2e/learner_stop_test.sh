#!/usr/bin/env bash
# Ctrl+C in run.sh's terminal during a study (the launcher qiv_launch,
# started in a session of its own as a terminal starts it: SIGINT to its
# whole process group), in a learner's folder made
# from the build's own files and pristine demo, with screen 2 open (its
# working file in Temp): the real program ends by its own close, as 退出
# ends it: the month's copy of the personal file, absent before, made in
# User/Bak, the working files of Temp gone, the run's status 0, and no
# process of the run left (its X server neither).
#
#   display  on the test's own Xvfb display: the launcher starts the
#            program and waits for it.
#   bare     without a display: the launcher runs the program on an X
#            server of its own, which the test reaches through its key.
#
#   learner_stop_test.sh MODE BUILD_TREE XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/../scripts/scratch_tree.sh"
mode=$1
shift
e2e_arguments_take learner_stop_test build xwin out -- "$@"
e2e_test_begin "learner_stop_$mode"
launch=$build/qiv_launch

tree=$folder/b
scratch_tree_make "$build" "$tree" linked || fail "could not make the scratch build tree"
export XDG_DATA_HOME=$folder/share XDG_RUNTIME_DIR=$folder/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
data=$XDG_DATA_HOME/orvanta
log=$out/learner_stop_$mode.log
# The run's whole session, ended at any end of the test, and gone before
# the test's folder, which it writes in, is removed.
run_pid=
run_ended() { ! kill -0 -- "-$run_pid" 2>/dev/null; }
e2e_cleanup_add '[ -z "$run_pid" ] || { kill -9 -- "-$run_pid" 2>/dev/null; e2e_poll 10 run_ended; } || true'
# The run's log is there before the run starts, for the reads that wait on it.
: >"$log"

start=(setsid "$launch" "$tree")
case $mode in
  display)
    waiting_for="Xvfb"
    e2e_display_start "$out/learner_stop_${mode}_xvfb.log" || fail "no display"
    waiting_for="the launcher's set-up and the program's start"
    SDL_AUDIODRIVER=dummy "${start[@]}" >"$log" 2>&1 &
    run_pid=$!
    ;;
  bare)
    waiting_for="the launcher's set-up and its own X server"
    SDL_AUDIODRIVER=dummy env -u DISPLAY "${start[@]}" >"$log" 2>&1 &
    run_pid=$!
    number= end=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$end" ]; do
      number=$(sed -n 's/^run: no display found;.*(display :\([0-9]*\),.*/\1/p' "$log")
      [ -z "$number" ] || break
      kill -0 "$run_pid" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$number" ] || fail "the launcher said no display of its own: $(cat "$log")"
    ! grep -q xauth "$log" || fail "the launcher's start of its X server said: $(cat "$log")"
    export DISPLAY=:$number XAUTHORITY=$data/.run.xauth
    # The failure's screenshot is taken of it, and it is ended with the test.
    xvfb_pid=$(ps -o pid=,comm= --ppid "$run_pid" | awk '$2 == "Xvfb" {print $1}')
    [ -n "$xvfb_pid" ] || fail "the launcher's X server is none of its children"
    ;;
  *) fail "no mode $mode" ;;
esac
e2e_program_started
month_copies() { find "$data/User/Bak" -maxdepth 1 -type f -name 'U00_*.dat' 2>/dev/null | wc -l; }
[ "$(month_copies)" = 0 ] || fail "the data folder holds a month's copy before the study"
e2e_help_close

waiting_for="screen 2 after a click on \"逆向听写\""
xwin click "$title" 50 262 || fail "could not click the left menu"
idea="“逆向听写”学习方法的建议"
xwin wait "$idea" 10 >/dev/null || fail "no advice window at the screen's start"
xwin click "$idea" 300 218 || fail "could not click the advice window's close button"
xwin gone "$idea" 10 || fail "the advice window stayed open"
e2e_poll 9 test -e "$data/Temp/VeerSpot.tmp" || fail "screen 2 runs without $data/Temp/VeerSpot.tmp"
# Every process of the run's session now, to be gone at its end.
mapfile -t session < <(ps -o pid= -s "$run_pid")
[ "$mode" = display ] || session+=("$xvfb_pid")

waiting_for="the run's end after SIGINT to its process group"
kill -INT -- "-$run_pid"
e2e_poll 30 eval '! kill -0 "$run_pid" 2>/dev/null' || fail "the run still runs 30 s after SIGINT"
set +e
wait "$run_pid"
code=$?
set -e
run_pid=
[ "$code" = 0 ] || fail "the run ended with $code after SIGINT: $(cat "$log")"
[ "$(month_copies)" = 1 ] || fail "the end after SIGINT made no month's copy in $data/User/Bak"
left=$(find "$data/Temp" -maxdepth 1 -type f \( -name '*.tmp' -o -name 'zz*.txt' \) -printf '%f ')
[ -z "$left" ] || fail "the end after SIGINT left working files in Temp: $left"
process_gone() { [ ! -e "/proc/$1" ] || [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" = Z ]; }
for pid in "${session[@]}"; do
  e2e_poll 10 process_gone "$pid" || fail "the run's process $pid ($(cat "/proc/$pid/comm" 2>/dev/null)) outlived it"
done
[ ! -e "$data/.run.xauth" ] || fail "the run left its X server's key"
echo "learner_stop_test: $mode passed (SIGINT to the launcher's process group ended the program by its own close, status 0)"
