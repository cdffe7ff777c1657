#!/usr/bin/env bash
# The build's list of the program's own files (program_files.txt), the
# files run.sh refreshes in a learner's folder: every file the build puts
# into the program folder is on it but the demo generator's (those of the
# pristine demo, the learner's to change) and the build tree's developer
# settings (QivDev.ini, never shipped), each once, each there.
#
#   program_files_test.sh BUILD_TREE
set -euo pipefail
build=$1
list=$build/program_files.txt
pristine=$build/data/demo/pristine
fail() {
  echo "program_files_test: $*"
  exit 1
}
[ -s "$list" ] || fail "$list is missing or empty"
duplicates=$(sort "$list" | uniq -d)
[ -z "$duplicates" ] || fail "named twice on the list: $duplicates"
while IFS= read -r name; do
  [ -f "$build/program/$name" ] || fail "$name is on the list but not in $build/program"
  [ ! -e "$pristine/$name" ] || fail "$name is on the list and among the demo generator's files"
done <"$list"
[ -f "$pristine/User/QivUse00.dat" ] || fail "no pristine demo in $pristine"
! grep -qxF QivDev.ini "$list" || fail "the build tree's developer settings QivDev.ini are on the list"
[ -f "$build/program/QivDev.ini" ] || fail "no developer settings in $build/program"
while IFS= read -r name; do
  grep -qxF -- "$name" "$list" && continue
  [ -f "$pristine/$name" ] && continue
  [ "$name" = QivDev.ini ] && continue
  fail "$build/program/$name is not on the list of the program's own files (nor the demo's; a start of build/program/Qiv by hand makes files there too)"
done < <(cd "$build/program" && find . -type f -printf '%P\n')
echo "program_files_test: passed ($(wc -l <"$list") own files)"
