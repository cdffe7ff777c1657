#!/usr/bin/env bash
# run.sh's set-up (scripts/learner_folder.sh) trusts no path another user
# could make or replace, and nothing it did not make itself:
#   - which paths the program takes as its folder as they are (length in
#     its own coding, characters it has, a backslash);
#   - a data folder of another owner, one others may write, one below a
#     folder others may write (made there or already there), a link to
#     such a folder: each refused in one line, nothing written; a sticky
#     shared folder above, and a link the learner made to a folder of the
#     learner's, are taken;
#   - a link at each dot file or folder of the program's, another user's
#     file at a dot file's name: refused in one line; a link at each
#     working copy's name: replaced, nothing written outside the data
#     folder, the files brought up to date;
#   - a relative XDG_DATA_HOME is ignored, HOME unset is refused;
#   - each list the set-up takes (the build's folders, the demo's files,
#     the old folder's files), made to fail: the set-up fails in one line
#     naming the cause, and no list of the scripts is read from a process
#     substitution, whose status is lost;
#   - learner_folder_copy refuses an empty destination and one that is no
#     program folder, leaving it as it was.
#
#   learner_safe_test.sh BUILD_TREE
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/learner_folder.sh"
source "$here/scratch_tree.sh"
build=$1
root=$(mktemp -d /tmp/qsf.XXXXXX)
trap 'cd /; rm -rf "$root"' EXIT
fail() {
  echo "learner_safe_test: $*"
  exit 1
}
unset QIV_OLD_SHORT_DIR
export HOME=$root/home
mkdir "$HOME"
tree=$root/b
scratch_tree_make "$build" "$tree" small || fail "could not make the scratch build tree"

# The set-up in a subshell, which it leaves in the data folder; its output
# in setup.log.
setup() {  # EXPECTED-STATUS
  local status=0
  (learner_folder_setup "$tree") >"$root/setup.log" 2>&1 || status=$?
  [ "$status" = "$1" ] || fail "the set-up ended with $status, not $1: $(cat "$root/setup.log")"
}
refused() {  # TEXT: one line "run: ..." saying TEXT, status 1
  setup 1
  grep -q '^run: ' "$root/setup.log" && grep -qF -- "$1" "$root/setup.log" ||
    fail "the refusal did not say \"$1\": $(cat "$root/setup.log")"
  [ "$(wc -l <"$root/setup.log")" = 1 ] || fail "the refusal took more than one line: $(cat "$root/setup.log")"
}
# Every entry below the folders, with its owner, mode, bytes and link.
listing() {  # FOLDER...
  find "$@" -printf '%p %u %m %s %y %l\n' 2>/dev/null | sort
}

# ---- the paths the program takes as its folder as they are ----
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

# ---- data folders another user may change ----
# Each case: what is made under $root/c (a fresh folder of the test's),
# XDG_DATA_HOME below it, and the refusal's words.
cases=(
  "mkdir -m 777 orvanta|.|orvanta may be written by others (mode 777)"
  "mkdir -m 777 open && mkdir -m 700 open/orvanta|open|is in $root/c/open (owner $EUID, mode 777), which another user may change"
  "mkdir -m 777 open|open/new|would be made in $root/c/open (owner $EUID, mode 777), which another user may change"
  "mkdir -m 777 open && mkdir -m 700 open/orvanta && ln -s open/orvanta orvanta|.|is in $root/c/open (owner $EUID, mode 777)"
  "touch orvanta|.|your folder $root/c/./orvanta is $root/c/orvanta, a regular empty file, not a folder: move it away"
)
if [ "$EUID" = 0 ]; then
  cases+=("mkdir -m 700 orvanta && chown 65534 orvanta|.|orvanta belongs to another user (uid 65534)"
    "mkdir -m 755 theirs && chown 65534 theirs|theirs/x|would be made in $root/c/theirs (owner 65534, mode 755)"
    "mkdir -m 770 orvanta && chgrp 65534 orvanta|.|orvanta may be written by its group nogroup (mode 770)")
