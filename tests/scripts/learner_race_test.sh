#!/usr/bin/env bash
# The learner's files of the folder an older run.sh ran the program in when
# its build's path was too long, /tmp/orvanta-<uid> (here a name in a
# sticky shared folder of the test's), taken by the launcher's set-up
# (qiv_launch with QIV_RUN_SETUP_ONLY=1) at the first set-up of a folder
# without a personal file, only from a real folder of the learner's own,
# mode 700:
#   - another user (a raw uid) swaps that name with renameat2's exchange,
#     over and over, between a folder of theirs and a link of theirs to a
#     folder of the learner's: 1,000 set-ups meanwhile, in a build tree
#     whose demo holds no personal file (so that each of them looks at the
#     old folder), take nothing;
#   - the learner's own old folder with another user's file in it is not
#     taken, in one line naming that file; once the file is the learner's,
#     the folder is taken, the copies the learner's with their own modes
#     and the old files' times.
# It acts as another uid through setpriv: root, else skipped (77).
#
#   learner_race_test.sh LAUNCHER STAND_IN EXCHANGE_LOOP
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/other_users.sh"
source "$here/scratch_tree.sh"
launch=$1 stand_in=$2 exchange=$3
users_root_need learner_race_test
other=4002
root=$(mktemp -d /tmp/qrc.XXXXXX)
loop=
trap '[ -z "$loop" ] || kill "$loop" 2>/dev/null; cd /; rm -rf "$root"' EXIT
fail() {
  echo "learner_race_test: $*"
  exit 1
}
chmod 755 "$root"
# A build tree whose program folder's path is too long for the program, so
# that the old folder is the one of /tmp, and whose demo is a library.
tree=$root/a-build-tree-whose-program-folder-is-too-long
scratch_tree_stand_in "$tree" "$stand_in"
rm -r "$tree/data/demo/pristine/User"
mkdir "$tree/data/demo/pristine/Sentence"
echo "the demo's library" >"$tree/data/demo/pristine/Sentence/Daily01.vub"
shared=$root/shared
mkdir -m 1777 "$shared"
unset QIV_TEST_END
export QIV_OLD_SHORT_DIR=$shared/orvanta-$EUID XDG_DATA_HOME=$root/data HOME=$root/home QIV_RUN_SETUP_ONLY=1
data=$XDG_DATA_HOME/orvanta
mkdir -p -m 700 "$data"
# The files the old folders give, in the data folder, with their bytes.
taken() {
  (cd "$data" && sha1sum User/QivUse00.dat Sentence/Mine.vub 2>/dev/null) || true
}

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
as_other() { as_uid $other $other "$@"; }
as_other bash -c 'mkdir -m 700 "$1" && mkdir "$1/User" "$1/Sentence" &&
  printf theirs >"$1/User/QivUse00.dat" && printf theirs >"$1/Sentence/Mine.vub" && ln -s "$2" "$3"' \
  swap "$QIV_OLD_SHORT_DIR" "$mine" "$shared/link" || fail "the other could not make their folder and link"
# Started without a function's subshell around it: $! is the loop itself.
setpriv --reuid=$other --regid=$other --clear-groups "$exchange" "$QIV_OLD_SHORT_DIR" "$shared/link" &
loop=$!
# Four runners of 250 set-ups side by side: a set-up's cost is its fork,
# and forks in parallel end sooner; the exchanges race all four at once.
takers=()
for taker in 1 2 3 4; do
  (
    for round in $(seq 1 250); do
      "$launch" "$tree" >>"$root/take-$taker.log" 2>&1 ||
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
[ -z "$(taken)" ] || fail "1,000 set-ups under exchanges took: $(taken)"

# ---- the learner's own old folder ----
rm -rf "$QIV_OLD_SHORT_DIR" "$shared/link"
mkdir -m 700 "$QIV_OLD_SHORT_DIR"
old_fill "$QIV_OLD_SHORT_DIR" "the learner's study"
chown $other "$QIV_OLD_SHORT_DIR/Sentence/Mine.vub"
chmod 640 "$QIV_OLD_SHORT_DIR/Sentence/Mine.vub"
touch -d '2020-01-02 03:04:05' "$QIV_OLD_SHORT_DIR/Sentence/Mine.vub"
status=0
"$launch" "$tree" >"$root/take.log" 2>&1 || status=$?
[ "$status" = 1 ] && [ "$(cat "$root/take.log")" = "run: could not take your files from $QIV_OLD_SHORT_DIR, where the program ran before: $QIV_OLD_SHORT_DIR/Sentence/Mine.vub belongs to another user (uid $other), not to you: remove it; then start again" ] ||
  fail "the take of an old folder with another user's file ended with $status: $(cat "$root/take.log")"
[ -z "$(taken)" ] || fail "the refused take took: $(taken)"
chown "$EUID" "$QIV_OLD_SHORT_DIR/Sentence/Mine.vub"
"$launch" "$tree" >"$root/take.log" 2>&1 || fail "the set-up failed: $(cat "$root/take.log")"
grep -qx "run: took 2 of your files from $QIV_OLD_SHORT_DIR, where the program ran before, into $data" "$root/take.log" ||
  fail "the set-up did not say what it took: $(cat "$root/take.log")"
for name in User/QivUse00.dat Sentence/Mine.vub; do
  cmp -s "$QIV_OLD_SHORT_DIR/$name" "$data/$name" || fail "$name was not taken"
done
[ "$(stat -c '%u %a %Y' "$data/Sentence/Mine.vub")" = "$EUID 600 $(stat -c %Y "$QIV_OLD_SHORT_DIR/Sentence/Mine.vub")" ] ||
  fail "the taken library is not the learner's with its own mode and the old time: $(stat -c '%u %a %y' "$data/Sentence/Mine.vub")"
[ "$(stat -c '%u %a' "$data/User/QivUse00.dat")" = "$EUID 600" ] ||
  fail "the taken personal file is not the learner's alone: $(stat -c '%u %a' "$data/User/QivUse00.dat")"
echo "learner_race_test: passed (1,000 set-ups under another user's exchanges)"
