#!/usr/bin/env bash
# Another local user (nobody) against run.sh's set-up and start
# (learner_folder_run of scripts/learner_folder.sh), in a build tree of the
# test's own whose Qiv ends at once:
#   - a folder above the data folder that another group may write (root's,
#     of group nogroup, mode 775), with nobody swapping the data folder
#     with a folder of theirs by renameat2's exchange over and over during
#     200 full runs: each is refused in one line naming that folder, and
#     nobody's Qiv, which would leave a marker, never runs;
#   - nobody's link orvanta to a folder of the learner's, in a folder
#     nobody owns and in a sticky shared one: refused in one line, nothing
#     written anywhere;
#   - in a data folder of mode 755 whose lock files an older run left
#     readable by all, nobody's lock (a shared record lock, a shared and
#     an exclusive flock) on each of them: a lock the set-up or the program goes by is said, in
#     one line, to be another user's, and the other has no effect; the lock
#     files are the learner's alone (600) afterwards.
# It acts as nobody through setpriv: skipped (77) where it cannot.
#
#   learner_attack_test.sh EXCHANGE_LOOP LOCK_HOLD
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
script=$here/../../scripts/learner_folder.sh
exchange=$1 lock_hold=$2
nobody=65534
if [ "$EUID" != 0 ] || ! setpriv --reuid=$nobody --regid=$nobody --clear-groups true 2>/dev/null; then
  echo "learner_attack_test: skipped: it must run as root to act as another user (nobody)"
  exit 77
fi
as_nobody() { setpriv --reuid=$nobody --regid=$nobody --clear-groups "$@"; }
root=$(mktemp -d /tmp/qat.XXXXXX)
pids=()
end() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  cd /
  rm -rf "$root"
}
trap end EXIT
fail() {
  echo "learner_attack_test: $*"
  exit 1
}
chmod 755 "$root"
unset QIV_OLD_SHORT_DIR QIV_RUN_SETUP_ONLY QIV_PROGRAM_FOLDER
export HOME=$root/home DISPLAY=:none
mkdir "$HOME"

# The build tree: a Qiv that ends at once, the licences, one demo file.
tree=$root/b
mkdir -p "$tree/program" "$tree/data/demo/pristine/User"
printf '#!/bin/sh\nexit 0\n' >"$tree/program/Qiv"
chmod 755 "$tree/program/Qiv"
echo "the licences" >"$tree/program/Licenses.txt"
printf 'Qiv\nLicenses.txt\n' >"$tree/program_files.txt"
echo "a personal file" >"$tree/data/demo/pristine/User/QivUse00.dat"

# A full run; its status into status, its output into run.log.
run() {
  status=0
  bash "$script" learner_folder_run "$tree" >"$root/run.log" 2>&1 || status=$?
}
refused() {  # TEXT: one line "run: ..." saying TEXT, status 1
  [ "$status" = 1 ] || fail "$attempt: a run ended with $status, not refused: $(cat "$root/run.log")"
  [ "$(wc -l <"$root/run.log")" = 1 ] && grep -q '^run: ' "$root/run.log" && grep -qF -- "$1" "$root/run.log" ||
    fail "$attempt: the refusal did not say \"$1\" in one line: $(cat "$root/run.log")"
}
listing() {  # FOLDER...
  find "$@" ! -path "$root/run.log" -printf '%p %u %m %s %y %l\n' 2>/dev/null | sort
}

# ---- a parent another group may write, under exchanges ----
parent=$root/p
mkdir -m 775 "$parent"
chgrp $nobody "$parent"
mkdir -m 700 "$parent/orvanta"
marker=$root/marker
as_nobody sh -c 'mkdir -m 755 "$1/theirs" && printf "#!/bin/sh\necho ran >>%s\n" "$2" >"$1/theirs/Qiv" &&
  chmod 755 "$1/theirs/Qiv" && cp "$3/program/Licenses.txt" "$1/theirs/"' swap "$parent" "$marker" "$tree" ||
  fail "nobody could not make their folder"
