#!/usr/bin/env bash
# run.sh's set-up (scripts/learner_folder.sh) where the learner's folder
# cannot be the program's own folder as it is, and at its edges:
#   - which paths the program takes as its folder (length in its own
#     coding, characters it has), and where the short folder goes;
#   - a link or another user's folder put at the short path between the
#     look at it and its making is refused, and nothing is written there;
#   - another user's folder where the files of an older run.sh would be
#     taken from gives nothing;
#   - a relative XDG_DATA_HOME is ignored, HOME unset is refused, a folder
#     the user cannot write is refused;
#   - a path with a character the program's coding has not runs through
#     the short folder;
#   - what the program writes at its folder's root through the short
#     folder lands in the data folder;
#   - two data folders of one user: while the first one's program runs, a
#     set-up of the second changes nothing it reaches, and a set-up of the
#     first through another short folder or again through its own changes
#     nothing.
#
#   learner_short_test.sh BUILD_TREE
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/learner_folder.sh"
source "$here/scratch_tree.sh"
build=$1
# Short, so that a private folder under it leaves the program's path short.
root=$(mktemp -d /tmp/qs.XXXX)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$root"' EXIT
fail() {
  echo "learner_short_test: $*"
  exit 1
}
unset QIV_SHORT_DIR QIV_OLD_SHORT_DIR QIV_TEST_SHORT_HOOK
export XDG_RUNTIME_DIR=$root/r HOME=$root/home
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$HOME"

# The own files of at most a megabyte, and a stand-in for the program that
# stays running: what /proc tells of it is what the test reads.
tree=$root/b
scratch_tree_make "$build" "$tree" small || fail "could not make the scratch build tree"
cp /bin/sleep "$tree/program/Qiv"
grep -qx Qiv "$tree/program_files.txt" || echo Qiv >>"$tree/program_files.txt"
# The build's files the tree's own are links to, to find unchanged at the end.
linked_state() {
  (cd "$build/program" && grep -vx Qiv "$tree/program_files.txt" | xargs -d '\n' sha1sum --)
}
linked_state >"$root/linked.before"

setup() {  # [EXPECTED-STATUS]
  local status=0
  learner_folder_setup "$tree" >"$root/setup.log" 2>&1 || status=$?
  [ "$status" = "${1:-0}" ] || fail "the set-up ended with $status: $(cat "$root/setup.log")"
}
said() {  # TEXT
  grep -qF -- "$1" "$root/setup.log" || fail "the set-up did not say \"$1\": $(cat "$root/setup.log")"
}
# Every entry below the folders, with its owner, mode and bytes.
listing() {  # FOLDER...
  find "$@" -printf '%p %u %m %s %y %l\n' 2>/dev/null | sort
}

# ---- the paths the program takes as its folder ----
forty_two=/tmp/$(printf 'x%.0s' $(seq 1 37))
while IFS='|' read -r path usable; do
  if learner_folder_usable "$path"; then got=yes; else got=no; fi
  [ "$got" = "$usable" ] || fail "the program's taking $path: $got, not $usable"
done <<EOF
$forty_two|yes
${forty_two}y|no
/tmp/学习英语的句库和我自己的学习记录都在|yes
/tmp/学习英语的句库和我自己的学习记录都在这|no
/tmp/📚|no
/tmp/體|no
/tmp/a\\b|no
EOF

# ---- where the short folder goes ----
data=$root/d
hash=$(printf '%s' "$data" | sha256sum | cut -c1-8)
[ "$(learner_folder_short_path "$data")" = "$XDG_RUNTIME_DIR/orvanta-$(id -u)-$hash" ] ||
  fail "the short folder is not in the private runtime folder: $(learner_folder_short_path "$data")"
[ "$(learner_folder_short_path "$data")" != "$(learner_folder_short_path "$root/e")" ] ||
  fail "two data folders share one short folder"
chmod 755 "$XDG_RUNTIME_DIR"
[ "$(learner_folder_short_path "$data")" = "/tmp/orvanta-$(id -u)-$hash" ] ||
  fail "a runtime folder others can read was used: $(learner_folder_short_path "$data")"
chmod 700 "$XDG_RUNTIME_DIR"
long_runtime=$root/a-runtime-folder-far-too-long-for-it
mkdir -m 700 "$long_runtime"
[ "$(XDG_RUNTIME_DIR=$long_runtime learner_folder_short_path "$data")" = "/tmp/orvanta-$(id -u)-$hash" ] ||
  fail "a runtime folder too long for the program's paths was used"

