#!/usr/bin/env bash
# The launcher's set-up (qiv_launch) trusts no path another user could make
# or replace, and nothing it did not make itself:
#   - a data folder of another owner, one others may write, one below a
#     folder others may write (made there or already there), a link to
#     such a folder: each refused in one line, nothing written; a sticky
#     shared folder above is taken when it is root's (as root) and refused
#     when it is the user's own (as any other user); a link the learner
#     made to a folder of the learner's is taken; a data folder of the
#     user's it may not write is said to be that (as any other user);
#   - a link at each dot file or folder of the program's, another user's
#     file at a dot file's name: refused in one line; a link at each
#     working copy's name: replaced, nothing written outside the data
#     folder, the files brought up to date;
#   - a relative XDG_DATA_HOME is ignored, HOME unset is refused;
#   - the launcher's copy of a fresh program folder refuses an empty
#     destination and one that is no program folder, leaving it as it was.
#
#   learner_safe_test.sh LAUNCHER BUILD_TREE
set -euo pipefail
# What the test plants has the modes its cases name, whatever umask the
# suite runs under (the umask cases are learner_umask_test.sh's).
umask 022

here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch_tree.sh"
launch=$1 build=$2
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

# The set-up alone; its output in setup.log.
setup() {  # EXPECTED-STATUS
  local status=0
  QIV_RUN_SETUP_ONLY=1 "$launch" "$tree" >"$root/setup.log" 2>&1 || status=$?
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
else
  # Root may write any folder: only another user's folder of mode 500 is
  # one it may not.
  cases+=("mkdir -m 500 orvanta|.|your folder $root/c/orvanta cannot be written (mode 500): chmod u+w it, or set XDG_DATA_HOME to another folder")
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

# A sticky shared folder above is taken when it is root's, as /tmp is; one
# of the user's own is a folder others may write. The learner's own link
# to a folder of the learner's is taken: the set-up runs in the real folder.
rm -rf "$root/c"
mkdir -m 700 "$root/c" "$root/c/disk" "$root/c/home"
mkdir -m 1777 "$root/c/shared"
export XDG_DATA_HOME=$root/c/shared
if [ "$EUID" = 0 ]; then
  setup 0
  [ -f "$root/c/shared/orvanta/.copied-once" ] || fail "the set-up refused a folder in a sticky shared folder of root's"
else
  refused "would be made in $root/c/shared (owner $EUID, mode 1777), which another user may change"
fi
ln -s "$root/c/disk" "$root/c/home/orvanta"
export XDG_DATA_HOME=$root/c/home
setup 0
[ -f "$root/c/disk/.copied-once" ] && [ -L "$root/c/home/orvanta" ] || fail "the set-up did not run in the folder the link names"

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
    folder) refused "$name is a symbolic link, not a folder: the program keeps its own folder there; move it away" ;;
  esac
  [ "$(listing "$root/outside")" = "$outside" ] || fail "the set-up wrote through the link $name: $(listing "$root/outside")"
  rm "$data/$name"
done

# ---- a link at each NAME.new, an earlier version's working name ----
# A new build whose every own file differs (each made a file of the tree's
# own first: the tree's are hard links to the build's, which must not
# change), and a new data folder where each own and demo file's NAME.new
# is a link out of it, to a file or to nothing yet: a name of the
# learner's now, kept as it is, never written through.
mapfile -t own <"$tree/program_files.txt"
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
  # One in User/ leads to nothing: to a file others may read it is refused.
  if [ $((n % 2)) = 0 ] && [ "${name#User/}" = "$name" ]; then
    ln -s "$root/outside/file" "$data/$name.new"
  else
    ln -s "$root/outside/new$n" "$data/$name.new"
  fi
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
for name in "${own[@]}" "${demo[@]}"; do
  [ -L "$data/$name.new" ] || fail "the learner's $name.new was not kept"
done
working=$(find "$data" -regextype posix-extended -regex '.*/[.]run[.]copy-[0-9a-f]{16}')
[ -z "$working" ] || fail "a working copy was left: $working"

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

# ---- the copy's destinations ----
# A program folder is one with Qiv, which the small tree leaves out.
cp /bin/true "$tree/program/Qiv"
grep -qx Qiv "$tree/program_files.txt" || echo Qiv >>"$tree/program_files.txt"
mkdir "$root/notes"
printf 'mine' >"$root/notes/list.txt"
before=$(listing "$root/notes")
for dest in "" "$root/notes" "$root/notes/list.txt"; do
  if "$launch" --copy "$tree" "$dest" >"$root/copy.log" 2>&1; then
    fail "the copy took \"$dest\" as its destination"
  fi
  [ "$(wc -l <"$root/copy.log")" = 1 ] || fail "the copy's refusal of \"$dest\" took more than one line: $(cat "$root/copy.log")"
done
[ "$(listing "$root/notes")" = "$before" ] || fail "a refused copy changed $root/notes"
"$launch" --copy "$tree" "$root/fresh" || fail "a copy into a new folder failed"
printf 'a study' >"$root/fresh/User/QivUse00.dat"
"$launch" --copy "$tree" "$root/fresh" || fail "a copy over a program folder failed"
cmp -s "$tree/data/demo/pristine/User/QivUse00.dat" "$root/fresh/User/QivUse00.dat" || fail "the copy over a program folder is not fresh"
echo "learner_safe_test: passed"
