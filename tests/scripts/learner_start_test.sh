#!/usr/bin/env bash
# The launcher's start of the program (qiv_launch: run.sh without its
# build) with a stand-in for Qiv that takes the program's lock as it does
# and logs each start, in a build tree of the test's own holding only what
# the start needs (the stand-in, one more file of the program's own, one
# demo file):
#   - data folders the program cannot take as they are (43 bytes in its
#     coding, 80 characters, characters GB2312 has not, a backslash): the
#     program runs from the data folder by its real path, as its working
#     folder, told the folder; one it takes (42 bytes, Chinese of GB2312
#     included) is not told, whatever the environment said;
#   - the program's lock is found held by it at each of 200 second runs
#     without a display, each saying so in one line and starting nothing;
#   - without a display: the program on an X server of the launcher's own
#     holds the lock alone (no other process of the run has it open), its
#     key made without a word from xauth, nothing of the run is left in
#     /tmp or $XDG_RUNTIME_DIR; after kill -9 of the launcher its X server
#     ends too, and after kill -9 of the program as well the next run sets
#     up and starts;
#   - kill -9 of the launcher while its program starts (it holds the
#     set-up's lock, not yet its own): the next run names it and waits,
#     then finds it running; a run from a pid namespace of its own (root)
#     says at once that a process it cannot name holds the lock;
#   - 20 pairs of runs started 1 ms apart, each after a new build, and 20
#     each on a new data folder (both make its set-up's lock at once): one
#     program runs and the other is refused by it, its run ending by itself,
#     never a program on a folder being set up, never a failed set-up; a
#     run says at most that the program, holding the set-up's lock its run
#     handed it, is still starting.
#
# A fork is what costs here: the test's own waits and looks are the
# shell's builtins.
#
#   learner_start_test.sh LAUNCHER STAND_IN
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch_tree.sh"
launch=$1 stand_in=$2
# Outside /tmp where there is room, so that a /tmp of the test's own (below)
# hides nothing of the test's.
base=/tmp
[ ! -d /dev/shm ] || [ ! -w /dev/shm ] || base=/dev/shm
scratch_root_make "$base" qst KILL
fail() {
  echo "learner_start_test: $*"
  exit 1
}
unset QIV_OLD_SHORT_DIR QIV_RUN_SETUP_ONLY QIV_TEST_END QIV_TEST_START_HOLD
export HOME=$root/home QIV_TEST_LOG=$root/qiv.log
run_log=$root/run.log
mkdir "$HOME"
: >"$QIV_TEST_LOG"

# A pipe this shell holds both ends of: a read from it waits out its time,
# a pause without a process.
mkfifo "$root/pause"
exec {pause_fd}<>"$root/pause"
pause() { read -r -t "$1" -u "$pause_fd" _ || true; }

# The build tree: the list of the program's own files, the program folder
# and the pristine demo. Each new build changes Licenses.txt, which the
# stand-in compares.
tree=$root/b
scratch_tree_stand_in "$tree" "$stand_in"
export QIV_TEST_BUILD=$tree

# A run in the background, its output in LOG; sets run_pid and run_log.
run_start() {  # LOG
  "$launch" "$tree" >"$1" 2>&1 {pause_fd}<&- &
  run_pid=$! run_log=$1
  pids+=("$run_pid")
}
# The stand-in's log read: log_counted its lines beginning WORD, log_runs
# its last "runs" line.
log_read() {  # WORD
  local line
  log_counted=0
  log_runs=
  while IFS= read -r line; do
    [[ $line != "$1 "* ]] || log_counted=$((log_counted + 1))
    [[ $line != "runs "* ]] || log_runs=$line
  done <"$QIV_TEST_LOG"
}
# Waits, bounded, for COUNT lines of the stand-in's log beginning WORD.
log_wait() {  # WORD COUNT
  local end=$((SECONDS + 60))
  log_read "$1"
  until [ "$log_counted" -ge "$2" ]; do
    [ "$SECONDS" -lt "$end" ] ||
      fail "no $2 \"$1\" lines in the stand-in's log in 60 s: $(cat "$QIV_TEST_LOG"); the run said: $(cat "$run_log")"
    pause 0.1
    log_read "$1"
  done
}
# Whether process PID has ended (gone, or a zombie no one has reaped yet).
process_ended() {  # PID
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}
# Waits, bounded, until process PID has ended.
process_end_wait() {  # PID WHAT
  local end=$((SECONDS + 60))
  until process_ended "$1"; do
    [ "$SECONDS" -lt "$end" ] || fail "$2 (process $1) still runs 60 s later"
    pause 0.1
  done
}
# The last "runs" line log_wait read: sets program (its process), ran_in,
# told.
log_last() {
  read -r _ program _ ran_in told <<<"$log_runs"
}
program_end() {  # the stand-in asked to end; its run ends with 0
  kill -TERM "$program"
  wait "$run_pid" || fail "the run ended with $? after its program's end: $(cat "$root/run.log")"
}