# ---- a link or another user's folder put at the short path in time ----
export XDG_DATA_HOME=$root/a-data-folder-whose-path-is-too-long
mkdir -p "$root/elsewhere"
export QIV_TEST_ELSEWHERE=$root/elsewhere
hooks=('ln -s "$QIV_TEST_ELSEWHERE" "$1"')
[ "$(id -u)" != 0 ] || hooks+=('mkdir -m 777 "$1" && chown 65534 "$1"')
for hook in "${hooks[@]}"; do
  export QIV_SHORT_DIR=$root/s-raced QIV_TEST_SHORT_HOOK=$hook
  before=$(listing "$root/elsewhere")
  setup 1
  said "run: $QIV_SHORT_DIR is not a private folder of yours"
  [ "$(wc -l <"$root/setup.log")" = 1 ] || fail "the refusal took more than one line: $(cat "$root/setup.log")"
  [ -z "$(ls -A "$QIV_SHORT_DIR/")" ] || fail "the set-up wrote into $QIV_SHORT_DIR ($hook)"
  [ "$(listing "$root/elsewhere")" = "$before" ] || fail "the set-up wrote through $QIV_SHORT_DIR ($hook)"
  [ ! -e "$XDG_DATA_HOME/orvanta/Qiv" ] || fail "the refused set-up brought the data folder up to date"
  rm -rf "$QIV_SHORT_DIR"
done
unset QIV_TEST_SHORT_HOOK QIV_SHORT_DIR

# ---- another user's folder where an older run.sh's files would be ----
if [ "$(id -u)" = 0 ]; then
  long_tree=$root/a-build-tree-whose-path-is-too-long
  scratch_tree_make "$build" "$long_tree" small || fail "could not make the long scratch build tree"
  export QIV_OLD_SHORT_DIR=$root/old XDG_DATA_HOME=$root/m
  cp -a "$long_tree/program" "$QIV_OLD_SHORT_DIR"
  printf 'not yours' >"$QIV_OLD_SHORT_DIR/User/QivUse00.dat"
  chmod 700 "$QIV_OLD_SHORT_DIR"
  chown -R 65534 "$QIV_OLD_SHORT_DIR"
  before=$(listing "$QIV_OLD_SHORT_DIR")
  learner_folder_setup "$long_tree" >"$root/setup.log" 2>&1 || fail "the set-up failed: $(cat "$root/setup.log")"
  ! grep -q "took" "$root/setup.log" || fail "files were taken from another user's folder: $(cat "$root/setup.log")"
  cmp -s "$long_tree/data/demo/pristine/User/QivUse00.dat" "$XDG_DATA_HOME/orvanta/User/QivUse00.dat" ||
    fail "the personal file is not the demo's"
  [ "$(listing "$QIV_OLD_SHORT_DIR")" = "$before" ] || fail "the set-up changed another user's folder"
  unset QIV_OLD_SHORT_DIR
fi

# ---- the data folder's own edges ----
mkdir "$root/cwd"
(
  cd "$root/cwd"
  export XDG_DATA_HOME=foo
  setup
  said "run: XDG_DATA_HOME=foo is not an absolute path and is ignored"
  [ "$learner_run" = "$HOME/.local/share/orvanta" ] || fail "a relative XDG_DATA_HOME gave $learner_run"
  [ -z "$(ls -A)" ] || fail "a relative XDG_DATA_HOME wrote into the current folder: $(ls -A)"
)
(
  unset HOME XDG_DATA_HOME
  setup 1
  said "run: HOME is not set to an absolute path"
  [ "$(wc -l <"$root/setup.log")" = 1 ] || fail "HOME unset took more than one line: $(cat "$root/setup.log")"
)
if [ "$(id -u)" = 0 ]; then
  # The set-up as another user, over a folder of root's.
  mkdir -p "$root/ro/orvanta"
  chmod 755 "$root" "$root/ro"
  for folder in "$root/ro/orvanta" "$root/ro/new"; do
    runuser -u nobody -- env XDG_DATA_HOME="${folder%/orvanta}" HOME=/nonexistent \
      bash -c 'source "$1"; learner_folder_setup "$2"' set-up "$here/../../scripts/learner_folder.sh" "$tree" \
      >"$root/setup.log" 2>&1 && fail "a set-up in a folder it cannot write went on"
    said "run: your folder ${folder%/orvanta}/orvanta cannot be made or written"
    [ "$(wc -l <"$root/setup.log")" = 1 ] || fail "the refusal took more than one line: $(cat "$root/setup.log")"
  done
  [ -z "$(ls -A "$root/ro/orvanta")" ] || fail "the refused set-up wrote into $root/ro/orvanta"
  chmod 700 "$root"
fi

