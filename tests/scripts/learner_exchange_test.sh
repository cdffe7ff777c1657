#!/usr/bin/env bash
# Another user against the launcher's walk and start (qiv_launch), through
# a folder above the data folder that the other may change: the learner's
# own folder of its primary group, mode 775, where /etc/group gives that
# gid a second line with the other as a member (the test's own copy, bound
# in a mount namespace of its own). The other swaps the data folder with a
# folder of theirs holding their own stand-in Qiv by renameat2's exchange,
# over and over, during RUNS full runs on the test's own display, each of
# which either refuses in one line naming that folder, or starts the
# learner's stand-in: the other's never runs, and a run that starts
# neither fails the test. The stand-ins are compiled (the launcher runs the
# program through a descriptor) and tell which file ran by its inode.
# The learner and the other are raw uids (4001, 4002): root, else skipped
# (77).
#
#   learner_exchange_test.sh LAUNCHER STAND_IN EXCHANGE_LOOP RUNS
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/other_users.sh"
source "$here/scratch_tree.sh"
launch=$1 stand_in=$2 exchange=$3 runs=$4
users_root_need learner_exchange_test
users_namespace_enter "$0" "$@"
learner=4001 other=4002
scratch_root_make /tmp qex
fail() {
  echo "learner_exchange_test: $*"
  exit 1
}
chmod 755 "$root"
users_files_bind "$root/etc" || fail "could not bind copies of the user files"
users_line_add passwd "qivlearner:x:$learner:$learner::$root/home:/bin/sh"
users_line_add passwd "qivother:x:$other:$other::/nonexistent:/bin/sh"
users_line_add group "qivlearner:x:$learner:"
users_line_add group "qivother:x:$other:"
users_line_add group "qivshared:x:$learner:qivother"
mkdir -m 700 "$root/home"
chown "$learner:$learner" "$root/home"

# The display, chosen by Xvfb itself; the stand-in never draws on it.
coproc display { exec Xvfb -displayfd 1 -screen 0 640x480x24 -nolisten tcp 2>/dev/null; }
pids+=("$display_PID")
number=
read -r -t 15 number <&"${display[0]}" || true
[[ $number =~ ^[0-9]+$ ]] || fail "Xvfb gave no display"

tree=$root/b
scratch_tree_stand_in "$tree" "$stand_in"
chmod -R a+rX "$tree"
log=$root/qiv.log
install -m 600 -o "$learner" /dev/null "$log"

parent=$root/p
mkdir -m 775 "$parent"
chown "$learner:$learner" "$parent"
as_uid "$learner" "$learner" mkdir -m 700 "$parent/orvanta" || fail "the learner could not make the data folder"
as_uid "$other" "$other,$learner" sh -c 'mkdir -m 755 "$1/theirs" && cp "$2" "$1/theirs/Qiv" && cp "$3" "$1/theirs/"' \
  theirs "$parent" "$stand_in" "$tree/program/Licenses.txt" || fail "the other could not make their folder"
theirs=$(stat -c %d:%i "$parent/theirs/Qiv")
# Started without a function's subshell around it: $! is the loop itself.
setpriv --reuid=$other --regid=$other --groups=$learner "$exchange" "$parent/orvanta" "$parent/theirs" &
loop=$!
pids+=("$loop")

refused=0 started=0
for round in $(seq 1 "$runs"); do
  status=0
  as_uid "$learner" "$learner" env HOME="$root/home" XDG_DATA_HOME="$parent" DISPLAY=":$number" QIV_TEST_LOG="$log" \
    QIV_TEST_END=1 "$launch" "$tree" >"$root/run.log" 2>&1 || status=$?
  case $status in
    0) started=$((started + 1)) ;;
    1)
      refused=$((refused + 1))
      [ "$(wc -l <"$root/run.log")" = 1 ] && grep -qF "run: your folder $parent/orvanta is in $parent (owner $learner, group qivlearner, mode 775), which another user may change" "$root/run.log" ||
        fail "round $round: the refusal did not name $parent and its group in one line: $(cat "$root/run.log")"
      ;;
    *) fail "round $round: the run ended with $status: $(cat "$root/run.log")" ;;
  esac
done
kill "$loop"
wait "$loop" 2>/dev/null && fail "the exchange loop ended by itself: it did not race every run"

# Whose stand-in each start ran: the other's never, the learner's at each
# run that did not refuse.
ran_theirs=0 ran_mine=0 ran_other=0
mine=$(find "$parent" -mindepth 2 -maxdepth 2 -name Qiv -user "$learner" -printf '%D:%i\n')
while read -r what _ inode _; do
  [ "$what" = runs ] || fail "a start was refused or half set up: $(cat "$log")"
  if [ "$inode" = "$theirs" ]; then
    ran_theirs=$((ran_theirs + 1))
  elif [ "$inode" = "$mine" ]; then
    ran_mine=$((ran_mine + 1))
  else
    ran_other=$((ran_other + 1))
  fi
done <"$log"
[ "$ran_theirs" = 0 ] || fail "the other's Qiv ran as the learner $ran_theirs times in $runs runs"
[ "$ran_other" = 0 ] || fail "$ran_other starts ran a Qiv that is not the learner's ($mine): $(cat "$log")"
[ "$ran_mine" = "$started" ] ||
  fail "$started runs ended with 0 but $ran_mine started the learner's Qiv: a run started neither"
echo "learner_exchange_test: passed ($runs runs under exchanges: $refused refused, $started started the learner's Qiv)"