# ---- where the program runs, and what it is told ----
# A folder NAME in $root whose data folder's path is BYTES long in the
# program's coding, NAME ending in FILL (a character of WIDTH bytes there).
sized() {  # BYTES FILL WIDTH
  local name="" left=$(($1 - ${#root} - 1 - 8))
  while [ "$left" -ge "$3" ]; do
    name+=$2
    left=$((left - $3))
  done
  printf '%s%*s' "$root/" "$left" '' | tr ' ' x
  printf '%s' "$name"
}
pad=$(printf 'p%.0s' $(seq 1 80))
long=$root/$pad
cases=(
  "$(sized 42 x 1)|no"
  "$(sized 43 x 1)|yes"
  "$(sized 42 学 2)|no"
  "$(sized 43 学 2)|yes"
  "${long:0:72}|yes"
  "$root/学习📚|yes"
  "$root/體|yes"
  "$root/a\\b|yes"
  "$root/s|no"
)
for case in "${cases[@]}"; do
  IFS='|' read -r base told_expected <<<"$case"
  export XDG_DATA_HOME=$base QIV_PROGRAM_FOLDER=/a/folder/from/before
  data=$base/orvanta
  DISPLAY=:none run_start "$root/run.log"
  log_wait runs 1
  log_last
  [ "$ran_in" = "$data" ] || fail "the program ran in $ran_in, not in $data"
  [ "$(readlink "/proc/$program/exe")" = "$data/Qiv" ] || fail "the program ran as $(readlink "/proc/$program/exe")"
  case $told_expected in
    yes) [ "$told" = "$data" ] || fail "the program in $data was told its folder is $told, not $data" ;;
    no) [ "$told" = - ] || fail "the program in $data was told its folder is $told" ;;
  esac
  program_end
  : >"$QIV_TEST_LOG"
done
unset QIV_PROGRAM_FOLDER

# ---- the program's lock, found at every look ----
# 200 runs without a display while the stand-in holds the lock: each finds
# it, says so and starts nothing (a lost line of /proc/locks would start a
# second program, or take another's lock for none).
export XDG_DATA_HOME=$root/h
data=$XDG_DATA_HOME/orvanta
DISPLAY=:none run_start "$root/run.log"
log_wait runs 1
log_last
said="run: the program already runs in $data (process $program), with no display here: nothing is started"
missed=0
for _ in $(seq 1 200); do
  env -u DISPLAY "$launch" "$tree" >"$root/second.log" 2>&1 {pause_fd}<&- || fail "a second run ended with $?"
  IFS= read -r -d '' line <"$root/second.log" || true
  [ "$line" = "$said"$'\n' ] || missed=$((missed + 1))
done
[ "$missed" = 0 ] || fail "$missed of 200 runs did not find the program ($program) holding its lock: $(cat "$root/second.log")"
log_read runs
[ "$log_counted" = 1 ] && ! grep -q '^refused ' "$QIV_TEST_LOG" || fail "a second run started a program: $(cat "$QIV_TEST_LOG")"
program_end
: >"$QIV_TEST_LOG"

# ---- without a display ----
# Every process of the run: the shell and its descendants, from one ps.
run_processes() {  # PID
  local pid parent at=0 family=("$1")
  local -A children=()
  while read -r pid parent; do children[$parent]+=" $pid"; done < <(ps -e -o pid=,ppid=)
  while [ "$at" -lt ${#family[@]} ]; do
    # shellcheck disable=SC2206
    family+=(${children[${family[at]}]:-})
    at=$((at + 1))
  done
  printf '%s\n' "${family[@]}"
}
# The one of PID... whose name is NAME, into named (empty when none).
process_named() {  # NAME PID...
  local name=$1 pid comm
  shift
  named=
  for pid; do
    read -r comm <"/proc/$pid/comm" 2>/dev/null || continue
    [ "$comm" != "$name" ] || named=$pid
  done
}
# The processes among PID... with the data folder's lock open, each once,
# from one look at all their descriptors.
lock_holders() {  # PID...
  local pid folders=() folder target
  local -A holding=()
  for pid; do folders+=("/proc/$pid/fd"); done
  while IFS='|' read -r folder target; do
    [ "$target" != "$data/.run.lock" ] || holding[${folder//[!0-9]/}]=1
  done < <(find "${folders[@]}" -mindepth 1 -maxdepth 1 -printf '%h|%l\n' 2>/dev/null)
  [ ${#holding[@]} = 0 ] || printf '%s\n' "${!holding[@]}"
}
# What /tmp and the runtime folder hold, but the X server's folder of
# sockets (its socket and lock are listed, to be gone at its end).
tmp_listing() {
  find /tmp "$XDG_RUNTIME_DIR" -mindepth 1 -maxdepth 2 ! -path /tmp/.X11-unix -printf '%p %u\n' | sort
}
# A /tmp of this test's own when it may make one (root, a mount namespace
# of its own, the test's folders and the trees elsewhere), so that another test's files
# in the shared /tmp meanwhile are no fault; else the listing is skipped.
own_tmp= skipped=
if [ "$EUID" != 0 ]; then
  skipped="it needs root for a /tmp of its own"
elif [ "$base" = /tmp ]; then
  skipped="the test's folder lies in /tmp (/dev/shm cannot be written), which a /tmp of its own would hide"
elif [ "${here#/tmp/}" != "$here" ] || [ "${stand_in#/tmp/}" != "$stand_in" ] || [ "${launch#/tmp/}" != "$launch" ]; then
  skipped="the clone or its build lies in /tmp, which a /tmp of the test's own would hide"
elif ! unshare --mount true 2>/dev/null; then
  skipped="no mount namespace of its own can be made here (unshare --mount)"
else
  own_tmp=$root/tmp
fi
export XDG_DATA_HOME=$root/n XDG_RUNTIME_DIR=$root/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
data=$XDG_DATA_HOME/orvanta
no_display() {  # the run's steps, inside a /tmp of its own when there is one
  local before processes holders
  before=$(tmp_listing)
  env -u DISPLAY "$launch" "$tree" >"$root/run.log" 2>&1 {pause_fd}<&- &
  run_pid=$!
  log_wait runs 1
  log_last
  mapfile -t processes < <(run_processes "$run_pid")
  process_named Xvfb "${processes[@]}"
  [ ${#processes[@]} -ge 3 ] && [ -n "$named" ] ||
    fail "the run is ${#processes[@]} processes, not the launcher, an X server and the program"
  holders=$(lock_holders "${processes[@]}")
  [ "$holders" = "$program" ] || fail "the lock is held by ${holders:-none} of ${processes[*]}, not by the program ($program) alone"
  grep -q "^run: no display found" "$root/run.log" || fail "the run did not say it has no display: $(cat "$root/run.log")"
  ! grep -q xauth "$root/run.log" || fail "the start of the run's X server said: $(cat "$root/run.log")"
  program_end
  [ ! -e "$data/.run.xauth" ] || fail "the run left its X server's key"
  for pid in "${processes[@]}"; do
    [ ! -e "/proc/$pid" ] || fail "the run's process $pid ($(cat "/proc/$pid/comm")) outlived it"
  done
  [ "$(tmp_listing)" = "$before" ] || fail "the run left files in /tmp or $XDG_RUNTIME_DIR: $(diff <(echo "$before") <(tmp_listing))"
}
if [ -n "$own_tmp" ]; then
  mkdir "$own_tmp"
  export -f no_display run_processes process_named lock_holders tmp_listing log_read log_wait log_last program_end \
    pause fail
  export launch tree data root pause_fd run_log run_pid=''
  unshare --mount --propagation private bash -c 'mount --bind "$1" /tmp && no_display' no-display "$own_tmp" || exit 1
else
  echo "learner_start_test: the listing of /tmp is skipped ($skipped)"
  tmp_listing() { :; }
  no_display
fi
: >"$QIV_TEST_LOG"

# kill -9 of the launcher: its X server ends with it. Of the program too:
# the next run starts.
env -u DISPLAY "$launch" "$tree" >"$root/run.log" 2>&1 {pause_fd}<&- &
run_pid=$!
pids+=("$run_pid")
log_wait runs 1
log_last
mapfile -t processes < <(run_processes "$run_pid")
pids+=("${processes[@]}")
process_named Xvfb "${processes[@]}"
[ -n "$named" ] || fail "the run without a display has no X server among ${processes[*]}"
{
  kill -9 "$run_pid"
  wait "$run_pid" || true
} 2>/dev/null
process_end_wait "$named" "the X server of the run killed"
kill -9 "$program"
process_end_wait "$program" "the program killed"
run_start "$root/run.log"
log_wait runs 2
log_last
[ "$ran_in" = "$data" ] || fail "the run after kill -9 ran in $ran_in"
program_end
: >"$QIV_TEST_LOG"

# ---- the launcher killed while its program starts ----
# The program holds the set-up's lock it inherited and not yet its own:
# the next start names it, waits, and then finds it running, never saying
# "remove". From a pid namespace of its own, where that program cannot be
# seen, a start says so at once, with the way out.
export XDG_DATA_HOME=$root/k DISPLAY=:none
data=$XDG_DATA_HOME/orvanta
mkfifo "$root/hold"
export QIV_TEST_START_HOLD=$root/hold
run_start "$root/a.log"
a=$run_pid
unset QIV_TEST_START_HOLD
log_wait starting 1
read -r _ program _ < <(grep '^starting ' "$QIV_TEST_LOG")
{
  kill -9 "$a"
  wait "$a" || true
} 2>/dev/null
pids+=("$program")
if [ "$EUID" = 0 ] && unshare --pid --fork --mount-proc true 2>/dev/null; then
  status=0
  unshare --pid --fork --mount-proc "$launch" "$tree" >"$root/ns.log" 2>&1 {pause_fd}<&- || status=$?
  said="run: $data/.run.lock is held by a process this system cannot name: a run of yours in a container or on"
  [ "$status" = 1 ] && [ "$(wc -l <"$root/ns.log")" = 1 ] && grep -qF "$said" "$root/ns.log" ||
    fail "a start from a pid namespace of its own ended with $status, not saying \"$said\": $(cat "$root/ns.log")"
else
  echo "learner_start_test: the start from a pid namespace of its own is skipped (it needs root for unshare --pid)"
fi
run_start "$root/b.log"
b=$run_pid
said="run: your program, process $program, is still starting: waiting for it"
end=$((SECONDS + 60))
until grep -sqxF "$said" "$root/b.log"; do
  [ "$SECONDS" -lt "$end" ] || fail "the start after kill -9 of the launcher did not say \"$said\": $(cat "$root/b.log")"
  pause 0.1
done
kill -0 "$b" 2>/dev/null || fail "the start after kill -9 of the launcher did not wait: $(cat "$root/b.log")"
printf x 1<>"$root/hold"
log_wait runs 1
# On a display the second start runs the program again, which its running
# one refuses (the real one raises its window then).
log_wait refused 1
wait "$b" || fail "the start after kill -9 of the launcher ended with $?: $(cat "$root/b.log")"
! grep -q remove "$root/b.log" || fail "the start after kill -9 of the launcher said: $(cat "$root/b.log")"
kill -TERM "$program"
process_end_wait "$program" "the program started by the killed launcher"
: >"$QIV_TEST_LOG"

# ---- pairs of runs 1 ms apart ----
# 20 pairs on one data folder, each after a new build, and 20 on a new
# data folder each, whose set-up lock both runs of the pair make at once.
# The run whose program is refused ends by itself, with 0; the other once
# its program is ended.
export DISPLAY=:none
pair_said() { echo "the first run said: $(cat "$root/a.log"); the second: $(cat "$root/b.log")"; }
# Waits, bounded, until one of the runs A and B has ended: sets ended to
# it and going_on to the other.
pair_end_wait() {  # PAIR A B
  local end=$((SECONDS + 60))
  until process_ended "$2" || process_ended "$3"; do
    [ "$SECONDS" -lt "$end" ] || fail "pair $1: neither run ended in 60 s: $(pair_said); the stand-in's log: $(cat "$QIV_TEST_LOG")"
    pause 0.1
  done
  if process_ended "$2"; then ended=$2 going_on=$3; else ended=$3 going_on=$2; fi
}
for kind in build folder; do
  export XDG_DATA_HOME=$root/p
  for pair in $(seq 1 20); do
    case $kind in
      build) printf 'build %s\n' "$pair" >>"$tree/program/Licenses.txt" ;;
      folder) export XDG_DATA_HOME=$root/f$pair ;;
    esac
    run_start "$root/a.log"
    a=$run_pid
    pause 0.001
    run_start "$root/b.log"
    b=$run_pid
    pair_end_wait "$pair" "$a" "$b"
    wait "$ended" || fail "pair $pair (a new $kind each): a run ended with $? while the other's program runs: $(pair_said)"
    log_wait runs "$pair"
    log_wait refused "$pair"
    log_last
    kill -TERM "$program"
    wait "$going_on" || fail "pair $pair (a new $kind each): the run ended with $? after its program's end: $(pair_said)"
    starting="run: your program, process $program, is still starting: waiting for it"
    for said in "$root/a.log" "$root/b.log"; do
      [ ! -s "$said" ] || [ "$(cat "$said")" = "$starting" ] || fail "pair $pair (a new $kind each): $(pair_said)"
    done
  done
  log_read half
  [ "$log_counted" = 0 ] || fail "a program started on a folder being set up: $log_counted times (a new $kind each)"
  log_read refused
  refused=$log_counted
  log_read runs
  [ "$log_counted" = 20 ] && [ "$refused" = 20 ] ||
    fail "20 pairs (a new $kind each) did not start 20 programs refusing 20 starts: $(sort "$QIV_TEST_LOG" | cut -d' ' -f1 | uniq -c)"
  : >"$QIV_TEST_LOG"
done
echo "learner_start_test: passed"
