#!/usr/bin/env bash
# The learner's files of the folder an older run.sh ran the program in when
# its build's path was too long, /tmp/orvanta-<uid> (here a name in a
# sticky shared folder of the test's), taken by run.sh's set-up
# (learner_folder_take_old of scripts/learner_folder.sh) only from a real
# folder of the learner's own, mode 700:
#   - another user (nobody) swaps that name with renameat2's exchange, over
#     and over, between a folder of theirs and a link of theirs to a folder
#     of the learner's: 1,000 first set-ups meanwhile take nothing;
#   - the learner's own old folder is taken, the copies the learner's with
#     the old files' modes and times, even where an old file was another's.
# It acts as nobody through setpriv: skipped (77) where it cannot.
#
#   learner_race_test.sh BUILD_TREE EXCHANGE_LOOP
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/learner_folder.sh"
source "$here/scratch_tree.sh"
build=$1 exchange=$2
nobody=65534
if [ "$EUID" != 0 ] || ! setpriv --reuid=$nobody --regid=$nobody --clear-groups true 2>/dev/null; then
  echo "learner_race_test: skipped: it must run as root to act as another user (nobody)"
  exit 77
fi
root=$(mktemp -d /tmp/qrc.XXXXXX)
loop=
trap '[ -z "$loop" ] || kill "$loop" 2>/dev/null; cd /; rm -rf "$root"' EXIT
fail() {
  echo "learner_race_test: $*"
  exit 1
}
chmod 755 "$root"
# A build tree whose program folder's path is too long for the program, so
# that the old folder is the one of /tmp.
tree=$root/a-build-tree-whose-program-folder-is-too-long
scratch_tree_make "$build" "$tree" small || fail "could not make the scratch build tree"
shared=$root/shared
mkdir -m 1777 "$shared"
export QIV_OLD_SHORT_DIR=$shared/orvanta-$EUID
data=$root/data/orvanta
mkdir -p -m 700 "$data"

# The learner's files an old folder gives: a studied personal file, a
# library of the learner's.
old_fill() {  # FOLDER TEXT
  mkdir -p "$1/User" "$1/Sentence"
  printf '%s' "$2" >"$1/User/QivUse00.dat"
  printf '%s' "$2" >"$1/Sentence/Mine.vub"
}

# ---- another user's exchanges ----
mine=$root/mine
mkdir -m 700 "$mine"
old_fill "$mine" "the learner's other folder"
as_nobody() { setpriv --reuid=$nobody --regid=$nobody --clear-groups "$@"; }
as_nobody bash -c 'mkdir -m 700 "$1" && mkdir "$1/User" "$1/Sentence" &&
  printf theirs >"$1/User/QivUse00.dat" && printf theirs >"$1/Sentence/Mine.vub" && ln -s "$2" "$3"' \
  swap "$QIV_OLD_SHORT_DIR" "$mine" "$shared/link" || fail "nobody could not make their folder and link"
# Started without a function's subshell around it: $! is the loop itself.
setpriv --reuid=$nobody --regid=$nobody --clear-groups "$exchange" "$QIV_OLD_SHORT_DIR" "$shared/link" &
loop=$!
# Four runners of 250 set-ups side by side: a set-up's cost is its fork,
# and forks in parallel end sooner; the exchanges race all four at once.
takers=()
for taker in 1 2 3 4; do
  (
    for round in $(seq 1 250); do
      learner_folder_take_old "$tree" "$data" >>"$root/take-$taker.log" 2>&1 ||
        fail "runner $taker, round $round: the set-up failed: $(cat "$root/take-$taker.log")"
    done
  ) &
  takers+=($!)
done
for taker in "${takers[@]}"; do wait "$taker" || exit 1; done
cat "$root"/take-*.log >"$root/take.log"
kill "$loop"
status=0
wait "$loop" 2>/dev/null || status=$?
loop=
[ "$status" = 143 ] || fail "the exchange loop ended by itself ($status): it did not race every set-up"
[ ! -s "$root/take.log" ] || fail "1,000 set-ups under exchanges said: $(head -5 "$root/take.log")"
[ -z "$(ls -A "$data")" ] || fail "1,000 set-ups under exchanges took: $(find "$data")"

# ---- the learner's own old folder ----
rm -rf "$QIV_OLD_SHORT_DIR" "$shared/link"
mkdir -m 700 "$QIV_OLD_SHORT_DIR"
old_fill "$QIV_OLD_SHORT_DIR" "the learner's study"
chown $nobody "$QIV_OLD_SHORT_DIR/Sentence/Mine.vub"
chmod 640 "$QIV_OLD_SHORT_DIR/Sentence/Mine.vub"
touch -d '2020-01-02 03:04:05' "$QIV_OLD_SHORT_DIR/Sentence/Mine.vub"
learner_folder_take_old "$tree" "$data" >"$root/take.log" 2>&1 || fail "the set-up failed: $(cat "$root/take.log")"
grep -qx "run: took 2 of your files from $QIV_OLD_SHORT_DIR, where the program ran before, into $data" "$root/take.log" ||
  fail "the set-up did not say what it took: $(cat "$root/take.log")"
for name in User/QivUse00.dat Sentence/Mine.vub; do
  cmp -s "$QIV_OLD_SHORT_DIR/$name" "$data/$name" || fail "$name was not taken"
done
[ "$(stat -c '%u %a %Y' "$data/Sentence/Mine.vub")" = "$EUID 640 $(stat -c %Y "$QIV_OLD_SHORT_DIR/Sentence/Mine.vub")" ] ||
  fail "the taken library is not the learner's with the old mode and time: $(stat -c '%u %a %y' "$data/Sentence/Mine.vub")"
echo "learner_race_test: passed (1,000 set-ups under another user's exchanges)"
