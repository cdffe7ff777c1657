#!/usr/bin/env bash
# The launcher's set-up of the learner's folder (qiv_launch with
# QIV_RUN_SETUP_ONLY=1), on scratch copies of the built program folder:
#   - a session changes the personal file, a demo library and the settings,
#     adds files and removes a demo library; a new build brings a new demo
#     (every demo file's bytes changed, as the demo generator writes them
#     again) and changes the program's own files; the next set-up
#     keeps every learner's file byte for byte and replaces the own files;
#   - the learner's files of the folder an older run.sh used (build/program,
#     or /tmp/orvanta-<uid> when build/program's path is too long) are taken
#     at the first set-up, with one line saying so and their names, and
#     build/program is left as it was; the old folder gives its files once:
#     a learner's folder removed comes back as the demo, a second one takes
#     nothing; the lock and Temp/'s working files are not the learner's;
#   - the build's developer settings leave a learner's folder that has them
#     byte for byte, and a changed copy stays.
#
#   learner_refresh_test.sh LAUNCHER BUILD_TREE
set -euo pipefail
# What the test plants has the modes its cases name, whatever umask the
# suite runs under (the umask cases are learner_umask_test.sh's).
umask 022

here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch_tree.sh"
launch=$1 build=$2
root=$(mktemp -d /tmp/qlr.XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "learner_refresh_test: $*"
  exit 1
}