fi
for case in "${cases[@]}"; do
  IFS='|' read -r make below said <<<"$case"
  rm -rf "$root/c"
  mkdir -m 700 "$root/c"
  (cd "$root/c" && eval "$make") || fail "could not make the case $make"
  export XDG_DATA_HOME=$root/c/$below
  before=$(listing "$root/c")
  refused "$said"
  [ "$(listing "$root/c")" = "$before" ] || fail "the refused set-up ($make) wrote: $(listing "$root/c")"
done

# A sticky shared folder above is taken, and so is the learner's own link
# to a folder of the learner's: the set-up runs in the real folder.
rm -rf "$root/c"
mkdir -m 700 "$root/c" "$root/c/disk" "$root/c/home"
mkdir -m 1777 "$root/c/shared"
export XDG_DATA_HOME=$root/c/shared
setup 0
[ -f "$root/c/shared/orvanta/.copied-once" ] || fail "the set-up refused a folder in a sticky shared folder"
ln -s "$root/c/disk" "$root/c/home/orvanta"
export XDG_DATA_HOME=$root/c/home
setup 0
[ -f "$root/c/disk/.copied-once" ] && [ -L "$root/c/home/orvanta" ] || fail "the set-up did not run in the folder the link names"
(learner_folder_setup "$tree" >/dev/null && [ "$PWD" = "$root/c/disk" ] && [ "$learner_data" = "$root/c/disk" ]) ||
  fail "the set-up did not leave the shell in the real data folder"

# ---- links at the dot files and the program's folders ----
mkdir "$root/outside"
printf 'the learner file elsewhere' >"$root/outside/file"
mkdir "$root/outside/folder"
export XDG_DATA_HOME=$root/d
data=$XDG_DATA_HOME/orvanta
setup 0
# Another user's file at a dot file's name (a folder that was once open to
# others): refused in one line.
if [ "$EUID" = 0 ]; then
  chown 65534 "$data/.copied-once"
  refused "$data/.copied-once belongs to another user (uid 65534), not to you: remove it"
  chown "$EUID" "$data/.copied-once"
fi

outside=$(listing "$root/outside")
for name in .run.lock .copied-once Qiv.lock .run.xauth Module User Sentence; do
  target=$root/outside/file
  kind=file
  case $name in Module | User | Sentence) target=$root/outside/folder kind=folder ;; esac
  rm -rf "${data:?}/$name"
  ln -s "$target" "$data/$name"
  case $kind in
    file) refused "$data/$name is a symbolic link, not a file run.sh made: remove it" ;;
    folder) refused "could not bring $data up to date from the build: $name is a symbolic link, not a folder" ;;
  esac
  [ "$(listing "$root/outside")" = "$outside" ] || fail "the set-up wrote through the link $name: $(listing "$root/outside")"
  rm "$data/$name"
done

# ---- a link at each working copy's name ----
# A new build whose every own file differs (each made a file of the tree's
# own first: the tree's are hard links to the build's, which must not
# change), and a new data folder where each own and demo file's working
# name is a link out of it, to a file or to nothing yet.
mapfile -t own < <(learner_folder_own "$tree")
for name in "${own[@]}"; do
  cp "$tree/program/$name" "$tree/program/$name.new"
  printf 'a new build' >>"$tree/program/$name.new"
  mv "$tree/program/$name.new" "$tree/program/$name"
done
mapfile -t demo < <(cd "$tree/data/demo/pristine" && find . -type f -printf '%P\n')
rm -rf "$data"
mkdir -m 700 "$data"
(cd "$tree/program" && find . -mindepth 1 -type d -printf '%P\0') | (cd "$data" && xargs -0 mkdir -p)
n=0
for name in "${own[@]}" "${demo[@]}"; do
  n=$((n + 1))
  if [ $((n % 2)) = 0 ]; then ln -s "$root/outside/file" "$data/$name.new"; else ln -s "$root/outside/new$n" "$data/$name.new"; fi
done
outside=$(listing "$root/outside")
setup 0
[ "$(listing "$root/outside")" = "$outside" ] || fail "the set-up wrote through a working copy's link: $(listing "$root/outside")"
for name in "${own[@]}"; do
  cmp -s "$tree/program/$name" "$data/$name" || fail "the own file $name was not brought up to date"