# ---- a character the program's coding has not ----
export XDG_DATA_HOME=$root/📚
setup
data=$XDG_DATA_HOME/orvanta
short=$XDG_RUNTIME_DIR/orvanta-$(id -u)-$(printf '%s' "$data" | sha256sum | cut -c1-8)
said "run: your folder $data holds a character the program's coding (GB2312) has not;"
[ "$learner_run" = "$short/data" ] || fail "the program would run from $learner_run"
learner_folder_usable "$learner_run" || fail "the program cannot take $learner_run"
[ "$(readlink -f "$learner_run")" = "$data" ] || fail "$learner_run does not lead into $data"

# ---- the program's root files through the short folder ----
# Made, replaced by a rename, changed through a journal, deleted: as the
# program writes its lock, its text export, its developer tables.
for name in Qiv.lock VubSent.txt QivLine.dbf; do
  printf 'new' >"$learner_run/$name.new"
  mv "$learner_run/$name.new" "$learner_run/$name"
  printf 'journal' >"$learner_run/$name.journal"
  printf ' and more' >>"$learner_run/$name"
  rm "$learner_run/$name.journal"
  [ "$(cat "$data/$name")" = "new and more" ] || fail "$name written through $learner_run is not in $data"
  [ ! -e "$data/$name.new" ] && [ ! -e "$data/$name.journal" ] || fail "a working file of $name stayed in $data"
done
rm "$learner_run/VubSent.txt"
[ ! -e "$data/VubSent.txt" ] || fail "VubSent.txt deleted through $learner_run stayed in $data"
[ "$(ls -A "$short")" = data ] || fail "$short holds more than the link: $(ls -A "$short")"

# ---- two data folders of one user, the first one's program running ----
one=$root/the-first-of-two-long-data-folders
two=$root/the-second-of-two-long-data-folders
export XDG_DATA_HOME=$one
setup
"$learner_run/Qiv" 600 &
pids+=($!)
program=$!
exe=$(readlink "/proc/$program/exe")
[ "$exe" = "$one/orvanta/Qiv" ] || fail "the program runs $exe"
folder=$(dirname "$(tr '\0' '\n' <"/proc/$program/cmdline" | head -1)")
[ "$folder" = "$learner_run" ] || fail "the program was started as $folder/Qiv, not from $learner_run"
reached() {  # every folder the running program reaches, and where it leads
  local sub
  for sub in "$folder" "$folder"/*/; do echo "$sub $(readlink -f "$sub")"; done
  listing "$one/orvanta"
}
reached >"$root/reached.before"
grep -q "^$folder/User/ $one/orvanta/User\$" "$root/reached.before" || fail "User/ does not lead into $one/orvanta"

export XDG_DATA_HOME=$two
setup
[ "$learner_run" != "$folder" ] || fail "the second data folder runs from the first one's folder"
[ "$(readlink -f "$learner_run")" = "$two/orvanta" ] || fail "$learner_run does not lead into $two/orvanta"
reached >"$root/reached.after"
diff "$root/reached.before" "$root/reached.after" >"$root/reached.diff" ||
  fail "the second data folder's set-up changed what the first one's program reaches: $(head -5 "$root/reached.diff")"

# A new build's sound, made a file of the tree's own first: the tree's is
# a hard link to the build's, which must not change.
wav=$tree/program/Module/VubCard.wav
cp "$wav" "$wav.new" && printf 'a new build' >>"$wav.new" && mv "$wav.new" "$wav"
export XDG_DATA_HOME=$one QIV_SHORT_DIR=$root/another-short-folder
setup 1
said "run: $one/orvanta is in use by another run"
[ ! -e "$QIV_SHORT_DIR" ] || fail "a set-up of a data folder in use made $QIV_SHORT_DIR"
unset QIV_SHORT_DIR
setup
said "run: another run holds $one/orvanta/.run.lock: nothing is changed, the program starts from $folder"
[ "$learner_run" = "$folder" ] || fail "a second start would run from $learner_run"
reached >"$root/reached.after"
diff "$root/reached.before" "$root/reached.after" >"$root/reached.diff" ||
  fail "a second set-up of a data folder in use changed it: $(head -5 "$root/reached.diff")"

kill "$program"
wait "$program" 2>/dev/null || true
setup
cmp -s "$tree/program/Module/VubCard.wav" "$one/orvanta/Module/VubCard.wav" ||
  fail "the set-up after the program's end did not bring the data folder up to date"
linked_state | diff "$root/linked.before" - >"$root/linked.diff" ||
  fail "the test changed the build's own files: $(head -5 "$root/linked.diff")"
echo "learner_short_test: passed"