# Started without a function's subshell around it: $! is the loop itself.
setpriv --reuid=$nobody --regid=$nobody --clear-groups "$exchange" "$parent/orvanta" "$parent/theirs" &
loop=$!
pids+=("$loop")
export XDG_DATA_HOME=$parent
for round in $(seq 1 200); do
  attempt="round $round of the exchanges"
  run
  refused "is in $parent (owner 0, group nogroup, mode 775), which another user may change"
done
kill "$loop"
wait "$loop" 2>/dev/null && fail "the exchange loop ended by itself: it did not race every run"
[ ! -e "$marker" ] || fail "nobody's Qiv ran as the learner $(wc -l <"$marker") times in 200 runs"

# ---- nobody's link orvanta, in their folder and in a sticky one ----
mine=$root/mine
mkdir -m 700 "$mine"
echo "the learner's own licences" >"$mine/Licenses.txt"
theirs=$root/theirs
mkdir -m 755 "$theirs"
chown $nobody "$theirs"
shared=$root/shared
mkdir -m 1777 "$shared"
read -r protected </proc/sys/fs/protected_symlinks
for folder in "$theirs" "$shared"; do
  as_nobody ln -s "$mine" "$folder/orvanta" || fail "nobody could not make their link in $folder"
  export XDG_DATA_HOME=$folder attempt="nobody's link in $folder"
  before=$(listing "$root")
  run
  if [ "$folder" = "$theirs" ]; then
    refused "is in $theirs (owner $nobody, mode 755), which another user may change"
  else
    refused "goes through $shared/orvanta, a link of another user's (uid $nobody)"
  fi
  [ "$(listing "$root")" = "$before" ] || fail "the refused run through nobody's link in $folder wrote: $(diff <(echo "$before") <(listing "$root"))"
done
case $protected in
  0) echo "learner_attack_test: fs.protected_symlinks is 0: the system follows nobody's link in the sticky folder, the set-up does not" ;;
  *) echo "learner_attack_test: fs.protected_symlinks is $protected: the system too refuses nobody's link in the sticky folder" ;;
esac

# ---- nobody's shared locks on lock files readable by all ----
mkdir -m 755 "$root/open"
export XDG_DATA_HOME=$root/open
data=$root/open/orvanta
mkdir -m 755 "$data"
run
[ "$status" = 0 ] && [ ! -s "$root/run.log" ] || fail "the first run in a folder of mode 755 ended with $status: $(cat "$root/run.log")"
# file|kind|what a run then says ("" for nothing, status 0)
cases=(
  "Qiv.lock|posix|$data/Qiv.lock is locked by another user's process"
  ".run.lock|flock|$data/.run.lock is locked by another user's process"
  ".run.lock|flock-ex|$data/.run.lock is locked by another user's process"
  "Qiv.lock|flock|"
  "Qiv.lock|flock-ex|"
  ".run.lock|posix|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r file kind said <<<"$case"
  attempt="nobody's $kind lock on $file"
  # As an older run and program left them.
  touch "$data/Qiv.lock" "$data/.run.lock"
  chmod 644 "$data/Qiv.lock" "$data/.run.lock"
  coproc holder { exec setpriv --reuid=$nobody --regid=$nobody --clear-groups "$lock_hold" "$data/$file" "$kind"; }
  pids+=("$holder_PID")
  held=
  read -r -t 10 held <&"${holder[0]}" || true
  [ "$held" = held ] || fail "nobody could not hold a $kind lock on $file"
  run
  if [ -n "$said" ]; then
    refused "$said (process $holder_PID, uid $nobody)"
  else
    [ "$status" = 0 ] && [ ! -s "$root/run.log" ] ||
      fail "nobody's $kind lock on $file changed the run ($status): $(cat "$root/run.log")"
  fi
  [ "$(stat -c %a "$data/Qiv.lock" "$data/.run.lock")" = $'600\n600' ] ||
    fail "after nobody's $kind lock on $file the lock files are of modes $(stat -c %a "$data/Qiv.lock" "$data/.run.lock" | tr '\n' ' ')"
  kill "$holder_PID"
  wait "$holder_PID" 2>/dev/null || true
done
echo "learner_attack_test: passed (200 runs under exchanges, links and locks of another user's)"
