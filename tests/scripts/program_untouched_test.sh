#!/usr/bin/env bash
# The build's program folders as the build made them, after every other
# test of the suite: no test may change a mode there, nor add or remove an
# entry, through a link (symbolic or hard) or otherwise. The build notes
# them in BUILD/program_made.txt once it has made them (--record); the test
# lists them again and names every entry that differs. Modes and entries
# alone: a build of one target may make a file anew (its time and size),
# and note it only when it builds the program folder.
#   - BUILD/program: the program's own files (program_files.txt), the
#     build's developer settings (QivDev.ini) and every folder, each with
#     its mode; not the demo's files nor what a start of build/program/Qiv
#     by hand makes (a learner may study there);
#   - BUILD/program_pristine: every entry (nobody studies there, so a new
#     file is a fault too).
# Skipped (77) where the build has not noted them: only the target
# program_folder does.
#
#   program_untouched_test.sh --record BUILD   (the build's step)
#   program_untouched_test.sh BUILD
set -euo pipefail
record=
if [ "${1:-}" = --record ]; then
  record=1
  shift
fi
build=$1
made=$build/program_made.txt
fail() {
  echo "program_untouched_test: $*"
  exit 1
}

# One line an entry, in the order of the paths: "PATH KIND MODE" (KIND d
# for a folder, f for a file), PATH from the build tree.
program_listing() {
  local name own=(QivDev.ini)
  while IFS= read -r name; do
    [ -z "$name" ] || own+=("$name")
  done <"$build/program_files.txt"
  {
    (cd "$build" && find program program_pristine -type d -printf '%p d %m\n')
    (cd "$build/program" && find "${own[@]}" -maxdepth 0 -printf 'program/%p %y %m\n')
    (cd "$build" && find program_pristine ! -type d -printf '%p %y %m\n')
  } | LC_ALL=C sort
}

if [ -n "$record" ]; then
  program_listing >"$made.new" || fail "could not list $build/program and $build/program_pristine"
  mv -f "$made.new" "$made"
  exit 0
fi
if [ ! -s "$made" ]; then
  echo "program_untouched_test: skipped: $made is missing (the build of the target program_folder notes them there)"
  exit 77
fi
now=$(program_listing) || fail "could not list $build/program and $build/program_pristine"
changed=$(diff <(cat "$made") <(echo "$now") | grep '^[<>]') || true
[ -z "$changed" ] ||
  fail "the program folders are not as the build made them (< as made, > now: PATH KIND MODE):"$'\n'"$changed"
echo "program_untouched_test: passed ($(wc -l <"$made") entries as the build made them)"