done
for name in "${demo[@]}"; do
  cmp -s "$tree/data/demo/pristine/$name" "$data/$name" || fail "the demo's $name was not copied"
done
[ -z "$(find "$data" -name '*.new' -print -quit)" ] || fail "a working copy was left: $(find "$data" -name '*.new')"

# ---- the data folder's own edges ----
mkdir "$root/cwd"
(
  cd "$root/cwd"
  export XDG_DATA_HOME=foo
  setup 0
  grep -qF "run: XDG_DATA_HOME=foo is not an absolute path and is ignored" "$root/setup.log" ||
    fail "a relative XDG_DATA_HOME was not said to be ignored: $(cat "$root/setup.log")"
  [ -f "$HOME/.local/share/orvanta/.copied-once" ] || fail "a relative XDG_DATA_HOME did not set up $HOME/.local/share/orvanta"
  [ -z "$(ls -A)" ] || fail "a relative XDG_DATA_HOME wrote into the current folder: $(ls -A)"
)
(
  unset HOME XDG_DATA_HOME
  refused "HOME is not set to an absolute path"
)

# ---- each list the set-up takes failing ----
# A find that fails where its arguments hold the case's words, first on
# the PATH; the set-up fails, its one line naming find's own words. The
# old folder's list is taken at the first set-up of a folder, once the
# record of the old folders taken is gone.
mkdir "$root/bin"
printf '#!/bin/bash\ncase " $* " in *" $QIV_TEST_FIND_FAILS "*) echo "find: the failure of the test" >&2; exit 1 ;; esac\nexec %s "$@"\n' \
  "$(command -v find)" >"$root/bin/find"
chmod 755 "$root/bin/find"
n=0
for case in "-mindepth 1 -type d|could not bring $root/l1/orvanta up to date from the build: find: the failure of the test" \
  "-type f -printf %P\\n|could not bring $root/l2/orvanta up to date from the build: find: the failure of the test" \
  "-type f -printf %P\\0|could not list your files in $tree/program, where the program ran before: find: the failure of the test"; do
  n=$((n + 1))
  IFS='|' read -r words said <<<"$case"
  rm -f "$tree/old_folders_taken"
  (
    export PATH=$root/bin:$PATH QIV_TEST_FIND_FAILS=$words XDG_DATA_HOME=$root/l$n
    refused "$said"
  )
done
# No status is lost after a process substitution in the scripts.
if grep -n 'wait \$!\|< <(' "$here/../../scripts/"*.sh; then fail "a list is read from a process substitution"; fi

# ---- learner_folder_copy's destinations ----
# A program folder is one with Qiv, which the small tree leaves out.
cp /bin/true "$tree/program/Qiv"
grep -qx Qiv "$tree/program_files.txt" || echo Qiv >>"$tree/program_files.txt"
mkdir "$root/notes"
printf 'mine' >"$root/notes/list.txt"
before=$(listing "$root/notes")
for dest in "" "$root/notes" "$root/notes/list.txt"; do
  if bash "$here/../../scripts/learner_folder.sh" learner_folder_copy "$tree" "$dest" >"$root/copy.log" 2>&1; then
    fail "learner_folder_copy took \"$dest\" as its destination"
  fi
  [ "$(wc -l <"$root/copy.log")" = 1 ] || fail "the copy's refusal of \"$dest\" took more than one line: $(cat "$root/copy.log")"
done
[ "$(listing "$root/notes")" = "$before" ] || fail "a refused copy changed $root/notes"
bash "$here/../../scripts/learner_folder.sh" learner_folder_copy "$tree" "$root/fresh" || fail "a copy into a new folder failed"
printf 'a study' >"$root/fresh/User/QivUse00.dat"
bash "$here/../../scripts/learner_folder.sh" learner_folder_copy "$tree" "$root/fresh" || fail "a copy over a program folder failed"
cmp -s "$tree/data/demo/pristine/User/QivUse00.dat" "$root/fresh/User/QivUse00.dat" || fail "the copy over a program folder is not fresh"
echo "learner_safe_test: passed"