scratch_build() {  # TREE [linked]
  scratch_tree_make "$build" "$@" || fail "could not make the scratch build tree $1"
}
# Every file of FOLDER that is not the program's own, with its bytes.
learner_state() {  # TREE FOLDER
  scratch_learner_state "$1/program_files.txt" "$2"
}
# The first NAME whose bytes in TO are not those in FROM (TO lacks it, or
# FROM): a cmp of each, by one sha1sum in each folder.
differing() {  # FROM TO NAME...
  local from=$1 to=$2 hash name
  local -A had=() got=()
  shift 2
  while read -r hash name; do had[$name]=$hash; done < <(cd "$from" && sha1sum -- "$@" 2>/dev/null)
  while read -r hash name; do got[$name]=$hash; done < <(cd "$to" && sha1sum -- "$@" 2>/dev/null)
  for name; do
    [ -n "${had[$name]:-}" ] && [ "${had[$name]}" = "${got[$name]:-}" ] || { echo "$name"; return; }
  done
}
# Changes COUNT bytes of FILE at OFFSET, as a save would.
bytes_change() {  # FILE OFFSET COUNT
  head -c "$3" /dev/urandom | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
# The program's own files of TREE, one a line.
own() {  # TREE
  cat "$1/program_files.txt"
}
setup() {  # TREE
  QIV_RUN_SETUP_ONLY=1 "$launch" "$1" >"$root/setup.log" 2>&1 || fail "the set-up failed: $(cat "$root/setup.log")"
}
# ---- a session, a new demo and new own files, a second set-up ----
tree=$root/b
scratch_build "$tree"
export XDG_DATA_HOME=$root/share
data=$XDG_DATA_HOME/orvanta
setup "$tree"
[ ! -s "$root/setup.log" ] || fail "a first set-up beside an unused build said: $(cat "$root/setup.log")"
name=$(differing "$tree/program" "$data" $(own "$tree") User/QivUse00.dat Sentence/Daily01.vub \
  Sentence/Daily02.vub Module/Vub.cfg)
[ -z "$name" ] || fail "the first set-up did not copy $name"

bytes_change "$data/User/QivUse00.dat" 200 16
bytes_change "$data/Sentence/Daily01.vub" 300 16
bytes_change "$data/Module/Vub.cfg" 110 4
mkdir -p "$data/User/Bak"
cp "$data/User/QivUse00.dat" "$data/User/Bak/U00_2612.dat"
cp "$data/Sentence/Daily01.vub" "$data/Sentence/Mine.vub"
rm "$data/Sentence/Daily02.vub"
echo "a learner's edit" >>"$data/Licenses.txt"
learner_state "$tree" "$data" >"$root/session"

mapfile -t -d '' demo < <(cd "$tree/data/demo/pristine" && find . -type f -printf '%P\0')
for name in "${demo[@]}"; do bytes_change "$tree/program/$name" 20 8; done
(cd "$tree/program" && cp --parents -t "$tree/data/demo/pristine" -- "${demo[@]}")
echo "the next build's licences" >>"$tree/program/Licenses.txt"
printf 'a new build' >>"$tree/program/Module/VubCard.wav"
printf '\0' >>"$tree/program/Qiv"
setup "$tree"

learner_state "$tree" "$data" >"$root/kept"
diff "$root/session" "$root/kept" >"$root/diff" || fail "the set-up changed the learner's files: $(cat "$root/diff")"
grep -q "^Sentence/Daily01.vub " "$root/kept" && grep -q "^User/QivUse00.dat " "$root/kept" ||
  fail "the learner's files were not looked at"
[ ! -e "$data/Sentence/Daily02.vub" ] || fail "the demo library the learner removed came back"
name=$(differing "$tree/program" "$data" $(own "$tree"))
[ -z "$name" ] || fail "the program's own $name was not replaced"

# ---- the files an older run.sh left in build/program ----
tree=$root/m
scratch_build "$tree" small
# As an older set-up under umask 022 left it, whatever the build's modes:
# its files copies of their own (never the build's, through a link), given
# those modes.
(cd "$tree/program" && find . -type f -links +1 -print0 |
  xargs -0 -r -n 1 sh -c 'cp -p -- "$1" "$1.copy" && mv -f -- "$1.copy" "$1"' _) ||
  fail "could not give $tree/program files of its own"
scratch_tree_umask "$tree/program" 022 || fail "could not give $tree/program its modes"
bytes_change "$tree/program/User/QivUse00.dat" 200 16
cp "$tree/program/Sentence/Daily01.vub" "$tree/program/Sentence/Mine.vub"
learner_state "$tree" "$tree/program" >"$root/old"
export XDG_DATA_HOME=$root/share-m
data=$XDG_DATA_HOME/orvanta
setup "$tree"
grep -qx "run: took 2 of your files from $tree/program, where the program ran before, into $data" "$root/setup.log" ||
  fail "the set-up did not say what it took: $(cat "$root/setup.log")"
grep -qx "run:   Sentence/Mine.vub" "$root/setup.log" && grep -qx "run:   User/QivUse00.dat" "$root/setup.log" ||
  fail "the set-up did not name what it took: $(cat "$root/setup.log")"
cmp -s "$tree/program/User/QivUse00.dat" "$data/User/QivUse00.dat" || fail "the studied personal file was not taken"
cmp -s "$tree/program/Sentence/Mine.vub" "$data/Sentence/Mine.vub" || fail "the learner's library was not taken"
learner_state "$tree" "$tree/program" | diff "$root/old" - >/dev/null || fail "the set-up changed build/program"
bytes_change "$tree/program/User/QivUse00.dat" 200 16
setup "$tree"
[ ! -s "$root/setup.log" ] || fail "a second set-up took files again: $(cat "$root/setup.log")"
cmp -s "$tree/program/User/QivUse00.dat" "$data/User/QivUse00.dat" && fail "a second set-up took the personal file again"
rm -rf "$data"
setup "$tree"
[ ! -s "$root/setup.log" ] || fail "a set-up after the folder was removed took files again: $(cat "$root/setup.log")"
cmp -s "$tree/data/demo/pristine/User/QivUse00.dat" "$data/User/QivUse00.dat" ||
  fail "a set-up after the folder was removed did not start again from the demo"
export XDG_DATA_HOME=$root/share-m2
data=$XDG_DATA_HOME/orvanta
setup "$tree"
[ ! -s "$root/setup.log" ] || fail "a second data folder took files again: $(cat "$root/setup.log")"
cmp -s "$tree/data/demo/pristine/User/QivUse00.dat" "$data/User/QivUse00.dat" ||
  fail "a second data folder did not start from the demo"

# ---- the build's developer settings ----
cp -p "$tree/program/QivDev.ini" "$data/QivDev.ini"
setup "$tree"
[ ! -e "$data/QivDev.ini" ] || fail "the build's developer settings stayed in the learner's folder"
printf 'F: = \\mine\r\n' >"$data/QivDev.ini"
setup "$tree"
[ -e "$data/QivDev.ini" ] || fail "the learner's own developer settings were removed"

# ---- ... or in /tmp/orvanta-<uid>, when build/program's path is too long ----
tree=$root/a-build-tree-with-a-long-path
scratch_build "$tree" small
export XDG_DATA_HOME=$root/share-t QIV_OLD_SHORT_DIR=$root/t
data=$XDG_DATA_HOME/orvanta
cp -a "$tree/program" "$QIV_OLD_SHORT_DIR"
scratch_tree_umask "$QIV_OLD_SHORT_DIR" 022 || fail "could not give $QIV_OLD_SHORT_DIR its modes"
chmod 700 "$QIV_OLD_SHORT_DIR"
bytes_change "$QIV_OLD_SHORT_DIR/User/QivUse00.dat" 200 16
: >"$QIV_OLD_SHORT_DIR/Qiv.lock"
echo "a viewer's copy" >"$QIV_OLD_SHORT_DIR/Temp/zzv00001.txt"
setup "$tree"
grep -qx "run: took 1 of your files from $QIV_OLD_SHORT_DIR, where the program ran before, into $data" "$root/setup.log" ||
  fail "the set-up did not say what it took from the old folder: $(cat "$root/setup.log")"
cmp -s "$QIV_OLD_SHORT_DIR/User/QivUse00.dat" "$data/User/QivUse00.dat" || fail "the personal file of the old folder was not taken"
[ ! -e "$data/Temp/zzv00001.txt" ] || fail "a working file of the old folder's Temp/ was taken"

echo "learner_refresh_test: passed"
